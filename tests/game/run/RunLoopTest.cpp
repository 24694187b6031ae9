#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/run/LoadScene.h"
#include "game/screens/dialogs/DlgYesOrNo.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/run/UIHighScore.h"
#include "tests/support/Harness.h"

namespace {

using game::GameState;
namespace GameManager = game::GameManager;

bool Shows(bool (game::UISystem::*check)() const) {
  return game::UISystem::haveInstance() && (game::UISystem::Instance()->*check)();
}

// The whole road a player takes: boot, the menu over the game scene, Submit starts a run,
// scripted moves until a crash, and the run settled into the saved record.
TEST(RunLoop, FromBootThroughAScriptedRunToTheSettledRecord) {
  test::Harness game;
  GameManager::ResetRunState();
  ASSERT_TRUE(game.SaveReturningPlayer());
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(game.StepUntil([] { return Shows(&game::UISystem::CheckUIShow<game::UIMain>); }, 1200))
      << "the main menu never showed";
  EXPECT_EQ(GameManager::gameState(), GameState::Start);
  EXPECT_FALSE(GameManager::IsNewUse);
  ASSERT_TRUE(GameManager::playerData);
  const int plays = GameManager::playerData->PlayCount;

  game.PressKey(engine::KeyCode::Return);  // Submit
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play; }, 600)) << "the run never started";

  ASSERT_TRUE(game.runtime().input().LoadScriptText("time 0.5 key press LeftArrow\n"
                                                    "time 1.5 key press UpArrow\n"
                                                    "time 2.5 key press RightArrow\n"
                                                    "time 3.5 key press DownArrow\n",
                                                    "run"));
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() != GameState::Play; }, 60 * 120))
      << "the hero never crashed";
  // A first run is a new best: the high-score screen opens over the results.
  ASSERT_TRUE(game.StepUntil([] { return Shows(&game::UISystem::CheckUIShow<game::UIHighScore>); }, 600))
      << "the results never showed";

  EXPECT_EQ(GameManager::playerData->PlayCount, plays + 1);
  EXPECT_GT(GameManager::runDistance(), 0.0);
  // What was settled is what the save holds.
  game::RecordManager::NowRecord.reset();
  ASSERT_TRUE(game::RecordManager::LoadRecord());
  game::PlayerData& saved = *game::RecordManager::NowRecord;
  EXPECT_EQ(saved.PlayCount, plays + 1);
  // A new player's first run: its experience is pending or already applied by the results.
  EXPECT_EQ(saved.expData.CurrentExp + saved.expData.SaveExp, GameManager::playGameData.Exp);
  EXPECT_EQ(saved.highScoreData.GetHighScoreByMap(GameManager::mapType).TopScoreData, GameManager::playGameData.Score());
  GameManager::ResetRunState();
}

}  // namespace

namespace {

// A game scene that cannot load leaves the player with the reason, not a loading bar at 5 %.
TEST(RunLoop, AGameSceneThatCannotLoadShowsTheSystemDialogWithTheReason) {
  test::Harness game;
  GameManager::ResetRunState();
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(game.StepUntil([] { return Shows(&game::UISystem::CheckUIShow<game::UIMain>); }, 1200));
  engine::CaptureLog log;
  engine::Node* boot = game.engine().activeScene().CreateNode("Boot again");
  boot->AddComponent<game::LoadScene>()->nextScene = "NoSuchScene";
  game.Step(4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RUN: the game scene 'NoSuchScene' could not be loaded"));
  game::DlgYesOrNo* dialog = game::UISystem::Instance()->FindUI<game::DlgYesOrNo>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShowing());
  ASSERT_NE(dialog->txtMsg.get(), nullptr);
  EXPECT_NE(dialog->txtMsg->text.find("NoSuchScene"), std::string::npos);
  GameManager::ResetRunState();
}

}  // namespace
