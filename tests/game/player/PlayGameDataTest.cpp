/*
 * Counts points, coins, pickups and moves of a single run in a PlayGameData, without a player
 * record. Points are multiplied as they are added, so a later change of the multiplier leaves
 * earlier points alone.
 */
#include <gtest/gtest.h>

#include "game/player/PlayGameData.h"

namespace {

using game::ItemType;
using game::PlayGameData;

TEST(PlayGameDataTest, PointsAreWorthTheMultiplierWhenTheyAreAdded) {
  PlayGameData run;
  run.Reset(3);
  // A coin is worth 2 points, here times 3. After the multiplier rises to 5, two more points add
  // 10, giving 16.
  run.AddGold(1);
  EXPECT_EQ(run.Gold(), 1);
  EXPECT_EQ(run.Score(), 6);
  EXPECT_EQ(run.OneWayScore(), 6);
  run.AddMultiple(2);
  run.AddScore(2);
  EXPECT_EQ(run.Score(), 16);
  run.ResetOneWayScore();
  run.AddScore(1);
  EXPECT_EQ(run.OneWayScore(), 5);
  EXPECT_EQ(run.MaxOneWayScore(), 16);
  run.AddOneWayScore(4);
  EXPECT_EQ(run.OneWayScore(), 25);
  EXPECT_EQ(run.Score(), 21);
  EXPECT_EQ(run.MaxOneWayScore(), 25);
}

TEST(PlayGameDataTest, AResetClearsTheRunButNotItsExperience) {
  PlayGameData run;
  run.Exp = 40;
  run.AddJumpCount();
  run.ResetNotJumpAndRollScore();
  run.OnGetItem(ItemType::Magnet);
  // Kinds outside the valid range are ignored instead of writing past the array.
  run.OnGetItem(ItemType::Count);
  run.OnGetItem(static_cast<ItemType>(-1));
  EXPECT_EQ(run.GetItemsNums[3], 1);
  run.UseBoardNum = 2;
  run.JumpShoeTime = 9;
  run.Reset(5);
  EXPECT_EQ(run.Multiple(), 5);
  EXPECT_EQ(run.Exp, 40);
  EXPECT_FALSE(run.ISJumpAndRoll());
  EXPECT_EQ(run.JumpCount(), 0);
  EXPECT_EQ(run.UseBoardNum, 0);
  EXPECT_EQ(run.JumpShoeTime, 0);
  EXPECT_EQ(run.GetItemsNums[3], 0);
}

}  // namespace
