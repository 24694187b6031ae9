#include "game/screens/run/UIHighScore.h"

namespace game {

void UIHighScore::Show(int) { UIFullPanel::Show(); }
void UIHighScore::Hide() { UIFullPanel::Hide(); }
void UIHighScore::OnPointerClick(engine::PointerEventData&) { Hide(); }

}  // namespace game
