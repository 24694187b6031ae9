#include "game/screens/main/UIMain.h"

#include "engine/core/Node.h"
#include "engine//ui/Button.h"

namespace game {

void UIMain::OnStart() { UIFullPanel::OnStart(); }
void UIMain::Show() { UIFullPanel::Show(); }
void UIMain::Hide() { UIFullPanel::Hide(); }
void UIMain::OnEnabled() {}
void UIMain::OnDisabled() {}
void UIMain::OnUpClick() {}
void UIMain::OnDownClick() {}
bool UIMain::OnCancelClick() { return false; }
bool UIMain::OnSubmitClick() { return false; }

}  // namespace game
