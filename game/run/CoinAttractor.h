// The magnet object's trigger volume: pickups it touches fly to the player (coins only,
// or every pickup with AttractItem).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CoinAttractor : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody> rigidbody;  // taken when the component starts
  bool AttractItem = false;

  void OnStarted() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
