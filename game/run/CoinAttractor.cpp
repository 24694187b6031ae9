#include "game/run/CoinAttractor.h"

namespace game {

void CoinAttractor::OnStarted() {}
void CoinAttractor::Update() {}
void CoinAttractor::OnTriggerEnter(engine::Collider&) {}

}  // namespace game
