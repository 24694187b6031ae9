// The coin trail laid for a jetpack flight (lane-walking coins at flight height), or
// the pickup group shown at the end of a rocket flight.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/track/MapObject.h"

namespace game {

class Coins_Jetpack : public MapObject {
 public:
  engine::Handle<engine::Node> coinTemplate;
  float offsetZ = 5.0f;  // spacing along z
  std::vector<engine::Handle<engine::Node>> _coins;
  engine::Handle<engine::Node> objItemsRoot;

  // Rocket: no coins, the pickups at runSpeed * keepTime ahead. Jetpack: a trail over the
  // flight's time that changes lane at most once every five coins, the first from the sixth.
  void MakeCoins(float keepTime, bool fromRocket);
  // Starts every coin made.
  void CallStart() override;
};

}  // namespace game
