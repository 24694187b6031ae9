// A pickup: a coin or a power-up. Spins, flies to the runner once marked (by the magnet
// attractor, or by itself for a coin while the magnet is held), and switches its
// collider on as it comes near. The runner's contact switches it off when collected.
#pragma once
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerTypes.h"
#include "game/track/MapObject.h"

namespace game {

class MapItem : public MapObject {
 public:
  ItemType itemType = ItemType::Coin;
  engine::Handle<engine::Node> objShowMesh;  // the visible model, a child
  engine::Handle<engine::Collider> collider; // its own collider, found by CallStart
  float rotateSpeed = 0.0f;                  // degrees per second about the model's vertical axis
  bool flyToPlayer = false;

  void CallStart() override;
  void Update() override;
};

}  // namespace game
