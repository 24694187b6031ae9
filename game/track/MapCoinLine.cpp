/*
 * Lays out a line's coins for the current run speed at the moment the line is revealed. Show wakes
 * the coins, sets their number and places by clType, and starts their pickups last. The count and
 * parabola layouts settle the number through UpdateCoinsCount before they space the coins, since
 * the spacing depends on it. Coins are held by handle and may be gone, so each access checks for
 * null.
 */
#include "game/track/MapCoinLine.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/run/GameManagerRun.h"
#include "game/track/MapItem.h"
#include "game/track/TerrainManager.h"
#include "game/track/TrackRunner.h"

namespace game {
namespace {

void SetLocal(engine::Node& coin, const glm::vec3& p) { coin.transform().SetLocalPosition(p); }

}  // namespace

void MapCoinLine::Show() {
  MapObject::Show();
  // Every coin shows with its line, also one collected when the piece was placed before.
  for (const auto& coin : lstCoins)
    if (engine::Node* c = coin.get()) c->SetActive(true);
  // Without a TerrainManager the layout assumes a speed of 20.
  const float runSpeed = TerrainManager::haveInstance() ? TerrainManager::Instance()->runSpeed() : 20.0f;
  const int speedIndex = GameManager::runSpeedIndex();
  switch (clType) {
    case CoinLineType::DanamicZ: UpdateCoins_Z(runSpeed); break;
    case CoinLineType::DanamicCount: UpdateCoins_CountAndZ(runSpeed, speedIndex); break;
    case CoinLineType::Parabola: UpdateCoins_Parabola(TrackRunner::JumpPower(), runSpeed, speedIndex); break;
    // Coins of these types keep the places they already have.
    case CoinLineType::None:
    case CoinLineType::DanamicYZ: break;
  }
  // Has to follow the layout: MapItem::CallStart skips a coin the parabola has hidden, and it
  // takes the mesh's first angle from the coin's z.
  for (const auto& coin : lstCoins)
    if (engine::Node* c = coin.get())
      if (MapItem* item = c->GetComponent<MapItem>()) item->CallStart();
}

void MapCoinLine::UpdateCoinsCount(int speedIndex) {
  // Dead handles go first, so that front() below is a live coin to copy and the size counts real
  // coins.
  std::erase_if(lstCoins, [](const engine::Handle<engine::Node>& coin) { return !coin.get(); });
  if (lstCoins.empty() || coinCounts.empty()) return;
  // A count below one would destroy the coin every copy is made from.
  const size_t index = static_cast<size_t>(std::clamp(speedIndex, 0, static_cast<int>(coinCounts.size()) - 1));
  // The index was clamped to the table, so a speed step past its end uses the last entry.
  const size_t target = static_cast<size_t>(std::max(1, coinCounts[index]));
  while (lstCoins.size() < target) {
    engine::Node* copy = engine::Instantiate(*lstCoins.front().get(), &node());
    if (!copy) return;
    lstCoins.emplace_back(copy);
  }
  while (lstCoins.size() > target) {
    // Index target is the first coin too many; removing there repeatedly keeps the first ones in
    // their order.
    engine::Destroy(lstCoins[target].get());
    lstCoins.erase(lstCoins.begin() + static_cast<std::ptrdiff_t>(target));
  }
}

void MapCoinLine::UpdateCoins_Z(float runSpeed) {
  const int n = static_cast<int>(lstCoins.size());
  if (n == 0) return;
  // Step times count covers 1.5 seconds of running. At speed 20 with 5 coins the step is 6 and the
  // coins lie at -12, -6, 0, 6 and 12.
  const float step = 1.5f * runSpeed / static_cast<float>(n);
  for (int i = 0; i < n; ++i)
    if (engine::Node* coin = lstCoins[static_cast<size_t>(i)].get()) {
      glm::vec3 p = coin->transform().localPosition();
      // An even count has no true middle: 4 coins get the factors -2, -1, 0 and 1.
      p.z = step * static_cast<float>(i - n / 2);
      SetLocal(*coin, p);
    }
}

void MapCoinLine::UpdateCoins_CountAndZ(float runSpeed, int speedIndex) {
  UpdateCoinsCount(speedIndex);
  UpdateCoins_Z(runSpeed);
  for (const auto& coin : lstCoins)
    if (engine::Node* c = coin.get()) {
      glm::vec3 p = c->transform().localPosition();
      p.y = 0.0f;
      SetLocal(*c, p);
    }
}

void MapCoinLine::UpdateCoins_Parabola(float jumpHeight, float runSpeed, int speedIndex) {
  UpdateCoinsCount(speedIndex);
  const int n = static_cast<int>(lstCoins.size());
  if (n == 0) return;
  // The arc needs an odd count; a last coin beyond it would have no place, so it is hidden.
  const int arc = n % 2 == 1 ? n : n - 1;
  if (arc != n)
    if (engine::Node* extra = lstCoins.back().get()) extra->SetActive(false);
  const int h = arc / 2;
  if (engine::Node* middle = lstCoins[static_cast<size_t>(h)].get()) SetLocal(*middle, {0.0f, jumpHeight, 0.0f});
  for (int k = 1; k <= h; ++k) {
    // Height falls in a straight line from the middle outwards. With jumpHeight 4, runSpeed 20 and
    // 5 coins, h is 2: the middle is at y 4, its neighbours at y 2.3 and z -4 and 4, the ends at y
    // 0 and z -8 and 8. A single coin gives h 0, and the loop with its division is not entered.
    const float y = 1.15f * jumpHeight * static_cast<float>(h - k) / static_cast<float>(h);
    const float z = static_cast<float>(k) * 0.4f * runSpeed / static_cast<float>(h);
    if (engine::Node* before = lstCoins[static_cast<size_t>(h - k)].get()) SetLocal(*before, {0.0f, y, -z});
    if (engine::Node* after = lstCoins[static_cast<size_t>(h + k)].get()) SetLocal(*after, {0.0f, y, z});
  }
}

void MapCoinLine::UpdateCoins_YZ(float jumpHeight, float runSpeed, int) {
  const int n = static_cast<int>(lstCoins.size());
  if (n == 0) return;
  if (n % 2 == 1)
    if (engine::Node* middle = lstCoins[static_cast<size_t>(n / 2)].get()) {
      glm::vec3 p = middle->transform().localPosition();
      SetLocal(*middle, {p.x, jumpHeight, 0.0f});
    }
  UpdateCoins_Z(runSpeed);
}

}  // namespace game
