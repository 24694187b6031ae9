#include "game/screens/run/UISettlement.h"

namespace game {

void UISettlement::OnCreate() { UIFullPanel::OnCreate(); }
void UISettlement::Show() { UIFullPanel::Show(); }
void UISettlement::Show(bool) { Show(); }
void UISettlement::Hide() { UIFullPanel::Hide(); }

}  // namespace game
