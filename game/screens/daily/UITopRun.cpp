/*
 * Shows the page first and then its ranking content; the close button and Cancel both hide the
 * page.
 */
#include "game/screens/daily/UITopRun.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace game {

void UITopRun::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
}

void UITopRun::Show() {
  UIPanel::Show();
  if (UITopRunPanel* panel = uiTopRunPanel.get()) panel->Show();
}

bool UITopRun::OnCancelClick() {
  Hide();
  return true;
}

}  // namespace game
