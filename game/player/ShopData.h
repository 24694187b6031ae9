// The shop's state inside the player record: the advert count towards the advert
// box and the time the last free box was taken (one every four hours).
#pragma once
#include <string>

#include "game/framework/JsonExtension.h"
#include "game/player/DateTime.h"

namespace game {

class ShopData {
 public:
  static constexpr int kAdsNeeded = 10;
  static constexpr TimeSpan kFreeBoxWait = std::chrono::hours(4);

  int AdCount = 0;
  DateTime FreeBoxRewardTime;

  std::string AdProgressStr() const;
  float AdProgress() const;
  bool adCountEnough() const { return AdCount > kAdsNeeded - 1; }
  void ResetAdCount() { AdCount = 0; }
  // True when four hours have passed since the last free box; otherwise false and the wait left.
  bool CanGetFreeBox(TimeSpan& waitTime) const;
  // Stamps the free box as taken now and saves the record, so a restart cannot hand it out again.
  void ResetFreeBoxTime();

  template <class V>
  void Fields(V& v) {
    v("AdCount", AdCount);
    v("FreeBoxRewardTime", FreeBoxRewardTime);
  }
};

}  // namespace game
