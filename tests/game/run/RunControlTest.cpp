/*
 * Checks the control of a run in progress: speed steps, the slow-down window after a stumble,
 * score from distance, pausing and the tutorial's locks. No frames are stepped here. Time and
 * distance go in through AddRunTime and AddRunDistance, so each boundary is hit exactly. Pauses
 * are driven through the hooks, which hold a dialog's answer or a countdown until the test
 * supplies it, and the state returns to Play only when that countdown finishes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/run/GameMain.h"
#include "game/run/GameManagerRun.h"
#include "tests/game/run/RunTestWorld.h"

namespace {

using game::GameState;
using game::PauseOwner;
namespace GameManager = game::GameManager;

class RunControlTest : public runtest::RunWorld {};

TEST_F(RunControlTest, SpeedStepsUpEachIntervalAndClampsAtTheLastStep) {
  StartRun();
  EXPECT_FLOAT_EQ(GameManager::gameSpeed(), 1.0f);
  // The interval is compared as "more than", so 20 s exactly is no step yet.
  GameManager::AddRunTime(20.0f);
  EXPECT_EQ(GameManager::runSpeedIndex(), 0);
  GameManager::AddRunTime(0.01f);
  EXPECT_EQ(GameManager::runSpeedIndex(), 1);
  EXPECT_FLOAT_EQ(GameManager::gameSpeed(), 1.1f);
  // Seven of these intervals lead from step 1 to step 8, and the other five must leave it there.
  for (int i = 0; i < 12; ++i) GameManager::AddRunTime(20.5f);
  EXPECT_EQ(GameManager::runSpeedIndex(), 8);
  EXPECT_FLOAT_EQ(GameManager::gameSpeed(), 1.8f);
}

TEST_F(RunControlTest, TheSlowDownWindowDropsAStepAndASecondHitInsideItEndsTheRun) {
  StartRun();
  GameManager::ChangeRunSpeedIndex(3);
  // The result tells whether the run goes on: true for this first stumble, false for the one
  // inside the window.
  EXPECT_TRUE(GameManager::SlowSpeed(5.0f));
  EXPECT_EQ(GameManager::runSpeedIndex(), 2);
  // No step up while the window is open, however long the interval has run.
  GameManager::AddRunTime(4.9f);
  // A call without elapsed time must not close the window, which still has 0.1 s of its 5 to go.
  GameManager::AddRunTime(0.0f);
  EXPECT_TRUE(GameManager::isSlowSpeed);
  EXPECT_FALSE(GameManager::SlowSpeed(5.0f));
  EXPECT_EQ(GameManager::gameState(), GameState::Failed);
}

// Follows the steps 2, 1, 0 with each window run out in between. At step 0 there is nothing left
// to lower, so the stumble opens no window and the next one cannot count as a second hit.
TEST_F(RunControlTest, AHitAfterTheWindowLowersAgainAndAtStepZeroOpensNoWindow) {
  StartRun();
  GameManager::ChangeRunSpeedIndex(2);
  ASSERT_TRUE(GameManager::SlowSpeed(5.0f));
  // Past the 5 s window but well short of the 20 s interval, so the window closes without a step
  // up.
  GameManager::AddRunTime(5.1f);
  EXPECT_FALSE(GameManager::isSlowSpeed);
  EXPECT_TRUE(GameManager::SlowSpeed(5.0f));
  EXPECT_EQ(GameManager::runSpeedIndex(), 0);
  GameManager::AddRunTime(5.1f);
  EXPECT_TRUE(GameManager::SlowSpeed(5.0f));
  EXPECT_FALSE(GameManager::isSlowSpeed);
  EXPECT_TRUE(GameManager::SlowSpeed(5.0f)) << "a second hit at step 0 does not end the run";
  EXPECT_EQ(GameManager::gameState(), GameState::Play);
}

TEST_F(RunControlTest, AWindowLeftOpenByARunDoesNotReachTheNextOne) {
  struct Case {
    const char* name;
    void (*begin)();
  };
  // Both ways into a new run have to clear the window, so each gets a row. The lambdas capture
  // nothing and so convert to plain function pointers.
  const Case cases[] = {{"Start", [] { GameManager::Start(); }}, {"Restart", [] { GameManager::Restart(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    GameManager::ChangeRunSpeedIndex(4);
    ASSERT_TRUE(GameManager::SlowSpeed(5.0f));
    // Sets the state directly, so none of GameFail's own work runs and the window is still open
    // when the next run begins.
    GameManager::SetGameState(GameState::Failed);
    c.begin();
    EXPECT_FALSE(GameManager::isSlowSpeed);
    EXPECT_FLOAT_EQ(GameManager::slowSpeedTime, 0.0f);
    EXPECT_EQ(GameManager::runSpeedIndex(), 0);
    EXPECT_TRUE(GameManager::SlowSpeed(5.0f)) << "the first stumble of the new run must not end it";
    EXPECT_EQ(GameManager::gameState(), GameState::Play);
  }
}

// Two steps of 0.4 make 0.8 and credit nothing. The third makes 1.2, which credits one point times
// the multiplier and carries 0.2, while the run distance keeps the full 1.2.
TEST_F(RunControlTest, DistanceCreditsWholePointsAndCarriesTheFraction) {
  StartRun();
  for (float step : {0.4f, 0.4f}) GameManager::AddRunDistance(step);
  EXPECT_EQ(GameManager::playGameData.Score(), 0);
  GameManager::AddRunDistance(0.4f);
  EXPECT_EQ(GameManager::playGameData.Score(), GameManager::playGameData.Multiple());
  EXPECT_NEAR(GameManager::addScoreVal, 0.2f, 1e-5f);
  EXPECT_NEAR(GameManager::runDistance(), 1.2, 1e-6);
}

// The row chosen is the first whose level is not below the player's: 5 still takes the row of
// level 5, 6 takes that of level 10. A level above every row, such as 99, takes the last.
TEST_F(RunControlTest, ARowIsChosenByLevelAndAnEmptyTuningKeepsTheSpeed) {
  game::RunSpeedByLv a, b;
  a.level = 5;
  a.runSpeeds = {1.0f};
  b.level = 10;
  b.runSpeeds = {2.0f, 2.5f};
  GameManager::gameConfig = Tuning({a, b});
  struct Case {
    int level;
    float first;
  };
  for (const Case c : {Case{1, 1.0f}, Case{5, 1.0f}, Case{6, 2.0f}, Case{99, 2.0f}}) {
    SCOPED_TRACE(c.level);
    GameManager::playerData->expData.CurrentLv = c.level;
    ASSERT_NE(GameManager::GetCurrentRunSpeedConfig(), nullptr);
    EXPECT_FLOAT_EQ(GameManager::GetCurrentRunSpeedConfig()->runSpeeds[0], c.first);
  }
  // The loop ended at level 99, so the row with two speeds applies and step 7 clamps to index 1,
  // speed 2.5. That is the speed the empty tuning has to keep below.
  GameManager::ChangeRunSpeedIndex(7);
  EXPECT_EQ(GameManager::runSpeedIndex(), 1);

  engine::CaptureLog log;
  GameManager::gameConfig = Tuning({});
  GameManager::ChangeRunSpeedIndex(1);
  GameManager::AddRunTime(100.0f);
  GameManager::AddRunTime(100.0f);
  EXPECT_FLOAT_EQ(GameManager::gameSpeed(), 2.5f);
  EXPECT_LE(log.Count(engine::LogLevel::Warning), 1) << "the missing rows are said once";
}

// Pausing has owners: the run resumes, with one countdown, only when the last one lets go.
TEST_F(RunControlTest, StayOnTheQuitDialogOverAnOfferKeepsTheRunPausedUntilTheOfferCloses) {
  StartRun();
  GameManager::GamePause(false);  // the item offer
  ASSERT_EQ(GameManager::gameState(), GameState::Pause);
  GameManager::GamePause(PauseOwner::QuitDialog);
  // Releases one of two owners. The offer still holds its pause, so no countdown may start yet.
  GameManager::GameContinue(PauseOwner::QuitDialog);  // "stay"
  EXPECT_EQ(GameManager::gameState(), GameState::Pause);
  EXPECT_EQ(hooks.Count("CountDown"), 0);

  // The offer paused with false and lets go with true, so the two bools are not a matching pair.
  GameManager::GameContinue(true);  // the offer closes
  EXPECT_EQ(hooks.Count("CountDown"), 1);
  hooks.FinishCountdown();
  EXPECT_EQ(GameManager::gameState(), GameState::Play);
  GameManager::GameContinue(true);
  GameManager::GameContinue(false);
  EXPECT_EQ(hooks.Count("CountDown"), 1) << "no countdown starts during Play";
}

TEST_F(RunControlTest, ThePowerKeyPausesUntilTheQuitDialogIsAnsweredAndStopsACountdown) {
  auto* main = engine.activeScene().CreateNode("GameMain")->AddComponent<game::GameMain>();
  StartRun();
  EXPECT_TRUE(main->OnButtonPowerClick());
  EXPECT_EQ(GameManager::gameState(), GameState::Pause);
  EXPECT_EQ(hooks.Count("QuitDialog"), 1);
  hooks.AnswerQuit(false);  // stay
  // Staying does not resume at once. It leaves a countdown pending, which the next key press needs
  // in order to have something to stop.
  ASSERT_TRUE(hooks.countdown);

  // The key again during the countdown stops it; staying gives a new one.
  EXPECT_TRUE(main->OnButtonPowerClick());
  EXPECT_EQ(hooks.Count("CountDownStopped"), 1);
  hooks.AnswerQuit(false);
  hooks.FinishCountdown();
  EXPECT_EQ(GameManager::gameState(), GameState::Play);

  // Over the pause dialog, staying keeps the dialog's pause.
  GameManager::GamePause(true);
  // Adds the quit dialog as a second owner beside the pause dialog. Staying releases only the quit
  // dialog, so no countdown begins.
  main->OnButtonPowerClick();
  hooks.AnswerQuit(false);
  EXPECT_FALSE(hooks.countdown);
  EXPECT_EQ(GameManager::gameState(), GameState::Pause);
}

TEST_F(RunControlTest, LeavingTheAppDuringACountdownStopsItAndWaitsOnThePauseDialog) {
  StartRun();
  GameManager::GamePause(true);
  hooks.AnswerPause(true);
  ASSERT_TRUE(hooks.countdown);
  // A countdown left running here would put the run back into Play while the app is away. The
  // pause dialog was already answered, so it has to be shown a second time.
  GameManager::GamePause(PauseOwner::PauseDialog);  // what the app-background notice does
  EXPECT_EQ(hooks.Count("CountDownStopped"), 1);
  EXPECT_EQ(hooks.Count("PauseDialog"), 2);
  EXPECT_EQ(GameManager::gameState(), GameState::Pause);
  hooks.AnswerPause(true);
  hooks.FinishCountdown();
  EXPECT_EQ(GameManager::gameState(), GameState::Play);
}

TEST_F(RunControlTest, PausingOutsideARunDoesNothingAndLeavingFromThePauseDialogSettles) {
  // Init leaves the state at Start, and a pause is taken only from a run.
  GameManager::Init(true, false);
  GameManager::GamePause(true);
  EXPECT_EQ(GameManager::gameState(), GameState::Start);
  EXPECT_EQ(hooks.Count("PauseDialog"), 0);

  StartRun();
  GameManager::GamePause(true);
  const int plays = GameManager::playerData->PlayCount;
  // Answering false leaves the run. The play is counted within this call, with no clock step,
  // unlike the delayed settlement after a crash.
  hooks.AnswerPause(false);
  EXPECT_EQ(GameManager::gameState(), GameState::Failed);
  EXPECT_EQ(GameManager::playerData->PlayCount, plays + 1) << "settled at once, without waits";
}

TEST_F(RunControlTest, TutorialTriggersLiftTheirLocks) {
  GameManager::IsGuide = GameManager::GuideOpLimitLeft = GameManager::GuideOpLimitRight =
      GameManager::GuideOpLimitDoubleClick = true;
  // Up followed by Left must leave the right lock on: an arrow lifts no lock of another direction,
  // and End lifts what remains.
  GameManager::OnGuideTrigger(game::GuideType::Arrow_Up);
  GameManager::OnGuideTrigger(game::GuideType::Arrow_Left);
  EXPECT_FALSE(GameManager::GuideOpLimitLeft);
  EXPECT_TRUE(GameManager::GuideOpLimitRight);
  GameManager::OnGuideTrigger(game::GuideType::End);
  EXPECT_FALSE(GameManager::IsGuide || GameManager::GuideOpLimitRight || GameManager::GuideOpLimitDoubleClick);
}

}  // namespace
