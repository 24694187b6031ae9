/*
 * Exercises the score records kept per map, the price of paid plays, and the reward configuration.
 * Most tests build a HighScoreData or DailyRewardsConfig by hand and need no player. The last one
 * loads the real reward asset through an AssetStore, which has to be added to the engine before
 * Load(), and checks the reward ids against the item table.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "game/config/ConfigTables.h"
#include "game/player/DailyRewardsConfig.h"
#include "game/player/GameManager.h"
#include "game/player/HighScoreData.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using game::DailyRewardsConfig;
using game::HighScoreData;
using game::HighScoreDataItem;
using game::MapType;
using game::ScoreType;

TEST(HighScoreDataTest, ReportsTellWhatTheScoreBeat) {
  HighScoreData scores;
  // The first run on a map is a Top result even with 0 points. Once an entry exists, a score has
  // to be higher: repeating 600 below gives None.
  EXPECT_EQ(scores.UpdateHighScore(0, MapType::Sewer), ScoreType::Top);
  const HighScoreDataItem& sewer = *scores.HighScoreDic.Find(MapType::Sewer);
  EXPECT_EQ(sewer.playCount, 1);
  EXPECT_EQ(sewer.keyNeed, 1);

  HighScoreDataItem& normal = scores.GetHighScoreByMap(MapType::Normal);
  normal.DailyScoreData = 500;
  normal.TopScoreData = 800;
  EXPECT_EQ(scores.UpdateHighScore(600, MapType::Normal), ScoreType::Daily);
  EXPECT_EQ(scores.UpdateHighScore(600, MapType::Normal), ScoreType::None);
  EXPECT_EQ(scores.UpdateHighScore(900, MapType::Normal), ScoreType::Top);
  EXPECT_EQ(normal.DailyScoreData, 900);
  EXPECT_EQ(normal.TopScoreData, 900);
  // Each run adds to the total whether or not it beats anything: 600 + 600 + 900 = 2100.
  EXPECT_EQ(normal.AllScoreData, 2100);
  EXPECT_EQ(scores.GetTopScore(), 900);
  EXPECT_EQ(HighScoreData().GetTopScore(), 0);
}

TEST(HighScoreDataTest, ANewDayRefreshesPlaysButKeepsTheOtherMapsLadders) {
  HighScoreData scores;
  HighScoreDataItem& sewer = scores.GetHighScoreByMap(MapType::Sewer);
  sewer.DailyScoreData = 300;
  sewer.RewardsGetFlag = 5;
  sewer.playCount = 0;
  sewer.keyNeed = 8;
  // Index 33 sets the value 2, which is 1 << (33 & 31).
  scores.UpdateRewardFlag(MapType::Normal, 33);
  EXPECT_EQ(scores.HighScoreDic.Find(MapType::Normal)->RewardsGetFlag, 2);
  // The refresh treats the maps differently. Normal loses its claimed flags and gets INT_MAX
  // plays, while Sewer keeps its daily score and flags and only gets its one play and the price of
  // 1 back. A map without an entry, such as Roof, is not created.
  scores.ReFlushData(12);
  EXPECT_EQ(sewer.DailyScoreData, 300);
  EXPECT_EQ(sewer.RewardsGetFlag, 5);
  EXPECT_EQ(sewer.playCount, 1);
  EXPECT_EQ(sewer.keyNeed, 1);
  EXPECT_EQ(scores.HighScoreDic.Find(MapType::Normal)->playCount, INT_MAX);
  EXPECT_EQ(scores.HighScoreDic.Find(MapType::Normal)->RewardsGetFlag, 0);
  EXPECT_FALSE(scores.HighScoreDic.Find(MapType::Roof));
  EXPECT_EQ(scores.CurrentDayLv(), 12);
}

TEST(HighScoreDataTest, PaidPlaysDoubleUpToTheCap) {
  HighScoreDataItem item(0);
  // The price starts at 1, so the tenth paid play reaches 1024 and the eleventh stays there.
  const int expected[] = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 1024};
  for (int price : expected) {
    item.PlayWithKey();
    EXPECT_EQ(item.keyNeed, price);
  }
}

TEST(HighScoreDataTest, TheNormalTiersScaleByLevelSteps) {
  DailyRewardsConfig config;
  config.lvSetting = {5, 2};
  // The factor 2 applies once per full 5 levels: level 9 holds one step and gives 2, level 10
  // holds two and gives 2 * 2 = 4.
  const std::pair<int, int> cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 4}, {14, 4}};
  for (auto [lv, multiply] : cases) EXPECT_EQ(config.GetMutiply(lv), multiply) << lv;
  // A step of 0 levels has to give 1 instead of dividing by zero.
  config.lvSetting = {0, 3};
  EXPECT_EQ(config.GetMutiply(50), 1);
}

// The authored asset loads through the asset store, with every reward naming a real item.
TEST(HighScoreDataTest, TheRewardAssetLoadsAndNumbersTheGoldTrack) {
  engine::Engine engine;
  engine::AssetStore store(engine::ContentRoot());
  engine.AddSystem(&store);
  engine::CaptureLog log;
  DailyRewardsConfig::Load();

  const DailyRewardsConfig& config = DailyRewardsConfig::Instance();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_GT(config.lvSetting.SpaceLv, 0);
  EXPECT_FALSE(config.highScoreRewards.empty());
  EXPECT_FALSE(config.highScoreRewards1.empty());
  EXPECT_FALSE(config.highScoreRewards2.empty());
  ASSERT_FALSE(config.highGoldRewards.empty());
  for (size_t i = 0; i < config.highGoldRewards.size(); ++i) EXPECT_EQ(config.highGoldRewards[i].index, static_cast<int>(i));
  // Comparing addresses shows that the lookup returns the loaded list itself and not a copy.
  EXPECT_EQ(game::GameManager::GetScoreRewardConfig(MapType::Sewer), &config.highScoreRewards1);

  // Every reward is an item the grant hub can hand out: a currency, a consumable or a skin.
  game::ConfigTable<game::TbItem> items("Data/TbItem.csv");
  ASSERT_TRUE(items.LoadData().ok);
  auto grantable = [&](const game::RewardItem& reward) {
    const game::TbItem* item = items.GetData(reward.ItemId);
    return item && reward.Count > 0 && (item->Class == 1 || item->Class == 2 || item->Class == 4 || item->Class == 5);
  };
  for (const auto* tiers : {&config.highScoreRewards, &config.highScoreRewards1, &config.highScoreRewards2})
    for (const auto& tier : *tiers)
      for (const auto& reward : tier.rewards) EXPECT_TRUE(grantable(reward)) << reward.ItemId;
  for (const auto& target : config.highGoldRewards)
    for (const auto& reward : target.rewards) EXPECT_TRUE(grantable(reward)) << reward.ItemId;
  EXPECT_EQ(game::GameManager::GetScoreRewardConfig(static_cast<MapType>(9)), nullptr);
}

}  // namespace
