/*
 * Sends the buttons and the hub's Cancel and Submit through one overridden Close, so a yes reaches
 * Quit whichever way it is given.
 */
#include "game/screens/dialogs/DlgQuitPanel.h"

#include "engine/core/Node.h"
#include "engine//core/Engine.h"
#include "engine/ui/Button.h"
#include "game/device/SimulatorUI.h"

namespace game {

void DlgQuitPanel::OnStarted() {
  if (engine::Button* b = btnBack.get()) b->onClick.Add([this] { Close(false); }, this);
  if (engine::Button* b = btnContinue.get()) b->onClick.Add([this] { Close(true); }, this);
}

void DlgQuitPanel::OnEnabled() { SimulatorUI::AddInputHandler(this); }
void DlgQuitPanel::OnDisabled() { SimulatorUI::RemoveInputHandler(this); }

void DlgQuitPanel::Close(bool yes) {
  // Quit does not replace the normal closing: the base call below runs for both answers, so the
  // callback is told in either case.
  if (yes) engine().Quit();
  UIDialogYesOrNo::Close(yes);
}

bool DlgQuitPanel::OnCancelClick() {
  Close(false);
  return true;
}

bool DlgQuitPanel::OnSubmitClick() {
  Close(true);
  return true;
}

}  // namespace game
