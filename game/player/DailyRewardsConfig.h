// The designer asset "DailyRewardsConfig": the reward tiers of the three maps' daily
// challenges, the level scaling of the Normal map's tiers and the daily total-gold
// track. Loaded once from the asset store on first use and kept for the process.
#pragma once
#include <vector>

#include "game/framework/JsonExtension.h"

namespace game {

struct RewardItem {
  int ItemId = 0;
  int Count = 0;
  template <class V>
  void Fields(V& v) {
    v("ItemId", ItemId);
    v("Count", Count);
  }
};

struct LvSetting {
  int SpaceLv = 0;   // levels per step
  int Multiple = 0;  // multiplier per step
  template <class V>
  void Fields(V& v) {
    v("SpaceLv", SpaceLv);
    v("Multiple", Multiple);
  }
};

struct HighScoreReward {
  int score = 0;  // the tier's threshold
  std::vector<RewardItem> rewards;
  template <class V>
  void Fields(V& v) {
    v("score", score);
    v("rewards", rewards);
  }
};

struct HighGoldReward {
  int pageIndex = 0;
  int pageBaseGold = 0;
  int gold = 0;  // threshold of the day's collected gold
  bool mustAd = false;
  std::vector<RewardItem> rewards;
  int index = 0;  // position in the list, set at load: the bit of the taken flags
  template <class V>
  void Fields(V& v) {
    v("pageIndex", pageIndex);
    v("pageBaseGold", pageBaseGold);
    v("gold", gold);
    v("mustAd", mustAd);
    v("rewards", rewards);
  }
};

class DailyRewardsConfig {
 public:
  LvSetting lvSetting;
  std::vector<HighScoreReward> highScoreRewards;   // Normal
  std::vector<HighScoreReward> highScoreRewards1;  // Sewer
  std::vector<HighScoreReward> highScoreRewards2;  // Roof
  std::vector<HighGoldReward> highGoldRewards;

  // The asset, loaded from the asset store on first use. A missing or unreadable asset
  // logs one error and reads as the constructed asset (no tiers, no gold track).
  static DailyRewardsConfig& Instance();
  // Reads the asset from the asset store again, replacing the instance.
  static void Load();

  // The Normal map's tier multiplier for a level: (lv / SpaceLv) x Multiple, at least 1.
  int GetMutiply(int lv) const;

  template <class V>
  void Fields(V& v) {
    v("lvSetting", lvSetting);
    v("highScoreRewards", highScoreRewards);
    v("highScoreRewards1", highScoreRewards1);
    v("highScoreRewards2", highScoreRewards2);
    v("highGoldRewards", highGoldRewards);
  }
};

}  // namespace game
