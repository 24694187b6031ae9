// Opens a box won on the missions screen in the box popup.
#pragma once
#include "game/player/PlayerTypes.h"

namespace game {

void ShowMissionBox(BoxType boxType);

}  // namespace game
