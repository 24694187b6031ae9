#include "game/screens/run/UIDlgRevive.h"

#include "engine/core/Node.h"
#include "engine//ui/TextLabel.h"

namespace game {

void UIDlgRevive::OnCreate() { UIDialog::OnCreate(); }
void UIDlgRevive::Show() { UIDialog::Show(); }
void UIDlgRevive::Hide() { UIDialog::Hide(); }
void UIDlgRevive::SetMsg(const std::string& msg) {
  if (engine::TextLabel* label = txtNotify.get()) label->text = msg;
}
void UIDlgRevive::SetAdBuff(BuffType) {}
std::string UIDlgRevive::GetBuffName(BuffType) { return {}; }
void UIDlgRevive::OnKeyChange(int value) {
  if (engine::TextLabel* label = txtHaveKey.get()) label->text = std::to_string(value);
}
void UIDlgRevive::CloseAndEnd() {
  Hide();
  if (onTimeEnd) onTimeEnd();
}
void UIDlgRevive::OnPointerClick(engine::PointerEventData&) {}
void UIDlgRevive::Update() {}
void UIDlgRevive::OnDestroyed() {}

}  // namespace game
