// Per-map scores inside the player record: the all-time and the day's best, the sum
// of all runs, the plays left today, the key price of the next paid play and the
// day's reward tiers taken. Entries are created on first report or look-up.
#pragma once
#include <climits>

#include "game/framework/JsonExtension.h"
#include "game/player/OrderedMap.h"
#include "game/player/PlayerTypes.h"

namespace game {

// What reporting a run's score achieved.
enum class ScoreType { None = 0, Daily = 1, Top = 2 };

struct HighScoreDataItem {
  static constexpr int kMaxKeyNeed = 1024;

  int AllScoreData = 0;
  int DailyScoreData = 0;
  int TopScoreData = 0;
  int playCount = 0;       // plays left today; unlimited (INT_MAX) on Normal after a daily reset
  int RewardsGetFlag = 0;  // bit i = today's tier i taken
  int keyNeed = 0;         // keys the next paid play costs

  HighScoreDataItem() = default;
  explicit HighScoreDataItem(int score)
      : AllScoreData(score), DailyScoreData(score), TopScoreData(score), playCount(1), keyNeed(1) {}

  // The rule of a report on an existing entry.
  ScoreType UpdateScore(int score);
  bool CanPlay() const { return playCount > 0; }
  void Play() { playCount -= 1; }
  void PlayWithKey() { keyNeed = keyNeed * 2 > kMaxKeyNeed ? kMaxKeyNeed : keyNeed * 2; }
  void ClearDailyScoreDataAndPlayCount() {
    playCount = 1;
    keyNeed = 1;
  }
  void OnlyClearScoreData() {
    DailyScoreData = 0;
    playCount = INT_MAX;
    RewardsGetFlag = 0;
  }

  template <class V>
  void Fields(V& v) {
    v("AllScoreData", AllScoreData);
    v("DailyScoreData", DailyScoreData);
    v("TopScoreData", TopScoreData);
    v("playCount", playCount);
    v("RewardsGetFlag", RewardsGetFlag);
    v("keyNeed", keyNeed);
  }
};

class HighScoreData {
 public:
  OrderedMap<MapType, HighScoreDataItem> HighScoreDic;

  // The player level at the last daily reset; it scales the Normal map's tiers.
  int CurrentDayLv() const { return _CurrentDayLv; }

  // The run end's report of a score on a map.
  ScoreType UpdateHighScore(int score, MapType mapType);
  // The map's entry; created with one play and a key price of 1 when missing.
  HighScoreDataItem& GetHighScoreByMap(MapType mapType);
  // The best all-time score over all maps, 0 without entries.
  int GetTopScore() const;
  // Sets bit `index` (modulo 32) of the map's taken tiers, creating the entry when missing.
  void UpdateRewardFlag(MapType mapType, int index);
  // A new day on every map that has an entry; `lv` becomes CurrentDayLv.
  void ReFlushData(int lv);

  // A key price outside 1..1024 or a level below 1 is brought back; true when something changed.
  bool SafeChecked();

  template <class V>
  void Fields(V& v) {
    v("HighScoreDic", HighScoreDic);
    // Read back too: after a restart the tiers keep the scale of the day's reset.
    v("CurrentDayLv", _CurrentDayLv);
  }

 private:
  int _CurrentDayLv = 1;
};

}  // namespace game
