/*
 * Lays copies of a template coin along z for a jetpack flight, or places and shows a pickup group
 * for a rocket. MakeCoins collects the copies in _coins and CallStart starts the item on each, so
 * coins must be made before CallStart can reach them.
 */
#include "game/track/Coins_Jetpack.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/track/MapItem.h"
#include "game/track/TerrainManager.h"
#include "game/track/TrackRandom.h"

namespace game {

void Coins_Jetpack::MakeCoins(float keepTime, bool fromRocket) {
  const float speed = TerrainManager::haveInstance() ? TerrainManager::Instance()->runSpeed() : 20.0f;
  engine::Node* coin = coinTemplate.get();
  engine::Node* items = objItemsRoot.get();
  if (fromRocket) {
    if (coin) coin->SetActive(false);
    if (items) {
      items->transform().SetLocalPosition({0.0f, -1.0f, speed * keepTime});
      items->SetActive(true);
    }
    return;
  }
  if (!coin) return;
  // The template is on while it is copied and is switched off again after the loop.
  coin->SetActive(true);
  TrackRandom& random = TerrainManager::TrackRandomSource();
  int lane = random.Range(-1, 2);
  int lastCheck = 0;
  // At speed 20 for 5 seconds with a spacing of 5 this gives 20 coins. A spacing of 0 or less
  // gives none and avoids the division.
  const int count = offsetZ > 0.0f ? static_cast<int>(std::floor(std::max(0.0f, speed * keepTime) / offsetZ)) : 0;
  for (int i = 0; i < count; ++i) {
    engine::Node* copy = engine::Instantiate(*coin, &node());
    if (!copy) break;
    _coins.emplace_back(copy);
    float x = 4.0f * static_cast<float>(lane);
    // A step drawn at this coin only: a lane change at most once every five coins, the first at the sixth.
    int step = 0;
    if (i - lastCheck >= 5) {
      step = random.Range(-1, 2);
      // Moves on even when the step is 0 or is clamped away, so draws come at indices 5, 10, 15
      // and so on.
      lastCheck = i;
    }
    const int clamped = std::clamp(lane + step, -1, 1);
    if (step != 0 && clamped != lane) {
      // Going from lane 0 to lane 1, this coin sits at x = 2 and the next one at x = 4.
      x += 2.0f * static_cast<float>(step);  // half-way between the two lanes
      lane = clamped;
    }
    copy->transform().SetLocalPosition({x, 0.0f, offsetZ * static_cast<float>(i)});
  }
  coin->SetActive(false);
  if (items) items->SetActive(false);
}

void Coins_Jetpack::CallStart() {
  for (const auto& coin : _coins)
    if (engine::Node* c = coin.get())
      if (MapItem* item = c->GetComponent<MapItem>()) item->CallStart();
}

}  // namespace game
