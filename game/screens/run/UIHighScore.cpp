#include "game/screens/run/UIHighScore.h"

#include "engine/core/Node.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/ScreenText.h"

namespace game {

void UIHighScore::Show(int highScore) {
  UIFullPanel::Show();
  if (engine::TextLabel* label = txtScore.get()) label->text = FormatN0(highScore);
}

void UIHighScore::Hide() { UIFullPanel::Hide(); }

void UIHighScore::OnPointerClick(engine::PointerEventData&) { Hide(); }

}  // namespace game
