/*
 * Works out the advert progress and the free box's waiting time from the stored count and stamp.
 */
#include "game/player/ShopData.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "game/player/RecordManager.h"

namespace game {

std::string ShopData::AdProgressStr() const { return engine::Format("{0} / {1}", AdCount, kAdsNeeded); }

float ShopData::AdProgress() const {
  return std::clamp(static_cast<float>(AdCount) / static_cast<float>(kAdsNeeded), 0.0f, 1.0f);
}

bool ShopData::CanGetFreeBox(TimeSpan& waitTime) const {
  // On true, waitTime keeps the full four hours, not zero; a box taken one hour ago gives false
  // and three hours.
  waitTime = kFreeBoxWait;
  const TimeSpan elapsed = DateTime::Now() - FreeBoxRewardTime;
  if (elapsed >= kFreeBoxWait) return true;
  waitTime = kFreeBoxWait - elapsed;
  return false;
}

void ShopData::ResetFreeBoxTime() {
  FreeBoxRewardTime = DateTime::Now();
  RecordManager::SaveRecord();
}

}  // namespace game
