#include "game/track/Coins_Pogostick.h"

namespace game {

void Coins_Pogostick::OnStarted() {}
void Coins_Pogostick::CallStart() {}

}  // namespace game
