/*
 * Gives each player-record test a world of its own and takes it apart afterwards. SetUp points the
 * data folder, clock, random source and hooks at the test, then parses the texts below into the
 * config tables; Start creates the player and so has to follow it. These are process-wide
 * settings, and the clock and hooks refer to members of the fixture, so TearDown has to detach
 * them. The save helpers work on one file in the temporary folder, which lets a test write a save,
 * start, and read back the result.
 */
#include "tests/game/player/PlayerTestWorld.h"

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "game/config/ConfigTables.h"

namespace playertest {
namespace {

// Central European time, with its summer time, so midnight and DST are both exercised.
constexpr const char* kTimeZone = "CET-1CEST,M3.5.0,M10.5.0/3";

constexpr const char* kExp = "Id,NeedExp,KeyCount\n1,100,1\n2,200,2\n3,300,3\n";

// The skin and board ids match the rows of kSkins and kBoards, and the reward tables below name
// their items by these ids, so a renumbered row has to change in those places too.
constexpr const char* kItems =
    "Id,Class,Icon,Model,Name\n"
    "1,1,Icon_1,Prop_Gold,Gold\n"
    "2,1,Icon_2,Prop_Key,Key\n"
    "3,1,Icon_3,Prop_Token,Token\n"
    "5,3,Icon_5,Prop_Box5,NormalBox\n"
    "6,3,Icon_6,Prop_Box6,SecretBox\n"
    "7,3,Icon_7,Prop_Box7,SuperSecretBox\n"
    "11,2,Icon_11,Prop_Board,Hoverboard\n"
    "12,2,Icon_12,Prop_Multiple,Multiplier\n"
    "13,2,Icon_13,Prop_Rocket,Rocket\n"
    "101,5,Icon_101,Board_101,Basic board\n"
    "102,5,Icon_102,Board_102,Star board\n"
    "103,5,Icon_103,Board_103,Speed board\n"
    "2201,4,Icon_2201,Hero_2201,Jake\n"
    "2212,4,Icon_2212,Hero_2212,Jake gold\n"
    "2301,4,Icon_2301,Hero_2301,Tricky\n"
    "2401,4,Icon_2401,Hero_2401,Fresh\n"
    "2501,4,Icon_2501,Hero_2501,Yutani\n"
    "2901,4,Icon_2901,Hero_2901,Hidden\n"
    "301,6,Icon_301,Medal_Champion,Champion medal\n"
    "302,6,Icon_302,Medal_Diamond,Diamond medal\n";

// 2212 costs gold and adds 2 to the score multiple; 2301 keys; 2401 tokens; 2501 is not for sale; 2901 is hidden.
constexpr const char* kSkins =
    "Id,characterId,Name,Prefab,ShowPrefab,GetMode,IntVal,OrderIndex,SkillIdList\n"
    "2201,22,Jake,Hero_2201,Show_2201,0,0,0,\n"
    "2212,22,Jake gold,Hero_2212,Show_2212,0,5000,1,\"5\"\n"
    "2301,23,Tricky,Hero_2301,Show_2301,1,50,2,\n"
    "2401,24,Fresh,Hero_2401,Show_2401,2,10,3,\n"
    "2501,25,Yutani,Hero_2501,Show_2501,3,10,4,\n"
    "2901,29,Hidden,Hero_2901,Show_2901,0,0,-1,\n";

// Row 5 is the skill that skin 2212 lists, and its SkillNum is the 2 that the skin adds.
constexpr const char* kSkills = "Id,SkillNum,SkillType\n5,2,5\n";

// 102 adds 3 to the score multiple.
constexpr const char* kBoards =
    "Id,Name,Prefab,GetMode,IntVal,SkillId,SkillVal,OrderIndex\n"
    "101,Basic board,Board_101,0,0,0,0,0\n"
    "102,Star board,Board_102,0,1000,5,3,1\n"
    "103,Speed board,Board_103,1,20,4,1.5,2\n";

// The scores are quoted because they hold commas themselves. Row 2 has five steps, row 8 two and
// the others four, so list lengths differ between achievements.
std::string Achievements() {
  std::string text = "Id,AchievementNameKey,AchievementDetailKey,Scores\n";
  for (int id = 1; id <= 17; ++id) {
    const char* scores = id == 2 ? "1,2,3,4,5" : id == 8 ? "100,200" : "10,20,30,40";
    text += std::to_string(id) + ",Ach_" + std::to_string(id) + ",AchDetail_" + std::to_string(id) + ",\"" + scores + "\"\n";
  }
  return text;
}

// Ids count from 1 but the texts count from 0: position 8 becomes id 9, "Mission 8", the one row
// with a single score.
std::string Missions() {
  std::string text = "Id,Explain,MissionDetail,Scores\n";
  for (int position = 0; position < 17; ++position) {
    const char* scores = position == 8 ? "50" : "5,10";
    text += std::to_string(position + 1) + ",Mission " + std::to_string(position) + ",MissionDetail_" +
            std::to_string(position) + ",\"" + scores + "\"\n";
  }
  return text;
}

// Ids run on across the types, seven levels to each. Type 2 at level 3 gets id 11, a KeepTime of
// 16 and a price of 2000; level 6 is the last, so its price is 0.
std::string Upgrades() {
  std::string text = "Id,Type,Level,KeepTime,UpgradeGold\n";
  int id = 1;
  for (int type = 1; type <= 4; ++type)
    for (int level = 0; level <= 6; ++level)
      text += std::to_string(id++) + "," + std::to_string(type) + "," + std::to_string(level) + "," +
              std::to_string(10 + 2 * level) + "," + std::to_string(level == 6 ? 0 : 500 * (level + 1)) + "\n";
  return text;
}

// The chances of boxes 5 and 7 add up to 1, those of box 6 only to 0.9, which leaves a tenth that
// no row claims.
constexpr const char* kBoxes =
    "Id,boxType,itemId,chance,AmountList\n"
    "1,5,1,0.5,\"100,200,300\"\n"
    "2,5,2,0.3,\"5\"\n"
    "3,5,11,0.2,\"1\"\n"
    "4,6,2212,0.5,\"1\"\n"
    "5,6,102,0.3,\"1\"\n"
    "6,6,1,0.1,\"1000\"\n"
    "7,7,2301,0.6,\"1\"\n"
    "8,7,3,0.4,\"10,20\"\n";

// Each amount equals its row id, so the amount won tells which row was drawn. The chances add up
// to 0.95.
constexpr const char* kWheel =
    "Id,itemId,amount,chance\n"
    "1,1,1,0.3\n"
    "2,2,2,0.3\n"
    "3,11,3,0.2\n"
    "4,1,4,0.1\n"
    "5,3,5,0.05\n";

// Item 999 has no row in kItems, so the third day names an unknown item.
constexpr const char* kSignIn = "Id,ItemId,Amount,Image,PrefabPath\n1,1,100,Sign_1,Prop_Gold\n2,2212,1,Sign_2,Hero_2212\n3,999,1,Sign_3,Prop_None\n";

constexpr const char* kChampion =
    "Id,Name,Rankpercentage,RewardItemId,SelfItemId,Amount\n"
    "1,Champion,0.01,2,301,50\n"
    "2,Diamond,0.05,1,302,5000\n";

// A failed assertion returns from this helper only: SetUp goes on with the next table, and the
// message names the one that failed.
template <class List>
void Load(const std::string& text) {
  ASSERT_TRUE(List::Table().LoadFromText(text).ok) << List::Record::kName;
}

}  // namespace

// Matches at the start of a call only: "Board:" does not count "RevealBoard:...", but "Reveal"
// counts both kinds of reveal. An empty prefix counts every call.
int RecordingHooks::Count(const std::string& prefix) const {
  int n = 0;
  for (const std::string& call : calls)
    if (call.rfind(prefix, 0) == 0) ++n;
  return n;
}

// Answers at once, as if the screen had already closed, so the code under test carries on within
// the same call. The data is stored first and is there for the callback to see.
void RecordingHooks::ShowChangeExp(const game::LvUpData& data, std::function<void()> callBack) {
  calls.push_back("ChangeExp");
  lastExp = data;
  if (callBack) callBack();
}

// Unlike ShowChangeExp, this holds the callback back: the test runs it from pendingHides when the
// screen should close.
void RecordingHooks::ShowGetProp(const std::string& propName, const std::string& caption, std::function<void()> afterHide) {
  calls.push_back("Prop:" + propName + "|" + caption);
  if (afterHide) pendingHides.push_back(std::move(afterHide));
}

fs::path FixturePath(const std::string& name) { return fs::path(__FILE__).parent_path() / "fixtures" / name; }

void PlayerWorld::SetUp() {
  // Local times are converted from here on, so the zone has to be in force before the first
  // SetNow.
  setenv("TZ", kTimeZone, 1);
  tzset();
  previousFolder = engine::DataFolder();
  // The process id and test name keep tests running in parallel out of each other's folders.
  dir = fs::temp_directory_path() / ("player-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  engine::SetDataFolder(dir);
  SetNow(2026, 3, 14, 12, 0, 0);
  // The source reads the member at each call, so a later SetNow takes effect at once, also for a
  // player already started.
  game::DateTime::SetNowSource([this] { return now; });
  engine::Random::Shared().Seed(7);
  game::EconomyHooks::Set(&hooks);

  Load<game::TbExpConfigsList>(kExp);
  Load<game::TbItemList>(kItems);
  Load<game::TbCharacterSkinList>(kSkins);
  Load<game::TbCharacterSkillConfigsList>(kSkills);
  Load<game::TbBoardSkinList>(kBoards);
  Load<game::TbAchievementConfigsList>(Achievements());
  Load<game::TbMissionConfigsList>(Missions());
  Load<game::TbUpgradeItemList>(Upgrades());
  Load<game::TbBoxRewardsConfigsList>(kBoxes);
  Load<game::TbLuckyWheelConfigsList>(kWheel);
  Load<game::TbSignInRewardList>(kSignIn);
  Load<game::TbTopRunChamionConfigsList>(kChampion);
}

void PlayerWorld::TearDown() {
  game::GameManager::playerData.reset();
  game::GameManager::playGameData = game::PlayGameData();
  game::GameManager::onGoldChange.Clear();
  game::GameManager::onKeyChange.Clear();
  game::GameManager::onTokenChange.Clear();
  game::GameManager::onBoardNumChange.Clear();
  game::RecordManager::NowRecord.reset();
  game::EconomyHooks::Set(nullptr);
  game::DateTime::SetNowSource(nullptr);
  engine::SetDataFolder(previousFolder);
  fs::remove_all(dir);
}

void PlayerWorld::SetNow(int year, int month, int day, int hour, int minute, int second) {
  now = game::DateTime::Local(year, month, day, hour, minute, second);
}

// A second call drops the current player and loads again from the save, which is how a test plays
// a restart. References from an earlier call are dead after that.
game::PlayerData& PlayerWorld::Start() {
  game::GameManager::playerData.reset();
  game::GameManager::InitPlayerData(config);
  return *game::GameManager::playerData;
}

std::string PlayerWorld::SaveText() const { return engine::ReadWholeFile(SaveFile()).value_or(""); }

void PlayerWorld::WriteSave(const std::string& text) const { ASSERT_TRUE(engine::WriteWholeFile(SaveFile(), text)); }

void PlayerWorld::UseFixture(const std::string& name) const {
  auto bytes = engine::ReadWholeFile(FixturePath(name));
  ASSERT_TRUE(bytes) << name;
  WriteSave(*bytes);
}

// The trailing dot leaves out the save itself, "record.data". The order of the results is whatever
// the file system gives.
std::vector<fs::path> PlayerWorld::SetAside() const {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind("record.data.", 0) == 0) found.push_back(entry.path());
  return found;
}

}  // namespace playertest
