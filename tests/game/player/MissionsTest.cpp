/*
 * Draws the missions of a day, feeds them from finished runs and spending, and checks when the
 * whole day counts as complete. A run collects its statistics in the shared
 * GameManager::playGameData, and SettleRun passes them to the missions in the record; ChangeGold
 * feeds the spending mission directly. The last entry of a day, an EveryDayAllMission, gets its
 * progress from the other missions of that day. Start() has to run before a settlement, and
 * Reset() before the statistics of a new run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "game/config/ConfigTables.h"
#include "game/player/GameManager.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using game::EveryDayAllMission;
using game::EveryDayMission;
using game::ItemType;
using game::MapType;
using game::MissionMap;
using game::MissionType;
using game::PlayerData;
namespace GameManager = game::GameManager;
using playertest::PlayerWorld;

class MissionsTest : public PlayerWorld {
 protected:
  // A day holding every mission kind with an unreachable target, so each feed shows.
  static void EveryKindToday(PlayerData& record) {
    MissionMap missions;
    // The key and the Mission member have to agree, as they do in a drawn day. Progress is cut at
    // the target, so a target of a million keeps the fed values visible in full.
    for (int kind = 0; kind <= 16; ++kind) {
      auto mission = std::make_shared<EveryDayMission>();
      mission->Mission = static_cast<MissionType>(kind);
      mission->Target = 1'000'000;
      missions.Set(mission->Mission, mission);
    }
    record.everyDayMissions = std::move(missions);
  }

  static int Progress(const PlayerData& record, MissionType kind) {
    // Find returns a pointer to the map's entry and it is not checked, so the kind has to be part
    // of the day.
    return (*record.everyDayMissions.Find(kind))->Current();
  }

  static void Pick(ItemType kind, int times) {
    for (int i = 0; i < times; ++i) GameManager::playGameData.OnGetItem(kind);
  }
};

TEST_F(MissionsTest, ADayHasThreeDistinctMissionsThatRunsCanMove) {
  const std::set<int> discarded(game::EveryDayMissionSystem::Instance().DisCardList().begin(),
                                game::EveryDayMissionSystem::Instance().DisCardList().end());
  EXPECT_EQ(discarded, (std::set<int>{5}));
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    // Seeding the shared generator makes each draw repeatable, so a failing seed can be run again
    // alone.
    engine::Random::Shared().Seed(seed);
    const MissionMap day = game::EveryDayMissionSystem::Instance().RandomEveryDayMission();
    ASSERT_EQ(day.size(), 4u);
    std::set<int> kinds;
    for (size_t i = 0; i < 3; ++i) {
      const auto& [kind, mission] = day.at(i);
      const int position = static_cast<int>(kind);
      kinds.insert(position);
      EXPECT_FALSE(discarded.contains(position)) << position;
      EXPECT_EQ(mission->Mission, kind);
      EXPECT_EQ(mission->Exp, 30);
      // The enum value is also the row index in the mission table, which is how the target is
      // checked against the scores of its own row.
      const auto& scores = game::TbMissionConfigsList::List()[static_cast<size_t>(position)].Scores;
      EXPECT_NE(std::find(scores.begin(), scores.end(), mission->Target), scores.end());
    }
    EXPECT_EQ(kinds.size(), 3u);
    const auto& [lastKind, last] = day.at(3);
    EXPECT_EQ(lastKind, MissionType::DailyAllCompeleted);
    auto all = std::dynamic_pointer_cast<EveryDayAllMission>(last);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->Target, 3);
    EXPECT_EQ(all->MissionDetail, "AllMissions");
  }
}

TEST_F(MissionsTest, ATableWithTooFewRowsGivesTheDayWhatItHas) {
  // Rows 2 to 5 have no scores to draw a target from, and row 6 sits at the discarded position 5.
  // That leaves only row 1, so the day holds one mission and the all-missions entry.
  ASSERT_TRUE(game::TbMissionConfigsList::Table()
                  .LoadFromText("Id,Explain,MissionDetail,Scores\n1,Run,D0,\"5\"\n2,Shoes,D1,\n3,Jet,D2,\n4,Pogo,D3,\n"
                                "5,Double,D4,\n6,Wall,D5,\"5\"\n")
                  .ok);
  engine::CaptureLog log;
  const MissionMap day = game::EveryDayMissionSystem::Instance().RandomEveryDayMission();
  ASSERT_EQ(day.size(), 2u);
  EXPECT_EQ(day.at(0).first, MissionType::Run);
  auto all = std::dynamic_pointer_cast<EveryDayAllMission>(day.at(1).second);
  // The target is the number of missions drawn, here 1 and not a fixed 3; otherwise such a short
  // day could never be completed.
  EXPECT_EQ(all->Target, 1);
  EXPECT_FALSE(all->IsCompeleted());
  // The all-missions entry looks at the live mission object, so reaching 5 of 5 completes both
  // without any further call.
  day.at(0).second->AddScore(5);
  EXPECT_TRUE(all->IsCompeleted());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "only 1 mission rows"));
}

TEST_F(MissionsTest, RunStatisticsFeedTheirMissions) {
  PlayerData& record = Start();
  // This replaces the missions Start() put in the record, and has to happen before the run is
  // settled.
  EveryKindToday(record);
  auto& run = GameManager::playGameData;
  run.Reset(1);
  run.AddScore(1234);
  // At a multiplier of 1 each coin is worth 2 points, so 40 coins bring 80 and the point mission
  // ends at 1234 + 80 = 1314.
  for (int i = 0; i < 40; ++i) run.AddGold(1);
  Pick(ItemType::Coin, 40);
  Pick(ItemType::ElasticShoes, 1);
  Pick(ItemType::Pogostick, 2);
  Pick(ItemType::Jetpack, 3);
  Pick(ItemType::DoubleScore, 4);
  Pick(ItemType::Magnet, 5);
  // Every statistic has its own value, so a feed reading the wrong one shows.
  for (int i = 0; i < 8; ++i) run.AddJumpCount();
  for (int i = 0; i < 9; ++i) run.AddRollCount();
  run.AddOnBoardScore(33.7f);
  run.ReviveByKeyNum = 1;
  run.ReviveByAdNum = 2;
  run.BoardReviveNum = 4;
  run.UseBoardNum = 6;
  run.UseRocketNum = 11;
  run.UseMultipleNum = 12;
  // The distance is cut to a whole number, not rounded: 812.9 counts as 812. With no earlier score
  // on this map the result is Top.
  EXPECT_EQ(GameManager::SettleRun(MapType::Normal, 812.9), game::ScoreType::Top);

  struct Feed {
    MissionType kind;
    int progress;
  };
  const Feed feeds[] = {
      {MissionType::Run, 812},
      {MissionType::PickUpElasticShoes, 1},
      {MissionType::PickUpJetpack, 3},
      {MissionType::PickUpPogostick, 2},
      {MissionType::PickUpDoubleScore, 4},
      {MissionType::DodgeWall, 0},
      {MissionType::LifeBack, 1 + 2 + 4},
      {MissionType::Roll, 9},
      {MissionType::Jump, 8},
      {MissionType::PickUpCoin, 40},
      {MissionType::CostCoin, 0},
      {MissionType::GetPoint, 1234 + 80},
      {MissionType::UseBoard, 6},
      {MissionType::UseRocket, 11},
      {MissionType::UsedoubleScore, 12},
      {MissionType::BreakCurrentDayHighScoreRecord, 1},
      {MissionType::CompeletedCurrentDayHighScoreRecord, 1},
  };
  for (const Feed& feed : feeds) EXPECT_EQ(Progress(record, feed.kind), feed.progress) << static_cast<int>(feed.kind);

  // A run that beats only the day's best counts once; gold gains never count as spending.
  record.highScoreData.ReFlushData(1);
  run.Reset(1);
  run.AddScore(500);
  EXPECT_EQ(GameManager::SettleRun(MapType::Normal, 10), game::ScoreType::Daily);
  EXPECT_EQ(Progress(record, MissionType::BreakCurrentDayHighScoreRecord), 1);
  // The first run counted here too as a Top result, so the second makes 2, while the mission above
  // stays at 1 because it needs a new top score.
  EXPECT_EQ(Progress(record, MissionType::CompeletedCurrentDayHighScoreRecord), 2);
  GameManager::ChangeGold(-300, false);
  GameManager::ChangeGold(100, false);
  EXPECT_EQ(Progress(record, MissionType::CostCoin), 300);
}

TEST_F(MissionsTest, ProgressStopsAtTheTargetAcrossRuns) {
  PlayerData& record = Start();
  auto jump = std::make_shared<EveryDayMission>(game::TbMissionConfigsList::List()[8]);
  ASSERT_EQ(jump->Target, 50);
  record.everyDayMissions.clear();
  record.everyDayMissions.Set(MissionType::Jump, jump);
  // Two runs of 30 jumps make 60, and the progress is cut at 50.
  for (int runIndex = 0; runIndex < 2; ++runIndex) {
    GameManager::playGameData.Reset(1);
    for (int i = 0; i < 30; ++i) GameManager::playGameData.AddJumpCount();
    GameManager::SettleRun(MapType::Normal, 1);
  }
  EXPECT_EQ(jump->Current(), 50);
  EXPECT_TRUE(jump->IsCompeleted());
}

TEST_F(MissionsTest, TheAllMissionsEntryCompletesWithTheDay) {
  PlayerData& record = Start();
  auto all = std::dynamic_pointer_cast<EveryDayAllMission>(*record.everyDayMissions.Find(MissionType::DailyAllCompeleted));
  ASSERT_TRUE(all);
  for (int done = 0; done < 3; ++done) {
    EXPECT_EQ(all->Current(), done);
    EXPECT_FALSE(all->IsCompeleted());
    // The drawn missions sit at positions 0 to 2 and the all-missions entry comes after them, so
    // the loop never completes that entry by hand.
    auto& mission = *record.everyDayMissions.at(static_cast<size_t>(done)).second;
    mission.AddScore(mission.Target);
  }
  EXPECT_EQ(all->Current(), 3);
  EXPECT_TRUE(all->IsCompeleted());
  // Collecting a reward must not take the mission out of the completed count.
  record.everyDayMissions.at(0).second->Collection();
  EXPECT_TRUE(all->IsCompeleted());
}

// Whatever the day rolls, runs and spending can complete it, so the day's box is reachable.
TEST_F(MissionsTest, EveryDrawnDayCanBeCompleted) {
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Shared().Seed(seed);
    PlayerData& record = Start();
    // Drawing again after Start() makes sure the day checked is a fresh draw and not missions read
    // back from an earlier seed's save.
    record.everyDayMissions = game::EveryDayMissionSystem::Instance().RandomEveryDayMission();
    auto all = std::dynamic_pointer_cast<EveryDayAllMission>(*record.everyDayMissions.Find(MissionType::DailyAllCompeleted));
    ASSERT_TRUE(all);
    // Ten busy runs, each a new best, and some spending.
    for (int runIndex = 0; runIndex < 10; ++runIndex) {
      // Emptying the scores makes each run a first run and so a Top result. Without this only the
      // first of ten equal runs would move the two record missions.
      record.highScoreData = game::HighScoreData();
      auto& run = GameManager::playGameData;
      run.Reset(1);
      run.AddScore(100000);
      // Over ten runs this adds up to 100 jumps, 100 rolls and 100 pickups of each listed kind,
      // against 30 rockets, 30 multipliers, 10 boards and 10 revivals.
      for (int i = 0; i < 10; ++i) {
        run.AddGold(1);
        run.AddJumpCount();
        run.AddRollCount();
        for (int kind = 1; kind < game::PlayGameData::kItemKinds; ++kind) run.OnGetItem(static_cast<ItemType>(kind));
      }
      run.AddOnBoardScore(1000.0f);
      run.UseMultipleNum = 3;
      run.UseRocketNum = 3;
      run.UseBoardNum = 1;
      run.BoardReviveNum = 1;
      GameManager::SettleRun(MapType::Normal, 100000.0);
    }
    // Runs only gain gold, so the spending mission needs a separate loss.
    GameManager::ChangeGold(-100, false);
    EXPECT_TRUE(all->IsCompeleted());
  }
}

}  // namespace
