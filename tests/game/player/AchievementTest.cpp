/*
 * Checks how achievements gather a score, climb through their target levels and pay keys. The
 * tests start with bare Achievement objects, go on to the update methods of PlayerData, and then
 * let GameManager::SettleRun carry the counters of a finished run into the record. Claiming a
 * level moves on to the next target but leaves the score alone, so one high score can pay for
 * several levels in a row. Tests that need a record call Start() first.
 */
#include <gtest/gtest.h>

#include "game/player/GameManager.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using game::Achievement;
using game::AchievementType;
using game::ItemType;
using game::MapType;
using game::PlayerData;
namespace GameManager = game::GameManager;
using playertest::PlayerWorld;

class AchievementTest : public PlayerWorld {};

TEST_F(AchievementTest, ClaimingWalksTheLevelsAndPaysTheirKeys) {
  Achievement runner;  // five targets: one more than the key list has
  runner.TargetScores = {1, 2, 3, 4, 5};
  runner.CurrentScore = 5;
  struct Step {
    int keys;
    int nextTarget;
  };
  // The fifth level has no key amount of its own and pays the last one, 10, again. After the final
  // claim TargetScore() stays at 5 instead of running past the list.
  const Step steps[] = {{3, 2}, {5, 3}, {8, 4}, {10, 5}, {10, 5}};
  for (const Step& step : steps) {
    EXPECT_TRUE(runner.CanLevelUp());
    EXPECT_EQ(runner.GetLevelRewards(), step.keys);
    EXPECT_TRUE(runner.TryLevelUp());
    EXPECT_EQ(runner.TargetScore(), step.nextTarget);
  }
  EXPECT_TRUE(runner.IsCompeleted());
  EXPECT_FALSE(runner.TryLevelUp());
  EXPECT_EQ(runner.GetLevelRewards(), 0);
  EXPECT_EQ(runner.GetTargetFillAmount(), 1.0f);
  EXPECT_EQ(runner.CurrentScore, 5);
}

TEST_F(AchievementTest, TheFillMeasuresAgainstTheCurrentLevel) {
  Achievement a;
  a.TargetScores = {100, 200};
  a.CurrentScore = 150;
  EXPECT_EQ(a.GetCurrentLevel(), 1);
  EXPECT_FLOAT_EQ(a.GetTargetFillAmount(), 1.0f);
  ASSERT_TRUE(a.TryLevelUp());
  // The same 150 points filled the first level beyond its 100, which is capped at 1; against the
  // second target they give 150 / 200 = 0.75.
  EXPECT_FLOAT_EQ(a.GetTargetFillAmount(), 0.75f);
  a.CurrentScore = -10;
  EXPECT_FLOAT_EQ(a.GetTargetFillAmount(), 0.0f);
}

TEST_F(AchievementTest, APerfectCoinCountTakesOnlyTheExactTarget) {
  PlayerData& record = Start();
  const Achievement& perfect = *record.achievements.Find(AchievementType::PerfactCoinCount);
  ASSERT_EQ(perfect.TargetScores, (std::vector<int>{100, 200}));
  // The result only says that the record has this achievement. 150 is accepted as a call but
  // misses the current target of 100, so the score stays 0.
  EXPECT_TRUE(record.PrefactUpdateAchievementData(AchievementType::PerfactCoinCount, 150));
  EXPECT_EQ(perfect.CurrentScore, 0);
  record.PrefactUpdateAchievementData(AchievementType::PerfactCoinCount, 100);
  EXPECT_EQ(perfect.CurrentScore, 100);
  EXPECT_TRUE(perfect.CanLevelUp());
}

TEST_F(AchievementTest, UpdatesOfAnAchievementTheRecordLacksChangeNothing) {
  PlayerData& record = Start();
  // With the list emptied, an update must report failure and must not create the entry it was
  // asked for.
  record.achievements.clear();
  EXPECT_FALSE(record.UpdateAchievementData(AchievementType::OneWay, 5));
  EXPECT_FALSE(record.AddAchievementData(AchievementType::OneWay, 5));
  EXPECT_FALSE(record.PrefactUpdateAchievementData(AchievementType::OneWay, 5));
  EXPECT_TRUE(record.achievements.empty());
}

TEST_F(AchievementTest, TheRunEndFeedsTheRunAchievements) {
  PlayerData& record = Start();
  auto score = [&](AchievementType type) { return record.achievements.Find(type)->CurrentScore; };
  auto& run = GameManager::playGameData;

  // A run without coins, jumps or rolls.
  run.Reset(1);
  run.AddScore(700);
  run.AddJumpShoeTime(12);
  run.OnGetItem(ItemType::Magnet);
  run.OnGetItem(ItemType::Jetpack);
  GameManager::SettleRun(MapType::Normal, 700);
  EXPECT_EQ(score(AchievementType::NotJumpAndRoll), 700);
  EXPECT_EQ(score(AchievementType::NotGetCoin), 700);
  EXPECT_EQ(score(AchievementType::JumpItemUseTime), 12);
  EXPECT_EQ(score(AchievementType::OneWay), 700);
  EXPECT_EQ(score(AchievementType::GetItem), 2);

  // A smaller run with a jump and coins raises nothing it does not beat, and adds its pickups.
  run.Reset(1);
  run.AddScore(100);
  // Ends the one-way stretch at 100 points and starts another that reaches 50. Neither beats the
  // 700 of the first run, so the best value stays.
  run.ResetOneWayScore();
  run.AddScore(50);
  run.AddJumpCount();
  run.ResetNotJumpAndRollScore();
  run.AddGold(100);
  run.OnGetItem(ItemType::Coin);
  run.OnGetItem(ItemType::Pogostick);
  GameManager::SettleRun(MapType::Normal, 150);
  EXPECT_EQ(score(AchievementType::NotJumpAndRoll), 700);
  EXPECT_EQ(score(AchievementType::NotGetCoin), 700);
  EXPECT_EQ(score(AchievementType::OneWay), 700);
  // Two pickups from the first run plus the Pogostick; the Coin does not count as an item.
  EXPECT_EQ(score(AchievementType::GetItem), 3);
  // The run ended with exactly 100 gold, which is the first target.
  EXPECT_EQ(score(AchievementType::PerfactCoinCount), 100);
}

TEST_F(AchievementTest, ALoadedAchievementOutOfRangeIsBroughtBack) {
  Achievement a;
  a.AchievementType = AchievementType::OneWay;
  a.CurrentLevel = 9;
  EXPECT_TRUE(a.SafeChecked());
  // The targets were not set above, so the check fills them in from the type. Level 9 is then cut
  // to 4, the number of targets, which means completed.
  EXPECT_EQ(a.TargetScores, (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(a.CurrentLevel, 4);
  EXPECT_TRUE(a.IsCompeleted());
  a.CurrentLevel = -1;
  EXPECT_TRUE(a.SafeChecked());
  EXPECT_EQ(a.CurrentLevel, 0);
  // The result tells whether something had to be repaired, so a second pass over a repaired
  // achievement gives false.
  EXPECT_FALSE(a.SafeChecked());
}

}  // namespace
