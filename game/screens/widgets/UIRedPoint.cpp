/*
 * Shows and hides a badge and rewrites its label on every call, so a number from an earlier
 * showing does not linger.
 */
#include "game/screens/widgets/UIRedPoint.h"

#include <string>

#include "engine/ui/TextLabel.h"

namespace game {

namespace {
void Write(const engine::Handle<engine::TextLabel>& handle, std::string text) {
  if (engine::TextLabel* label = handle.get()) label->text = std::move(text);
}
}  // namespace

void UIRedPoint::Show() {
  UIBase::Show();
  Write(txtNumber, {});
}

void UIRedPoint::Show(int number) {
  // A badge already showing only gets new text; the base Show is not run again.
  if (!IsShowing()) UIBase::Show();
  Write(txtNumber, number > 0 ? std::to_string(number) : std::string());
}

void UIRedPoint::Hide() {
  UIBase::Hide();
  Write(txtNumber, {});
}

}  // namespace game
