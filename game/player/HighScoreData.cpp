/*
 * Each map has one score entry that a run's report raises, the daily reset renews and the range
 * check repairs. Both the report and the look-up append an entry when the map has none, so a
 * caller never has to prepare one.
 */
#include "game/player/HighScoreData.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {

// Top overrides Daily. With a daily best of 50 and an all-time best of 100, a score of 70 gives
// Daily, 120 raises both and gives Top, and 50 gives None because ties do not count. The total
// grows in every case.
ScoreType HighScoreDataItem::UpdateScore(int score) {
  ScoreType result = ScoreType::None;
  if (DailyScoreData < score) {
    DailyScoreData = score;
    result = ScoreType::Daily;
  }
  if (TopScoreData < score) {
    TopScoreData = score;
    result = ScoreType::Top;
  }
  AllScoreData += score;
  return result;
}

ScoreType HighScoreData::UpdateHighScore(int score, MapType mapType) {
  if (HighScoreDataItem* item = HighScoreDic.Find(mapType)) return item->UpdateScore(score);
  HighScoreDic.Set(mapType, HighScoreDataItem(score));
  return ScoreType::Top;
}

HighScoreDataItem& HighScoreData::GetHighScoreByMap(MapType mapType) {
  if (HighScoreDataItem* item = HighScoreDic.Find(mapType)) return *item;
  HighScoreDataItem item;
  item.playCount = 1;
  item.keyNeed = 1;
  HighScoreDic.Set(mapType, item);
  // Set stores a copy, so the entry is looked up again to return the stored one, not the local.
  return *HighScoreDic.Find(mapType);
}

int HighScoreData::GetTopScore() const {
  int top = 0;
  for (const auto& [map, item] : HighScoreDic)
    if (item.TopScoreData > top) top = item.TopScoreData;
  return top;
}

void HighScoreData::UpdateRewardFlag(MapType mapType, int index) {
  // Index 33 lands on bit 1. The unsigned arithmetic keeps the shift below 32 and makes bit 31
  // usable.
  const unsigned bit = static_cast<unsigned>(index) % 32u;
  HighScoreDataItem& item = GetHighScoreByMap(mapType);
  item.RewardsGetFlag = static_cast<int>(static_cast<unsigned>(item.RewardsGetFlag) | (1u << bit));
}

void HighScoreData::ReFlushData(int lv) {
  for (auto& [map, item] : HighScoreDic) {
    if (map == MapType::Normal) {
      item.OnlyClearScoreData();
    } else {
      item.ClearDailyScoreDataAndPlayCount();
    }
  }
  _CurrentDayLv = lv;
}

bool HighScoreData::SafeChecked() {
  bool changed = false;
  if (_CurrentDayLv < 1) {
    engine::LogWarning(engine::Format("Record: day level {0} is below 1, using 1", _CurrentDayLv));
    _CurrentDayLv = 1;
    changed = true;
  }
  for (auto& [map, item] : HighScoreDic) {
    if (item.keyNeed < 1 || item.keyNeed > HighScoreDataItem::kMaxKeyNeed) {
      const int fixed = item.keyNeed < 1 ? 1 : HighScoreDataItem::kMaxKeyNeed;
      engine::LogWarning(engine::Format("Record: key price {0} of map {1} is outside 1..{2}, using {3}", item.keyNeed,
                                        EnumToName(map) ? EnumToName(map) : "?", HighScoreDataItem::kMaxKeyNeed, fixed));
      item.keyNeed = fixed;
      changed = true;
    }
  }
  return changed;
}

}  // namespace game
