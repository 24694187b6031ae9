/*
 * Checks what follows the end of a run: the timed sequence after GameFail of fade, settlement and
 * results, the tutorial's rewind in its place, and the experience earned. The tests advance the
 * clock with StepSeconds to either side of a deadline and count the hook calls made so far. A
 * raised PlayCount is their sign that the run was settled.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/run/GameManagerRun.h"
#include "tests/game/run/RunTestWorld.h"

namespace {

using game::GameState;
using game::StumbleType;
namespace GameManager = game::GameManager;

class RunEndTest : public runtest::RunWorld {};

TEST_F(RunEndTest, ALostRunFadesAtTwoSecondsAndSettlesAtTwoAndAHalf) {
  StartRun();
  // Gives the run a score, so that it has something to set as a best.
  GameManager::AddRunDistance(300.0f);
  const int plays = GameManager::playerData->PlayCount;
  GameManager::GameFail(StumbleType::HitFront);
  EXPECT_EQ(GameManager::gameState(), GameState::Failed);
  EXPECT_EQ(hooks.Count("Track:stop"), 1);
  EXPECT_EQ(hooks.Count("HideGamePlay"), 1);

  // The steps add up to 1.95, 2.05, 2.45 and 2.55 s, which brackets the fade at 2 s and the
  // settlement at 2.5 s.
  StepSeconds(1.95f);
  EXPECT_EQ(hooks.Count("SceneChange"), 0);
  StepSeconds(0.1f);
  EXPECT_EQ(hooks.Count("SceneChange"), 1);
  EXPECT_EQ(GameManager::playerData->PlayCount, plays);
  StepSeconds(0.4f);
  EXPECT_EQ(GameManager::playerData->PlayCount, plays);
  StepSeconds(0.1f);
  EXPECT_EQ(GameManager::playerData->PlayCount, plays + 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "record.data")) << "the settlement saves";
  StepSeconds(0.2f);
  // A first run is a new best: the results come without the preview, the high score over them.
  EXPECT_EQ(hooks.Count("Settlement"), 1);
  EXPECT_EQ(hooks.Count("Settlement:preview"), 0);
  EXPECT_EQ(hooks.Count("HighScore"), 1);
}

TEST_F(RunEndTest, TheTutorialRunRewindsAndGoesOnWithoutSettlement) {
  StartRun();
  GameManager::IsGuide = true;
  const int plays = GameManager::playerData->PlayCount;
  GameManager::GameFail(StumbleType::HitFront);
  EXPECT_EQ(hooks.Count("HideGamePlay"), 0) << "the tutorial keeps its HUD";
  StepSeconds(2.1f);
  EXPECT_EQ(hooks.Count("TrackDoBack"), 1);
  EXPECT_EQ(GameManager::gameState(), GameState::Play);
  // Reaches 3.1 s after the crash, past the point where a lost run would have settled.
  StepSeconds(1.0f);
  EXPECT_EQ(hooks.Count("SceneChange"), 0);
  EXPECT_EQ(GameManager::playerData->PlayCount, plays);
}

TEST_F(RunEndTest, TheResultsComeWithoutThePreviewWhenTheModelCannotLoad) {
  // The preview is optional: a failed model load must not keep the results from coming.
  hooks.loadActorSucceeds = false;
  StartRun();
  GameManager::GameFail(StumbleType::HitFront);
  StepSeconds(3.0f);
  EXPECT_EQ(hooks.Count("Settlement"), 1);
  EXPECT_EQ(hooks.Count("Settlement:preview"), 0);
}

// Experience is the score divided by 1000 times the level, with a floor of 5. 12345 at level 3
// gives 4 and is raised to 5, and 40000 at level 2 gives 20. Level 0 counts as 1, which avoids a
// division by zero and gives 40.
TEST_F(RunEndTest, ExperienceIsTheScorePerLevelInThousandsButAtLeastFive) {
  struct Case {
    int score;
    int level;
    int exp;
  };
  for (const Case c : {Case{12345, 3, 5}, Case{40000, 2, 20}, Case{40000, 0, 40}}) {
    SCOPED_TRACE(c.score);
    // The previous row left its run as Failed, and only a running game can be paused and left.
    StartRun();
    GameManager::playerData->expData.CurrentLv = c.level;
    GameManager::playGameData.Reset(1);
    GameManager::playGameData.AddScore(c.score);
    GameManager::GamePause(true);
    hooks.AnswerPause(false);
    EXPECT_EQ(GameManager::playGameData.Exp, c.exp);
  }
}

TEST_F(RunEndTest, AStepThatThrowsIsLoggedWithItsStepAndTheGameGoesOn) {
  StartRun();
  hooks.fadeThrows = true;
  const int plays = GameManager::playerData->PlayCount;
  engine::CaptureLog log;
  GameManager::GameFail(StumbleType::HitFront);
  // Runs past 2.5 s, when the settlement would be due, to show that no later step follows the one
  // that threw.
  StepSeconds(3.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameFail: step 'fade' failed: the fade screen is broken"));
  EXPECT_EQ(GameManager::gameState(), GameState::Failed);
  EXPECT_EQ(GameManager::playerData->PlayCount, plays) << "the sequence ends at the step that threw";
  GameManager::Restart();
  EXPECT_EQ(GameManager::gameState(), GameState::Play);
}

}  // namespace
