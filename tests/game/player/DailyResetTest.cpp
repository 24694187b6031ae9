/*
 * Checks when loading a record starts a new day for the player, and what that reset clears or
 * keeps. The usual path is to set the clock, let BusyDay() write a used-up day to the save, move
 * the clock and call Start(), which loads the save again and compares local calendar days. The
 * clock must therefore be moved before Start(). ExpectFreshDay() relies on the numbers BusyDay()
 * sets, so the two have to change together.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/config/ConfigTables.h"
#include "game/player/GameManager.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using game::MapType;
using game::MissionType;
using game::PlayerData;
using game::RecordManager;
namespace GameManager = game::GameManager;
using playertest::PlayerWorld;

class DailyResetTest : public PlayerWorld {
 protected:
  // The kinds of the day's missions, in order.
  static std::vector<MissionType> Kinds(const PlayerData& record) {
    std::vector<MissionType> kinds;
    for (const auto& [kind, mission] : record.everyDayMissions) kinds.push_back(kind);
    return kinds;
  }

  // A player who played on the Normal and Sewer maps and spent the day's counters.
  PlayerData& BusyDay() {
    PlayerData& record = Start();
    record.highScoreData.UpdateHighScore(900, MapType::Normal);
    // The second argument is a tier index that is kept as a bit: tier 0 on the Sewer map below
    // becomes the flag value 1 that ExpectFreshDay() looks for.
    record.highScoreData.UpdateRewardFlag(MapType::Normal, 2);
    record.highScoreData.UpdateHighScore(400, MapType::Sewer);
    record.highScoreData.UpdateRewardFlag(MapType::Sewer, 0);
    record.highScoreData.GetHighScoreByMap(MapType::Sewer).Play();
    record.highScoreData.GetHighScoreByMap(MapType::Sewer).PlayWithKey();
    record.dailyTotalGold = 350;
    // Bits 0 and 1, which mark the first two daily gold targets as taken.
    record.DTG_RewardsTakeFlags = 3;
    record.DailyLuckyTimes = 1;
    record.DailyAdRewardsCount = 2;
    record.signInDay = 4;
    record.expData.CurrentLv = 3;
    record.expData.TargetExp = 300;
    auto& mission = *record.everyDayMissions.at(0).second;
    mission.AddScore(3);
    // Start() reads the save, so changes made only in memory would not reach the next session.
    RecordManager::SaveRecord();
    return record;
  }

  static void ExpectFreshDay(const PlayerData& record) {
    EXPECT_EQ(record.dailyTotalGold, 0);
    EXPECT_EQ(record.DTG_RewardsTakeFlags, 0);
    EXPECT_EQ(record.DailyLuckyTimes, 0);
    EXPECT_EQ(record.DailyAdRewardsCount, 0);
    // The sign-in count runs across days and must survive the reset.
    EXPECT_EQ(record.signInDay, 4);
    const auto* normal = record.highScoreData.HighScoreDic.Find(MapType::Normal);
    EXPECT_EQ(normal->DailyScoreData, 0);
    EXPECT_EQ(normal->TopScoreData, 900);
    EXPECT_EQ(normal->RewardsGetFlag, 0);
    EXPECT_EQ(normal->playCount, INT_MAX);
    // The Sewer map keeps its daily score and its taken tier over midnight, while the Normal map
    // loses both and keeps only its top score.
    const auto* sewer = record.highScoreData.HighScoreDic.Find(MapType::Sewer);
    EXPECT_EQ(sewer->DailyScoreData, 400);
    EXPECT_EQ(sewer->RewardsGetFlag, 1);
    EXPECT_EQ(sewer->playCount, 1);
    EXPECT_EQ(sewer->keyNeed, 1);
    // Matches the player level of 3 that BusyDay() sets.
    EXPECT_EQ(record.highScoreData.CurrentDayLv(), 3);
    EXPECT_EQ(record.everyDayMissions.at(0).second->Current(), 0);
  }
};

TEST_F(DailyResetTest, ASaveFromYesterdayGetsANewDay) {
  // Only 20 seconds pass, but midnight lies between them: the date decides, not the elapsed time.
  SetNow(2026, 3, 14, 23, 59, 50);
  BusyDay();
  SetNow(2026, 3, 15, 0, 0, 10);
  ExpectFreshDay(Start());
}

TEST_F(DailyResetTest, TheNewDayIsSavedSoARestartKeepsItsMissions) {
  SetNow(2026, 3, 14, 20);
  BusyDay();
  SetNow(2026, 3, 15, 8);
  const auto rolled = Kinds(Start());
  // The kinds could come out equal by chance in a new roll, so the target is compared as well.
  const int target = GameManager::playerData->everyDayMissions.at(0).second->Target;
  SetNow(2026, 3, 15, 9);
  EXPECT_EQ(Kinds(Start()), rolled);
  EXPECT_EQ(GameManager::playerData->everyDayMissions.at(0).second->Target, target);
  // Still the hour of the first start, which shows that the second one did not reset again.
  EXPECT_EQ(GameManager::playerData->lastResetTime.Hour(), 8);
}

// A session that started before midnight and saved after it still owes the new day its reset.
TEST_F(DailyResetTest, ASaveWrittenAfterMidnightByYesterdaysSessionStillResetsOnce) {
  SetNow(2026, 3, 14, 23, 50);
  PlayerData& record = BusyDay();
  SetNow(2026, 3, 15, 0, 20);
  record.Gold += 5;
  const int gold = record.Gold;
  // The save now carries a time on the 15th, while the last reset is still on the 14th. Judging by
  // the save time alone would skip the reset that is due.
  ASSERT_TRUE(RecordManager::SaveRecord());

  SetNow(2026, 3, 15, 9);
  PlayerData& next = Start();
  ExpectFreshDay(next);
  EXPECT_EQ(next.Gold, gold);

  // Played on, then restarted the same day: no second reset.
  next.dailyTotalGold = 120;
  ASSERT_TRUE(RecordManager::SaveRecord());
  // Taken as a copy, because the next Start() loads the record anew.
  const auto kinds = Kinds(next);
  SetNow(2026, 3, 15, 22);
  EXPECT_EQ(Start().dailyTotalGold, 120);
  EXPECT_EQ(Kinds(*GameManager::playerData), kinds);
}

TEST_F(DailyResetTest, TheSameDayKeepsItsCounters) {
  SetNow(2026, 3, 14, 0, 0, 5);
  BusyDay();
  // Almost 24 hours after the first start, yet on the same date, so nothing may be cleared.
  SetNow(2026, 3, 14, 23, 59, 59);
  const PlayerData& record = Start();
  EXPECT_EQ(record.dailyTotalGold, 350);
  EXPECT_EQ(record.everyDayMissions.at(0).second->Current(), 3);
}

TEST_F(DailyResetTest, ARecordWithoutItsResetDayIsJudgedByItsLastSave) {
  SetNow(2026, 3, 14, 10);
  BusyDay();
  auto json = game::Json::parse(SaveText());
  // Without this field the time of the last save stands in for it: an hour later the counters
  // stay, a day later they are cleared.
  json.erase("lastResetTime");
  WriteSave(json.dump(2));
  SetNow(2026, 3, 14, 11);
  EXPECT_EQ(Start().dailyTotalGold, 350);
  SetNow(2026, 3, 15, 11);
  ExpectFreshDay(Start());
}

TEST_F(DailyResetTest, ASaveFromYesterdayWithoutMissionsStillGetsTheWholeReset) {
  SetNow(2026, 3, 14, 21);
  BusyDay();
  auto json = game::Json::parse(SaveText());
  // Missing missions have to be filled in on loading, but that must not pass for the day's reset,
  // or the gold and reward counters would keep yesterday's values.
  json.erase("everyDayMissions");
  WriteSave(json.dump(2));
  SetNow(2026, 3, 15, 7);
  ExpectFreshDay(Start());
}

TEST_F(DailyResetTest, SignInIsOncePerLocalDay) {
  PlayerData& record = Start();
  SetNow(2026, 3, 14, 23, 59);
  EXPECT_FALSE(record.IsSignInCurrentDay());
  ASSERT_TRUE(GameManager::GetSignInReward(&game::TbSignInRewardList::List()[0]));
  EXPECT_TRUE(record.IsSignInCurrentDay());
  SetNow(2026, 3, 15, 0, 1);
  EXPECT_FALSE(record.IsSignInCurrentDay());
  // At 15 the method reports a sign-in although nothing was claimed on this date.
  record.signInDay = 15;
  EXPECT_TRUE(record.IsSignInCurrentDay());
}

}  // namespace
