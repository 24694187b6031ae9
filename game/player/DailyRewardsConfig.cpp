/*
 * Reads the daily rewards asset into one process-wide value and derives the level multiplier from
 * it. Instance loads on demand through Load, which can also be called again.
 */
#include "game/player/DailyRewardsConfig.h"

#include <memory>
#include <optional>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Log.h"

namespace game {
namespace {

constexpr const char* kAssetKey = "DailyRewardsConfig";

std::optional<DailyRewardsConfig>& Held() {
  static std::optional<DailyRewardsConfig> held;
  return held;
}

DailyRewardsConfig ReadAsset() {
  DailyRewardsConfig config;
  auto asset = engine::Assets(engine::Engine::current()).LoadBlocking<engine::JsonAsset>(kAssetKey);
  if (!asset) {
    engine::LogError("DailyRewardsConfig: the asset could not be loaded");
    return config;
  }
  try {
    FromJson(asset->json, config);
  } catch (const JsonError& e) {
    engine::LogError(std::string("DailyRewardsConfig: ") + asset->file + ": " + e.what());
    // The failed read may have filled some fields, so all are dropped.
    config = DailyRewardsConfig();
  }
  for (size_t i = 0; i < config.highGoldRewards.size(); ++i) config.highGoldRewards[i].index = static_cast<int>(i);
  return config;
}

}  // namespace

DailyRewardsConfig& DailyRewardsConfig::Instance() {
  if (!Held()) Load();
  return *Held();
}

// Assigns into the same optional, so references from Instance see the new data, but pointers into
// its vectors do not survive.
void DailyRewardsConfig::Load() { Held() = ReadAsset(); }

int DailyRewardsConfig::GetMutiply(int lv) const {
  // Guards the division below. With SpaceLv 5 and Multiple 2, level 12 gives 12 / 5 * 2 = 4, and
  // level 4 gives 0, raised to 1.
  if (lvSetting.SpaceLv == 0) return 1;
  const int multiply = lv / lvSetting.SpaceLv * lvSetting.Multiple;
  return multiply < 1 ? 1 : multiply;
}

}  // namespace game
