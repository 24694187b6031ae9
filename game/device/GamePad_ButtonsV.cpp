#include "game/device/GamePad_ButtonsV.h"

#include "engine/ui/Button.h"
#include "game/device/SimulatorUI.h"

namespace game {
namespace {

const engine::RegisterComponent<GamePad_ButtonsV> registerButtonsV("GamePad_ButtonsV", ButtonListFields<GamePad_ButtonsV>);

}  // namespace

void GamePad_ButtonsV::OnEnabled() {
  if (!lstButtons.empty()) SelectButton(defButton.get());
  SimulatorUI::AddInputHandler(this);
}

}  // namespace game
