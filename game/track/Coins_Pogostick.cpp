/*
 * Lays every line's coins along the pogostick's jump curve, then shows one random pickup in a
 * random lane. The spacing comes from the run speed at the moment CallStart runs, with 20 used
 * when there is no terrain manager. The pickup root is placed from a coin's new position, so the
 * coins have to be laid first.
 */
#include "game/track/Coins_Pogostick.h"

#include "engine/core/Transform.h"
#include "game/track/TerrainManager.h"
#include "game/track/TrackRandom.h"
#include "game/track/TrackRunner.h"

namespace game {

void Coins_Pogostick::OnStarted() {
  // A pickup that CallStart has already chosen is spared, so this does not undo the choice.
  for (const auto& item : _randomItems)
    if (MapItem* i = item.get(); i && i != nowItem.get()) i->Hide();
}

void Coins_Pogostick::CallStart() {
  const float runSpeed = TerrainManager::haveInstance() ? TerrainManager::Instance()->runSpeed() : 20.0f;
  const float rootY = transform().position().y;
  const float flight = runSpeed * TrackRunner::PogostickStartTime();
  for (const auto& line : _lines) {
    MapCoinLine* l = line.get();
    if (!l) continue;
    const size_t n = l->lstCoins.size();
    for (size_t i = 0; i < n; ++i) {
      engine::Node* coin = l->lstCoins[i].get();
      if (!coin) continue;
      // Starts at 0.4 of the flight and stays below 1: three coins land at 0.4, 0.6 and 0.8.
      const float t = 0.4f + 0.6f * static_cast<float>(i) / static_cast<float>(n);
      // World heights follow the curve; the root's own height cancels out.
      coin->transform().SetLocalPosition(
          {0.0f, TrackRunner::PogostickCurve(t) * TrackRunner::PogostickHeight() - rootY, flight * t});
      coin->SetActive(true);
      if (MapItem* item = coin->GetComponent<MapItem>()) item->CallStart();
    }
  }
  // The root goes 1 below and 2.5 beyond the last coin of the second line; with fewer than two
  // lines it stays where it is.
  if (engine::Node* root = _itemsRoot.get(); root && _lines.size() >= 2)
    if (MapCoinLine* second = _lines[1].get(); second && !second->lstCoins.empty())
      if (engine::Node* last = second->lstCoins.back().get())
        root->transform().SetLocalPosition(last->transform().localPosition() + glm::vec3(0.0f, -1.0f, 2.5f));
  // The earlier pickup is put away and forgotten before the new draw, so an empty list ends with
  // none chosen.
  if (MapItem* shown = nowItem.get(); shown && shown->IsShowing()) shown->Hide();
  nowItem = {};
  TrackRandom& random = TerrainManager::TrackRandomSource();
  const int index = random.Range(0, static_cast<int>(_randomItems.size()));
  if (_randomItems.empty()) return;
  if (MapItem* item = _randomItems[static_cast<size_t>(index)].get()) {
    nowItem = engine::Handle<MapItem>(item);
    const int lane = random.Range(-1, 2);
    item->transform().SetLocalPosition({4.0f * static_cast<float>(lane), 0.0f, 0.0f});
    item->Show();
  }
}

}  // namespace game
