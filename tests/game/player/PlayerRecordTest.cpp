/*
 * Saves player records, reads them back, and checks how damaged, partial or missing saves are
 * handled. Tests write a save as text or copy a fixture, then load it with Start() or
 * InitPlayerData, which return the record or tell whether a new player was made. The current
 * record is the shared GameManager::playerData, and SaveRecord writes that one. Unreadable files
 * are set aside and lead to a new player, while readable ones with bad values are repaired and
 * kept.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/config/ConfigTables.h"
#include "game/player/GameManager.h"
#include "tests/game/player/PlayerTestWorld.h"
#include "tests/support/ConfigTableFixtures.h"

namespace {

using game::AchievementType;
using game::EveryDayAllMission;
using game::Json;
using game::MapType;
using game::MissionType;
using game::PlayerData;
using game::RecordManager;
namespace GameManager = game::GameManager;
using playertest::FixturePath;
using playertest::PlayerWorld;

class PlayerRecordTest : public PlayerWorld {
 protected:
  // A record with something in every part: a new player who played, bought and claimed.
  PlayerData& PlayedRecord() {
    PlayerData& record = Start();
    record.Token = 12;
    record.JetpackLv = 2;
    record.MagnetLv = 1;
    GameManager::GetBoardSkin(game::TbBoardSkinList::GetData(102));
    // The run takes its multiplier from the record, and Reset clears the counters, so it has to
    // come before points and coins are added.
    GameManager::playGameData.Reset(record.ScoreMultiple());
    GameManager::playGameData.AddScore(2500);
    GameManager::playGameData.AddGold(40);
    GameManager::playGameData.AddJumpCount();
    // Sewer is played before Normal gets its score. The map keeps insertion order, so this decides
    // the order of the two entries in the file.
    GameManager::SettleRun(MapType::Sewer, 812.6);
    record.highScoreData.UpdateHighScore(3000, MapType::Normal);
    record.highScoreData.UpdateRewardFlag(MapType::Normal, 1);
    // The fraction of a second and the offset give the written time more to preserve than a plain
    // date would.
    record.lastSignInTime = *game::DateTime::Parse("2026-03-13T09:30:15.25+01:00");
    record.shopData.AdCount = 3;
    return record;
  }

  // Keys come back in file order, so comparing the lists checks the order of members as well as
  // their names. This relies on a Json type that keeps insertion order instead of sorting.
  static std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
  }
};

TEST_F(PlayerRecordTest, AFullRecordIsWrittenInTheFileFormAndReadBackWhole) {
  PlayedRecord();
  ASSERT_TRUE(RecordManager::SaveRecord());
  const std::string written = SaveText();
  // The comparison is byte for byte, so the clock and the mission draw have to be the same on each
  // run. Any change to member order, number format or indentation shows up here.
  EXPECT_EQ(written, *engine::ReadWholeFile(FixturePath("full_record.data")));

  const Json json = Json::parse(written);
  // ScoreMultiple and TopScore stand at the end, after the stored members.
  EXPECT_EQ(Keys(json), (std::vector<std::string>{
                            "Gold", "Key", "Token", "SkateBoard", "Multiple", "Rocket", "JetpackLv", "SuperSneakersLv",
                            "MagnetLv", "DoubleScoreLv", "selectedSkin", "selectedBoard", "skins", "boards", "PlayCount",
                            "lastPlayTime", "lastResetTime", "DHS_RewardsTakeFlags", "dailyTotalGold",
                            "DTG_RewardsTakeFlags", "DailyAdRewardsCount", "signInDay", "ChampionWeek", "lastSignInTime",
                            "UseLuckyChance", "DailyLuckyTimes", "expData", "shopData", "highScoreData", "achievements",
                            "everyDayMissions", "ScoreMultiple", "TopScore"}));
  EXPECT_EQ(Keys(json["expData"]), (std::vector<std::string>{"CurrentLv", "CurrentExp", "TargetExp", "SaveExp", "Exp1Data",
                                                             "KeyData", "LvRewardKeyCount", "MaxLv", "IsFullLevel"}));
  EXPECT_EQ(Keys(json["highScoreData"]), (std::vector<std::string>{"HighScoreDic", "CurrentDayLv"}));
  EXPECT_EQ(Keys(json["highScoreData"]["HighScoreDic"]), (std::vector<std::string>{"Sewer", "Normal"}));
  EXPECT_EQ(Keys(json["achievements"]["OneWay"]),
            (std::vector<std::string>{"AchievementType", "CurrentLevel", "CurrentScore", "TargetScores", "AchievementName",
                                      "AchievementDetail", "TargetScore", "IsCompeleted"}));
  const Json& missions = json["everyDayMissions"];
  ASSERT_EQ(missions.size(), 4u);
  // A plain mission carries no type tag. The all-missions entry does, and it also writes
  // IsCollected before _Current, so the two kinds need separate lists.
  EXPECT_EQ(Keys(missions.begin().value()), (std::vector<std::string>{"Mission", "MissionName", "MissionDetail", "Exp",
                                                                      "Target", "_Current", "IsCollected", "IsCompeleted"}));
  EXPECT_EQ(Keys(missions["DailyAllCompeleted"]),
            (std::vector<std::string>{"$type", "Mission", "MissionName", "MissionDetail", "Exp", "Target", "IsCollected",
                                      "_Current", "IsCompeleted"}));
  EXPECT_EQ(missions["DailyAllCompeleted"]["$type"], "Game.Data.EveryDayAllMission, lanerun");
  // The file has to start directly with the JSON text, without a UTF-8 byte order mark.
  EXPECT_EQ(written.find("\xEF\xBB\xBF"), std::string::npos);

  // Read back and written again, nothing changes.
  GameManager::playerData.reset();
  ASSERT_TRUE(GameManager::LoadPlayerData());
  ASSERT_TRUE(RecordManager::SaveRecord());
  // Saving also stamps lastPlayTime, so the texts can only match while the test clock stands still
  // between the two saves.
  EXPECT_EQ(SaveText(), written);
}

TEST_F(PlayerRecordTest, TheAllMissionsEntryIsReadBackAsOneAndCountsTheDay) {
  PlayerData& record = PlayedRecord();
  auto& first = *record.everyDayMissions.at(0).second;
  first.AddScore(first.Target);
  int complete = 0;
  // The run in PlayedRecord may already have completed other missions, so the number is counted
  // instead of assumed to be 1. It has to be taken before the reset below, which ends the life of
  // the record these references point into.
  for (size_t i = 0; i < 3; ++i) complete += record.everyDayMissions.at(i).second->IsCompeleted() ? 1 : 0;
  ASSERT_TRUE(RecordManager::SaveRecord());
  GameManager::playerData.reset();
  PlayerData& loaded = Start();

  auto all = std::dynamic_pointer_cast<EveryDayAllMission>(*loaded.everyDayMissions.Find(MissionType::DailyAllCompeleted));
  ASSERT_TRUE(all);
  EXPECT_EQ(all->Target, 3);
  // Progress is worked out again from the missions read back, so it matches only if the entry was
  // linked to the loaded day.
  EXPECT_EQ(all->Current(), complete);
  EXPECT_GE(complete, 1);
  EXPECT_EQ(loaded.everyDayMissions.at(3).first, MissionType::DailyAllCompeleted);
}

TEST_F(PlayerRecordTest, AnUntaggedAllMissionsEntryIsRebuiltKeepingItsCollection) {
  PlayedRecord();
  ASSERT_TRUE(RecordManager::SaveRecord());
  Json json = Json::parse(SaveText());
  // Without its tag the entry reads as a plain mission, which cannot count the others. Loading has
  // to replace it with an EveryDayAllMission, link it to the three missions and carry the
  // collected mark over; losing the mark would let the day's reward be taken twice.
  json["everyDayMissions"]["DailyAllCompeleted"].erase("$type");
  json["everyDayMissions"]["DailyAllCompeleted"]["IsCollected"] = true;
  WriteSave(json.dump(2));
  engine::CaptureLog log;
  PlayerData& loaded = Start();

  auto all = std::dynamic_pointer_cast<EveryDayAllMission>(*loaded.everyDayMissions.Find(MissionType::DailyAllCompeleted));
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->IsCollected);
  EXPECT_EQ(all->EveryDayMissions().size(), 3u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "all-missions entry"));
}

TEST_F(PlayerRecordTest, TheDaysRewardScaleIsReadBack) {
  PlayerData& record = PlayedRecord();
  record.highScoreData.ReFlushData(7);
  ASSERT_TRUE(RecordManager::SaveRecord());
  EXPECT_EQ(Start().highScoreData.CurrentDayLv(), 7);
}

// Files that cannot be read are kept aside, byte for byte, and a new player starts.
TEST_F(PlayerRecordTest, AnUnreadableSaveIsMovedAsideAndANewPlayerStarts) {
  struct Case {
    const char* fixture;
    const char* reason;
  };
  // Each reason is a part of the expected log line, so a file refused for a different cause fails
  // the test. The gold value 3000000000 is above 2147483647, the largest 32-bit signed integer,
  // and has to be refused instead of wrapping to a negative amount.
  const Case cases[] = {
      {"cut.data", "parse error"},
      {"corrupt_enum.data", "'FlyHigh' is not a known name"},
      {"foreign_tag.data", "is not allowed here"},
      {"wrong_kind.data", "expected an integer"},
      {"gold_overflow.data", "3000000000 is out of range"},
      {"huge_float.data", "is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    // Files set aside by earlier cases are removed so that exactly one remains to be found below.
    for (const auto& old : SetAside()) std::filesystem::remove(old);
    UseFixture(c.fixture);
    // The text is read before loading, because the load moves the file away from this path.
    const std::string original = SaveText();
    engine::CaptureLog log;
    GameManager::playerData.reset();
    // True means a new player was made, even though a file was there.
    EXPECT_TRUE(GameManager::InitPlayerData(config));

    const PlayerData& record = *GameManager::playerData;
    EXPECT_EQ(record.Gold, 1000);
    EXPECT_EQ(record.skins, std::vector<int>{2201});
    // Nothing is written for the new player yet, so the save path stays empty until the first
    // explicit save.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*engine::ReadWholeFile(aside.front()), original);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason));
    // The log has to name the new location, or nobody could find the kept file.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, aside.front().string()));

    // The first save of the new player leaves the old file where it went.
    ASSERT_TRUE(RecordManager::SaveRecord());
    EXPECT_EQ(*engine::ReadWholeFile(aside.front()), original);
  }
}

TEST_F(PlayerRecordTest, ARecordWithBrokenValuesKeepsWhatItHasAndRepairsTheRest) {
  UseFixture("empty_skins.data");
  engine::CaptureLog log;
  // False means the record was kept: damaged values inside readable JSON do not cost the player
  // their progress.
  EXPECT_FALSE(GameManager::InitPlayerData(config));
  const PlayerData& record = *GameManager::playerData;

  EXPECT_EQ(record.Gold, 4321);
  EXPECT_EQ(record.Key, 17);
  // An empty list gets the base skin 2201, and the selection then has something valid to point at.
  // Boards do the same with 101.
  EXPECT_EQ(record.skins, std::vector<int>{2201});
  EXPECT_EQ(record.boards, std::vector<int>{101});
  EXPECT_EQ(record.selectedSkin, 2201);
  EXPECT_EQ(record.selectedBoard, 101);
  EXPECT_EQ(record.expData.CurrentLv, 1);
  // The target follows the repaired level: level 0 becomes 1, and level 1 needs 100.
  EXPECT_EQ(record.expData.TargetExp, 100);
  // The stored 9 is cut to the highest level, 6, instead of being reset.
  EXPECT_EQ(record.MagnetLv, 6);
  EXPECT_EQ(record.signInDay, 15);
  EXPECT_EQ(record.achievements.Find(AchievementType::OneWay)->CurrentLevel, 4);
  // 1024 is also where the doubling price of paid plays stops. The top score beside it is left as
  // it was.
  EXPECT_EQ(record.highScoreData.HighScoreDic.Find(MapType::Sewer)->keyNeed, 1024);
  EXPECT_EQ(record.highScoreData.HighScoreDic.Find(MapType::Sewer)->TopScoreData, 5555);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no character skin owned"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "level 0 is outside"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MagnetLv 9 is outside"));
  // The repairs are saved at once.
  EXPECT_EQ(Json::parse(SaveText())["skins"], Json::array({2201}));
}

TEST_F(PlayerRecordTest, TheSelectionMovesOffHiddenAndUnknownSkinsWithoutTakingThemAway) {
  struct Case {
    int selectedSkin;
    int selectedBoard;
    std::vector<int> skins;
    std::vector<int> boards;
    int expectSkin;
    int expectBoard;
    std::vector<int> expectSkins;
    std::vector<int> expectBoards;
  };
  // Skins and boards fall back differently. In the first case the selection goes to the base skin
  // 2201, which is appended to the owned list, although 2301 is owned too. In the last case it
  // goes to 102, an owned board that has a row, and 101 is not added. Entries that cannot be
  // selected stay owned in each case.
  const Case cases[] = {
      {2901, 101, {2901, 2301}, {101}, 2201, 101, {2901, 2301, 2201}, {101}},    // hidden
      {7777, 101, {7777}, {101}, 2201, 101, {7777, 2201}, {101}},                // no row
      {2301, 102, {2201}, {101, 102}, 2201, 102, {2201}, {101, 102}},            // not owned
      {2201, 888, {2201}, {888, 102}, 2201, 102, {2201}, {888, 102}},            // board without a row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selectedSkin);
    // Only these four members are written; the rest of the record takes its defaults on loading.
    Json json = {{"selectedSkin", c.selectedSkin}, {"selectedBoard", c.selectedBoard}, {"skins", c.skins}, {"boards", c.boards}};
    WriteSave(json.dump());
    const PlayerData& record = Start();
    EXPECT_EQ(record.selectedSkin, c.expectSkin);
    EXPECT_EQ(record.selectedBoard, c.expectBoard);
    EXPECT_EQ(record.skins, c.expectSkins);
    EXPECT_EQ(record.boards, c.expectBoards);
  }
}

// The check may run before start-up loads the tables: it reads them then, never moving a valid selection.
TEST_F(PlayerRecordTest, AValidSelectionStaysWhenTheSkinTablesWereNotLoadedYet) {
  game::TbCharacterSkinList::Table().Unload();
  game::TbBoardSkinList::Table().Unload();
  // Both selections differ from the base skin and board, so a fallback caused by empty tables
  // would be visible.
  WriteSave(R"({"selectedSkin": 2202, "selectedBoard": 102, "skins": [2201, 2202], "boards": [101, 102]})");
  engine::CaptureLog log;
  const PlayerData& record = Start();
  EXPECT_EQ(record.selectedSkin, 2202);
  EXPECT_EQ(record.selectedBoard, 102);
  EXPECT_EQ(record.skins, (std::vector<int>{2201, 2202}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerRecordTest, NoSaveMeansANewPlayerAndNothingWritten) {
  // No save counts as a new player, with starting amounts, achievements and missions filled in,
  // but the file only appears with the first save.
  EXPECT_TRUE(GameManager::InitPlayerData(config));
  const PlayerData& record = *GameManager::playerData;
  EXPECT_EQ(record.Gold, 1000);
  EXPECT_EQ(record.Key, 100);
  EXPECT_EQ(record.SkateBoard, 99);
  EXPECT_EQ(record.Token, 0);
  EXPECT_EQ(record.selectedSkin, 2201);
  EXPECT_EQ(record.achievements.size(), 17u);
  EXPECT_EQ(record.everyDayMissions.size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(PlayerRecordTest, AnEmptyOrNullSaveStartsANewPlayerQuietly) {
  // An empty file, blank text and a JSON null all count as having no save, so they must not be
  // reported as damage.
  for (const char* text : {"", "  \n", "null"}) {
    SCOPED_TRACE(text);
    WriteSave(text);
    engine::CaptureLog log;
    GameManager::playerData.reset();
    EXPECT_TRUE(GameManager::InitPlayerData(config));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

TEST_F(PlayerRecordTest, AnEmptyObjectGetsTheBaseSkinAndBoard) {
  // An empty object is an existing record, unlike an empty file. Gold therefore stays 0 instead of
  // the 1000 a new player gets, and only what the game cannot do without is added, including the
  // 17 achievements.
  WriteSave("{}");
  const PlayerData& record = Start();
  EXPECT_EQ(record.Gold, 0);
  EXPECT_EQ(record.skins, std::vector<int>{2201});
  EXPECT_EQ(record.selectedSkin, 2201);
  EXPECT_EQ(record.boards, std::vector<int>{101});
  EXPECT_EQ(record.selectedBoard, 101);
  EXPECT_EQ(record.achievements.size(), 17u);
}

TEST_F(PlayerRecordTest, AFailedSaveKeepsTheRecordAndTheNextSaveTriesAgain) {
  PlayerData& record = Start();
  std::filesystem::create_directories(SaveFile());  // nothing can be renamed over a folder
  record.Gold = 777;
  // Moving the clock makes the new play time distinguishable from the one set by Start().
  SetNow(2026, 3, 14, 18, 30);
  {
    // The capture ends with this block, so its count of one error covers only the failed save.
    engine::CaptureLog log;
    EXPECT_FALSE(RecordManager::SaveRecord());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }
  EXPECT_EQ(record.Gold, 777);
  // The play time is stamped even when writing fails. The record in memory stays ahead of the file
  // until a later save succeeds.
  EXPECT_EQ(record.lastPlayTime.ToString(), "2026-03-14T18:30:00+01:00");

  std::filesystem::remove_all(SaveFile());
  EXPECT_TRUE(RecordManager::SaveRecord());
  EXPECT_EQ(Json::parse(SaveText())["Gold"], 777);
}

TEST_F(PlayerRecordTest, SavingWithoutARecordFailsWithALogLine) {
  engine::CaptureLog log;
  // No Start() has run here, so there is no record to write and the call has to fail instead of
  // following a null pointer.
  EXPECT_FALSE(RecordManager::SaveRecord());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no player record"));
}

TEST_F(PlayerRecordTest, AchievementsReadFromAFileKeepTheirOwnEntries) {
  WriteSave(R"({"skins":[2201],"boards":[101],"achievements":{"OneWay":{"AchievementType":1,"CurrentScore":9,"TargetScores":[10]}}})");
  const PlayerData& record = Start();
  // An achievement list that is present is taken as it is. The full set of 17 is filled in only
  // when there is none, as for the empty object above.
  ASSERT_EQ(record.achievements.size(), 1u);
  EXPECT_EQ(record.achievements.Find(AchievementType::OneWay)->CurrentScore, 9);
}

}  // namespace

namespace {

// The shipped tables give a new player who needs no repair, and whose save reads back cleanly.
TEST_F(PlayerRecordTest, ANewPlayerFromTheShippedTablesIsClean) {
  // The fixture's small tables have to go first, so that LoadAllData brings in the shipped ones.
  test::UnloadConfigTables();
  ASSERT_TRUE(game::DatasLoader::LoadAllData().ok);
  engine::CaptureLog log;
  EXPECT_TRUE(GameManager::InitPlayerData(config));
  ASSERT_TRUE(RecordManager::SaveRecord());
  // The second call finds the save just written and returns false. Since the log must hold no
  // warnings after both calls, neither the new player nor the one read back needed a repair.
  EXPECT_FALSE(GameManager::InitPlayerData(config));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  const PlayerData& record = *GameManager::playerData;
  // The expected number comes from the table, so adding achievements to the shipped data does not
  // break the test.
  EXPECT_EQ(record.achievements.size(), game::TbAchievementConfigsList::List().size());
  EXPECT_EQ(record.everyDayMissions.size(), 4u);
  EXPECT_EQ(record.expData.TargetExp, game::TbExpConfigsList::List().front().NeedExp);
}

}  // namespace
