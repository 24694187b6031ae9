#include "game/run/CoinAttractor.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/run/RunHooks.h"

namespace game {

void CoinAttractor::OnStarted() { rigidbody = node().GetComponent<engine::Rigidbody>(); }

void CoinAttractor::Update() {
  // A sleeping body stops its trigger contacts while nothing moves relative to it.
  if (engine::Rigidbody* body = rigidbody.get(); body && body->IsSleeping()) body->WakeUp();
}

void CoinAttractor::OnTriggerEnter(engine::Collider& other) { RunHooks::Current().AttractToMagnet(other.node(), AttractItem); }

}  // namespace game
