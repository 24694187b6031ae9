#include "game/track/MapCoinLine.h"

namespace game {

void MapCoinLine::Show() { MapObject::Show(); }
void MapCoinLine::UpdateCoins_Z(float) {}
void MapCoinLine::UpdateCoins_CountAndZ(float, int) {}
void MapCoinLine::UpdateCoins_Parabola(float, float, int) {}
void MapCoinLine::UpdateCoins_YZ(float, float, int) {}
void MapCoinLine::UpdateCoinsCount(int) {}

}  // namespace game
