/*
 * Shows the day's advert rewards as a row of tiles, cloned once from a template and refilled when
 * the dialog is shown. The player's count for the day picks which stretch of the reward table the
 * tiles cover and which tile is next; SetData on each tile does the drawing. Nothing here changes
 * the count, so reopening the dialog shows the same state until other code moves it.
 */
#include "game/screens/daily/UIDlgDailyAd.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/config/ConfigTables.h"
#include "game/player/GameManager.h"

namespace game {

void UIDlgDailyAd::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
}

void UIDlgDailyAd::Show() {
  UIDialog::Show();
  UpdateDlgDailyAd();
}

void UIDlgDailyAd::UpdateDlgDailyAd() {
  UIDlgDailyAdItem* tile = dlgDailyAdItem.get();
  if (!tile || !GameManager::playerData) return;
  if (uIDlgDailyAdItems.empty()) {
    for (int i = 0; i < kTiles; ++i) {
      engine::Node* copy = engine::Instantiate(tile->node(), tile->node().parent());
      if (!copy) continue;
      copy->SetActive(true);
      uIDlgDailyAdItems.emplace_back(copy->GetComponent<UIDlgDailyAdItem>());
    }
    tile->node().SetActive(false);
  }
  int c = std::max(GameManager::playerData->DailyAdRewardsCount, 0);
  int first = 0;
  int n = kFirstSet;
  // From the fourth reward on, the tiles cover rows 4 to 8 and start over after five: a count of 6
  // gives k = 2, so tile 2 (row 6) is ready, and a count of 9 gives k = 0, back at row 4.
  if (c >= kFirstSet) {
    first = kFirstSet;
    n = kTiles;
    c -= kFirstSet;
  }
  const int k = c % n;
  const std::vector<TbDailyAdRewards>& rows = TbDailyAdRewardsList::List();
  bool missing = false;
  for (int i = 0; i < static_cast<int>(uIDlgDailyAdItems.size()); ++i) {
    UIDlgDailyAdItem* item = uIDlgDailyAdItems[i].get();
    if (!item) continue;
    const int row = first + i;
    const bool inSet = i < n;
    const bool hasRow = row < static_cast<int>(rows.size());
    missing |= inSet && !hasRow;
    item->node().SetActive(inSet && hasRow);
    if (!inSet || !hasRow) continue;
    const auto state = i < k    ? UIDlgDailyAdItem::State::Compeleted
                       : i == k ? UIDlgDailyAdItem::State::CanGet
                                : UIDlgDailyAdItem::State::Wait;
    item->SetData(state, rows[row], i, {});
  }
  if (missing)
    engine::LogWarning(engine::Format("Daily advert: the reward table has {0} of {1} rows", rows.size(), kFirstSet + kTiles));
}

bool UIDlgDailyAd::OnCancelClick() {
  Hide();
  return true;
}

}  // namespace game
