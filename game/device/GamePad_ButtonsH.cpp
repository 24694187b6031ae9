/*
 * Joins the handler stack on enabling; without a default button the selection stays as it was.
 */
#include "game/device/GamePad_ButtonsH.h"

#include "engine/ui/Button.h"
#include "game/device/SimulatorUI.h"

namespace game {

void GamePad_ButtonsH::OnEnabled() {
  if (engine::Button* b = defButton.get()) SelectButton(b);
  SimulatorUI::AddInputHandler(this);
}

}  // namespace game
