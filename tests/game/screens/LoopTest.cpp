// The loop a player lives in, through the headless harness with the real content:
// boot, the loading screen to 100, the main menu, Submit starts a run, a scripted
// run with lane changes, jumps, rolls, a board by double tap and a power-up, the
// crash, the results, Play again, a second run, Home and the menu again. After
// each settlement the saved record has moved as the run's statistics say. Two
// runs with the same seed and the same script give the same statistics and record.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/main/UILoading.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/dialogs/DlgPause.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIGuide.h"
#include "game/screens/run/UIStartSkill.h"
#include "game/screens/run/UIHighScore.h"
#include "game/screens/run/UISettlement.h"
#include "tests/support/Harness.h"

namespace game::screenstest {
namespace {

template <class T>
bool Shows() {
  return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<T>();
}

// The record a run's end has saved, read back from the file.
PlayerData SavedRecord() {
  auto saved = RecordManager::NowRecord;
  RecordManager::NowRecord.reset();
  EXPECT_TRUE(RecordManager::LoadRecord());
  PlayerData copy = *RecordManager::NowRecord;
  RecordManager::NowRecord = saved;
  return copy;
}

// A run played by the script until its results show; what the run counted, and the
// record before and after it.
struct PlayedRun {
  int score = 0, gold = 0, exp = 0, jumps = 0, rolls = 0, boards = 0, pickups = 0;
  double distance = 0;
};

constexpr const char* kRunScript =
    "time 0.8 key press LeftArrow\n"
    "time 1.6 key press UpArrow\n"
    "time 2.4 key press RightArrow\n"
    "time 3.2 key press DownArrow\n"
    "time 4.0 tap 270 400\n"
    "time 4.1 tap 270 400\n"
    "time 5.0 key press RightArrow\n"
    "time 6.0 key press UpArrow\n"
    "time 7.0 key press LeftArrow\n"
    "time 8.0 key press LeftArrow\n";

PlayedRun PlayUntilResults(test::Harness& game) {
  EXPECT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play && Shows<UIGamePlay>(); }, 600))
      << "the run never started";
  EXPECT_TRUE(game.runtime().input().LoadScriptText(kRunScript, "run"));
  EXPECT_TRUE(game.StepUntil([] { return Shows<UISettlement>() || Shows<UIHighScore>(); }, 60 * 180))
      << "the run never reached its results";
  // A new best shows over the results; any key closes it and brings them back.
  if (Shows<UIHighScore>()) {
    game.PressKey(engine::KeyCode::Return);
    EXPECT_TRUE(game.StepUntil([] { return Shows<UISettlement>(); }, 60)) << "the results under the high score";
  }
  game.StepSeconds(1.0f);  // the buttons pop in
  PlayedRun run;
  const PlayGameData& stats = GameManager::playGameData;
  run.score = stats.Score();
  run.gold = stats.Gold();
  run.exp = stats.Exp;
  run.jumps = stats.JumpCount();
  run.rolls = stats.RollCount();
  run.boards = stats.UseBoardNum;
  for (int i = 2; i < PlayGameData::kItemKinds; ++i) run.pickups += stats.GetItemsNums[i];
  run.distance = GameManager::runDistance();
  return run;
}

// The progress of the day's missions (the record shares its mission objects with copies).
std::map<MissionType, int> MissionProgress(const PlayerData& record) {
  std::map<MissionType, int> progress;
  for (const auto& [type, mission] : const_cast<PlayerData&>(record).everyDayMissions)
    if (mission) progress[type] = mission->Current();
  return progress;
}

void ExpectSettled(const PlayerData& before, const std::map<MissionType, int>& missionsBefore, PlayerData& after,
                   const PlayedRun& run) {
  EXPECT_EQ(after.Gold, before.Gold + run.gold) << "the run's coins went into the wallet";
  EXPECT_EQ(after.SkateBoard, before.SkateBoard - run.boards) << "each board came out of the stock";
  EXPECT_EQ(after.PlayCount, before.PlayCount + 1);
  EXPECT_GE(after.highScoreData.GetHighScoreByMap(MapType::Normal).TopScoreData, run.score);
  // The day's missions whose feed is one of the run's counts moved by exactly that count.
  for (auto& [type, mission] : after.everyDayMissions) {
    const auto old = missionsBefore.find(type);
    if (old == missionsBefore.end() || !mission) continue;
    int fed = -1;
    if (type == MissionType::Jump) fed = run.jumps;
    if (type == MissionType::Roll) fed = run.rolls;
    if (type == MissionType::PickUpCoin) fed = run.gold;
    if (type == MissionType::UseBoard) fed = run.boards;
    if (fed < 0) continue;
    EXPECT_EQ(mission->Current(), std::min(old->second + fed, mission->Target)) << "mission " << static_cast<int>(type);
  }
  const int expBefore = before.expData.CurrentExp + before.expData.SaveExp;
  const int expAfter = after.expData.CurrentExp + after.expData.SaveExp;
  EXPECT_TRUE(expAfter != expBefore || after.expData.CurrentLv > before.expData.CurrentLv || run.exp == 0)
      << "the run's experience reached the record";
}

class Loop : public ::testing::Test {
 protected:
  void SetUp() override { GameManager::ResetRunState(); }
  void TearDown() override { GameManager::ResetRunState(); }

