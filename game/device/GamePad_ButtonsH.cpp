#include "game/device/GamePad_ButtonsH.h"

#include "engine/ui/Button.h"
#include "game/device/SimulatorUI.h"

namespace game {
namespace {

const engine::RegisterComponent<GamePad_ButtonsH> registerButtonsH("GamePad_ButtonsH", ButtonListFields<GamePad_ButtonsH>);

}  // namespace

void GamePad_ButtonsH::OnEnabled() {
  if (engine::Button* b = defButton.get()) SelectButton(b);
  SimulatorUI::AddInputHandler(this);
}

}  // namespace game
