// Marks a node as a body: the colliders on it and under it belong to it, get
// contact events, and never meet each other. There are no dynamics: a body moves
// only by its transform, so isKinematic and sleeping are flags that game code
// sets and reads; the collision pass finds contacts either way.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  bool isKinematic = false;
  // Kept for game code that sets it (0 = never sleeps); the pass does not read it.
  float sleepThreshold = 0.005f;

  bool IsSleeping() const { return sleeping_; }
  void Sleep() { sleeping_ = true; }
  void WakeUp() { sleeping_ = false; }

  // Colliders look their body up again after any body comes or goes.
  void OnEnabled() final;
  void OnDisabled() final;

  // Bumped whenever a body is enabled, disabled or freed.
  static uint64_t epoch();

 private:
  bool sleeping_ = false;
};

}  // namespace engine
