#include "game/screens/events/ScreenInputFocus.h"

#include "game/device/SimulatorUI.h"

namespace game {

void ScreenInputFocus::TakeInputFocus() { SimulatorUI::AddInputHandler(this); }

void ScreenInputFocus::ReleaseInputFocus() { SimulatorUI::RemoveInputHandler(this); }

}  // namespace game