  // Boots to the menu, watching the loading screen's percentage on the way.
  void BootToMenu(test::Harness& game) {
    ASSERT_TRUE(game.Boot());
    int highest = 0;
    ASSERT_TRUE(game.StepUntil(
        [&] {
          if (UISystem::haveInstance())
            if (const UILoading* loading = UISystem::Instance()->FindUI<UILoading>())
              if (const engine::Image* fill = loading->imgFill.get()) highest = std::max(highest, int(fill->fillAmount * 100.0f + 0.5f));
          return Shows<UIMain>();
        },
        1200))
        << "the main menu never showed";
    EXPECT_EQ(highest, 100) << "the loading screen reached 100 before the menu";
  }
};

// A player who has played before (a new one's first run is the tutorial, which never
// ends), with hoverboards in stock.
void WriteReturningPlayer(const test::Harness& game) {
  std::ofstream(game.dataFolder() / "record.data") << R"({"Gold": 100, "SkateBoard": 3})";
}

TEST_F(Loop, MenuRunResultsPlayAgainHomeAndTheMenu) {
  test::Harness game;
  WriteReturningPlayer(game);
  BootToMenu(game);
  ASSERT_TRUE(GameManager::playerData);
  PlayerData before = *GameManager::playerData;
  std::map<MissionType, int> missions = MissionProgress(before);

  game.PressKey(engine::KeyCode::Return);  // Submit presses the highlighted start button
  PlayedRun first = PlayUntilResults(game);
  EXPECT_GT(first.distance, 0.0);
  EXPECT_GT(first.jumps, 0);
  EXPECT_GT(first.rolls, 0);
  EXPECT_EQ(first.boards, 1) << "the double tap put the hero on a board";
  EXPECT_GT(first.pickups, 0) << "a power-up was picked up";
  PlayerData after = SavedRecord();
  ExpectSettled(before, missions, after, first);

  before = after;
  missions = MissionProgress(after);
  ASSERT_TRUE(game.Click("UISystem/Canvas/UISettlement/BtnPlay")) << "play again";
  PlayedRun second = PlayUntilResults(game);
  after = SavedRecord();
  ExpectSettled(before, missions, after, second);

  ASSERT_TRUE(game.Click("UISystem/Canvas/UISettlement/BtnHome"));
  ASSERT_TRUE(game.StepUntil([] { return Shows<UIMain>(); }, 600)) << "home leads back to the menu";
  EXPECT_EQ(GameManager::gameState(), GameState::Start);
}

TEST_F(Loop, PlayAgainAfterAQuitTutorialRunIsANormalRun) {
  test::Harness game;
  BootToMenu(game);  // a new player: the first run is the tutorial
  game.PressKey(engine::KeyCode::Return);
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play && Shows<UIGamePlay>(); }, 600));
  ASSERT_TRUE(GameManager::IsGuide);
  game.StepSeconds(1.0f);
  game.PressKey(engine::KeyCode::Escape);  // Start: the pause dialog
  ASSERT_TRUE(game.StepUntil([] { return Shows<DlgPause>(); }, 60));
  game.PressKey(engine::KeyCode::Backspace);  // Cancel: the run ends there
  ASSERT_TRUE(game.StepUntil([] { return Shows<UISettlement>() || Shows<UIHighScore>(); }, 600)) << "no results";
  if (Shows<UIHighScore>()) {
    game.PressKey(engine::KeyCode::Return);
    ASSERT_TRUE(game.StepUntil([] { return Shows<UISettlement>(); }, 60));
  }
  EXPECT_FALSE(Shows<UIGuide>()) << "the tutorial overlay went with the run";
  game.StepSeconds(1.0f);
  ASSERT_TRUE(game.Click("UISystem/Canvas/UISettlement/BtnPlay"));
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play && Shows<UIGamePlay>(); }, 600));
  EXPECT_FALSE(GameManager::IsGuide);
  EXPECT_FALSE(GameManager::GuideOpLimitDoubleClick);
  EXPECT_TRUE(UISystem::Instance()->FindUI<UIGamePlay>()->uiBoard->node().activeSelf()) << "the board button is back";
}

// The record's text without its time stamps.
std::string RecordWithoutTimes(const test::Harness& game) {
  std::ifstream file(game.dataFolder() / "record.data");
  nlohmann::json record = nlohmann::json::parse(file);
  for (const char* stamp : {"lastPlayTime", "lastResetTime", "lastSignInTime"}) record.erase(stamp);
  return record.dump();
}

TEST_F(Loop, TheSameSeedAndScriptGiveTheSameRunAndRecord) {
  PlayedRun runs[2];
  std::string records[2];
  for (int i = 0; i < 2; ++i) {
    GameManager::ResetRunState();
    engine::Random::Shared().Seed(0x5EED);
    test::Harness game;
    WriteReturningPlayer(game);
    BootToMenu(game);
    game.PressKey(engine::KeyCode::Return);
    runs[i] = PlayUntilResults(game);
    records[i] = RecordWithoutTimes(game);
  }
  EXPECT_EQ(runs[0].score, runs[1].score);
  EXPECT_EQ(runs[0].gold, runs[1].gold);
  EXPECT_EQ(runs[0].exp, runs[1].exp);
  EXPECT_EQ(runs[0].jumps, runs[1].jumps);
  EXPECT_EQ(runs[0].rolls, runs[1].rolls);
  EXPECT_EQ(runs[0].pickups, runs[1].pickups);
  EXPECT_DOUBLE_EQ(runs[0].distance, runs[1].distance);
  EXPECT_EQ(records[0], records[1]);
}

}  // namespace
}  // namespace game::screenstest
