/*
 * Builds the world the run tests stand in and fakes the track, HUD and dialogs behind the run
 * hooks. SetUp moves the engine to an empty temporary folder, loads the tables from text written
 * here, installs the hooks with a pool of four bars and creates the player data last. Hook calls
 * are noted as strings in one list in call order, while callbacks are parked in fields until a
 * test fires them. TearDown shuts the engine down before it clears the game state, the hooks and
 * the folder.
 */
#include "tests/game/run/RunTestWorld.h"

#include <unistd.h>

#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "game/config/ConfigTables.h"
#include "game/player/RecordManager.h"
#include "tests/support/ConfigTableFixtures.h"

namespace runtest {
namespace {

// Upgrade rows: level n keeps 10 + 2n s; the magnet's level 3 row is 12 s with a 3 s skin skill below.
std::string Upgrades() {
  std::string text = "Id,Type,Level,KeepTime,UpgradeGold\n";
  // Ids run from 1 to 16 over the types and then the levels, so type 2 at level 1 is row 6 and
  // keeps 12 s.
  int id = 1;
  for (int type = 1; type <= 4; ++type)
    for (int level = 0; level <= 3; ++level)
      text += std::to_string(id++) + "," + std::to_string(type) + "," + std::to_string(level) + "," +
              std::to_string(type == 3 && level == 3 ? 12 : 10 + 2 * level) + ",100\n";
  return text;
}

// 2201 has no skills; 2212 adds 3 s to the magnet (skill 31) and 6 s to the jetpack (skill 41);
// 2301 has an elastic-shoes skill of 4 s (type 2) whose number equals the jetpack's power-up number 5 elsewhere.
constexpr const char* kSkins =
    "Id,characterId,Name,Prefab,ShowPrefab,GetMode,IntVal,OrderIndex,SkillIdList\n"
    "2201,22,Jake,Hero_2201,Show_2201,0,0,0,\n"
    "2212,22,Jake gold,Hero_2212,Show_2212,0,5000,1,\"31,41\"\n"
    "2301,23,Tricky,Hero_2301,Show_2301,1,50,2,\"21\"\n";
// The number stands before the type: row 41 means 6 s for type 4.
constexpr const char* kSkills = "Id,SkillNum,SkillType\n31,3,3\n41,6,4\n21,4,2\n";
constexpr const char* kBoards =
    "Id,Name,Prefab,GetMode,IntVal,SkillId,SkillVal,OrderIndex\n"
    "101,Basic board,Board_101,0,0,0,0,0\n"
    "103,Speed board,Board_103,1,20,4,1.5,2\n";
constexpr const char* kExp = "Id,NeedExp,KeyCount\n1,100,1\n2,200,2\n3,300,3\n4,400,4\n";

std::string Achievements() {
  // The scores are quoted so that the comma between them stays inside one field.
  std::string text = "Id,AchievementNameKey,AchievementDetailKey,Scores\n";
  for (int id = 1; id <= 17; ++id)
    text += std::to_string(id) + ",Ach_" + std::to_string(id) + ",AchDetail_" + std::to_string(id) + ",\"100000,200000\"\n";
  return text;
}

std::string Missions() {
  // Ids count from 1 but the texts count from 0, so row 1 is "Mission 0".
  std::string text = "Id,Explain,MissionDetail,Scores\n";
  for (int position = 0; position < 17; ++position)
    text += std::to_string(position + 1) + ",Mission " + std::to_string(position) + ",MissionDetail_" +
            std::to_string(position) + ",\"100000\"\n";
  return text;
}

// A failed assertion leaves only this helper, so SetUp goes on to the next table.
template <class List>
void Load(const std::string& text) {
  ASSERT_TRUE(List::Table().LoadFromText(text).ok) << List::Record::kName;
}

}  // namespace

void FakeBar::End() {
  if (!showing()) return;
  const game::BuffType ended = type;
  // The bar is freed and its callback taken out before the call, so a callback that adds a timer
  // can get this same bar without its new callback being lost.
  type = game::BuffType::None;
  if (auto callback = std::exchange(onFinish, nullptr)) callback(ended);
}

// Matches at the start of an entry only: "CountDown" also counts "CountDownStopped", and an empty
// prefix counts everything.
int RecordingRunHooks::Count(const std::string& prefix) const {
  int n = 0;
  for (const std::string& call : calls)
    if (call.rfind(prefix, 0) == 0) ++n;
  return n;
}

FakeBar* RecordingRunHooks::Showing(game::BuffType type) const {
  for (FakeBar* bar : bars)
    if (bar->type == type) return bar;
  return nullptr;
}

// Runs the callback before returning, so no frame passes between the request and its end.
void RecordingRunHooks::TrackDoBack(std::function<void()> callback) {
  calls.push_back("TrackDoBack");
  if (callback) callback();
}

void RecordingRunHooks::MakeJetpackCoins(float keepTime, bool fromRocket) {
  calls.push_back("JetpackCoins:" + std::to_string(static_cast<int>(keepTime)));
}

void RecordingRunHooks::ShowSceneChange(float seconds) {
  // Throws before recording, so a broken fade leaves no "SceneChange" entry.
  if (fadeThrows) throw std::runtime_error("the fade screen is broken");
  calls.push_back("SceneChange");
}

void RecordingRunHooks::ShowCountDown(std::function<void()> onEnd) {
  calls.push_back("CountDown");
  countdown = std::move(onEnd);
}

// Drops the pending callback without calling it, and notes a stop only if one was pending.
void RecordingRunHooks::HideCountDown() {
  if (countdown) calls.push_back("CountDownStopped");
  countdown = nullptr;
}

void RecordingRunHooks::FinishCountdown() {
  ASSERT_TRUE(countdown) << "no countdown runs";
  // The field is emptied before the call, so the callback may start another countdown.
  std::exchange(countdown, nullptr)();
}

// A bar already showing this type is restarted and its old callback replaced without being called;
// otherwise the first free bar is taken. The result is null when no bar is free or the pool is
// empty. The count and cdTime of an earlier use stay on the bar.
engine::Component* RecordingRunHooks::AddBuffTimer(game::BuffType type, float seconds,
                                                   std::function<void(game::BuffType)> onFinish) {
  FakeBar* bar = Showing(type);
  if (!bar)
    for (FakeBar* free : bars)
      if (!free->showing()) {
        bar = free;
        break;
      }
  if (!bar) return nullptr;
  bar->type = type;
  bar->seconds = seconds;
  bar->onFinish = std::move(onFinish);
  calls.push_back("Bar:" + std::to_string(static_cast<int>(type)));
  return bar;
}

// Nothing here counts the seconds down. The casts are unchecked, so the bar must be a FakeBar from
// the pool.
float RecordingRunHooks::BuffTimeLeft(engine::Component* bar) { return static_cast<FakeBar*>(bar)->seconds; }
void RecordingRunHooks::SetBuffCount(engine::Component* bar, int count) { static_cast<FakeBar*>(bar)->count = count; }
void RecordingRunHooks::SetBuffCdTime(engine::Component* bar, float cdTime) { static_cast<FakeBar*>(bar)->cdTime = cdTime; }
void RecordingRunHooks::HideBuffTimer(engine::Component* bar) { static_cast<FakeBar*>(bar)->End(); }
void RecordingRunHooks::ClearBuffTimers() {
  for (FakeBar* bar : bars) bar->End();
}

void RecordingRunHooks::ShowPauseDialog(std::function<void(bool)> callback) {
  calls.push_back("PauseDialog");
  // The held callback also marks the dialog as open, which PauseDialogShows reports.
  pauseAnswer = std::move(callback);
}

void RecordingRunHooks::ShowQuitDialog(std::function<void(bool)> callback) {
  calls.push_back("QuitDialog");
  quitAnswer = std::move(callback);
}

void RecordingRunHooks::AnswerPause(bool yes) {
  ASSERT_TRUE(pauseAnswer);
  std::exchange(pauseAnswer, nullptr)(yes);
}

void RecordingRunHooks::AnswerQuit(bool quit) {
  ASSERT_TRUE(quitAnswer);
  std::exchange(quitAnswer, nullptr)(quit);
}

engine::Task<bool> RecordingRunHooks::LoadActor(std::string prefab) {
  calls.push_back("LoadActor:" + prefab);
  // The load stays pending for 100 ms, and the result is read afterwards, so a test can still
  // change it meanwhile.
  co_await engine::DelayMs{100};
  co_return loadActorSucceeds;
}

void RunWorld::SetUp() {
  previousFolder = engine::DataFolder();
  // The process id and test name keep tests running in parallel out of each other's folders.
  dir = std::filesystem::temp_directory_path() /
        ("run-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::SetDataFolder(dir);

  Load<game::TbUpgradeItemList>(Upgrades());
  Load<game::TbCharacterSkinList>(kSkins);
  Load<game::TbCharacterSkillConfigsList>(kSkills);
  Load<game::TbBoardSkinList>(kBoards);
  Load<game::TbExpConfigsList>(kExp);
  Load<game::TbAchievementConfigsList>(Achievements());
  Load<game::TbMissionConfigsList>(Missions());

  game::GameManager::ResetRunState();
  game::RunHooks::Set(&hooks);
  barsRoot = engine.activeScene().CreateNode("Bars");
  for (int i = 0; i < 4; ++i) hooks.bars.push_back(barsRoot->AddComponent<FakeBar>());

  game::RunSpeedByLv low;
  low.level = 5;
  low.AddSpeedInterval = 20;
  low.runSpeeds = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f};
  game::GameManager::gameConfig = Tuning({low});
  game::GameManager::InitPlayerData();
}

void RunWorld::TearDown() {
  // Comes first, while the hooks and tables that components may use still stand.
  engine.Shutdown();
  game::GameManager::ResetRunState();
  game::GameManager::playerData.reset();
  game::RecordManager::NowRecord.reset();
  game::RunHooks::Set(nullptr);
  engine::SetDataFolder(previousFolder);
  std::filesystem::remove_all(dir);
  test::UnloadConfigTables();
}

std::shared_ptr<game::GameConfig> RunWorld::Tuning(std::vector<game::RunSpeedByLv> rows) {
  auto config = std::make_shared<game::GameConfig>();
  config->runSpeedsBylv = std::move(rows);
  return config;
}

void RunWorld::StepSeconds(float seconds) {
  // The added half rounds to the nearest frame: 0.5 s gives 30 frames, 0.005 s gives none.
  const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
  for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
}

void RunWorld::StartRun() {
  game::GameManager::Start();
  ASSERT_EQ(game::GameManager::gameState(), game::GameState::Play);
}

}  // namespace runtest
