/*
 * Selects before joining the handler stack on enabling; an empty button list leaves the selection
 * untouched.
 */
#include "game/device/GamePad_ButtonsV.h"

#include "engine/ui/Button.h"
#include "game/device/SimulatorUI.h"

namespace game {

void GamePad_ButtonsV::OnEnabled() {
  if (!lstButtons.empty()) SelectButton(defButton.get());
  SimulatorUI::AddInputHandler(this);
}

}  // namespace game
