#include "game/track/Coins_Jetpack.h"

namespace game {

void Coins_Jetpack::MakeCoins(float, bool) {}
void Coins_Jetpack::CallStart() {}

}  // namespace game
