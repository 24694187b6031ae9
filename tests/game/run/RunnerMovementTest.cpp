/*
 * Drives the real runner through lane changes, jumps, rolls, arches, falls and a skin change, and
 * checks both its state fields and where the body ends up. The tests start from the state
 * RunnerWorld prepares: the run in Play, the runner in lane 0 on the ground. Commands are direct
 * calls such as DoLeft or DoJump, and time passes only through Frames and FramesUntil, at 1/60 s a
 * step. FramesUntil gives the number of steps taken, or -1 at its limit, so its result doubles as
 * a duration and a timeout check. Tests that loop over cases reuse one runner, so a case must let
 * its motion end before the next begins.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "tests/game/run/RunnerWorld.h"

namespace runnertest {
namespace {

using game::HeroStatus;

class RunnerMovement : public RunnerWorld {};

enum class Cmd { Left, Right };

struct LaneCase {
  const char* name;
  // Lanes are -1 (left), 0 (middle) and 1 (right).
  int startLane;
  std::optional<Cmd> movingBy;  // a lane change under way (half done) when the command comes
  bool walls;                   // a side wall was hit
  bool jetpack;
  Cmd command;
  // The lane number expected straight after the command, before the body has travelled there.
  int target;
  bool refused;
};

// An accepted command changes numberLane at once, so the rows with a move under way start from the
// new lane. Leaving lane -1 to the right already gives lane 0, and a left then is refused and
// stays at 0. Leaving lane 0 to the right gives lane 1, and a left there is accepted as a reversal
// to 0.
const LaneCase kLaneCases[] = {
    {"left from the middle", 0, {}, false, false, Cmd::Left, -1, false},
    {"right from the middle", 0, {}, false, false, Cmd::Right, 1, false},
    {"left in the left lane", -1, {}, false, false, Cmd::Left, -1, true},
    {"right in the right lane", 1, {}, false, false, Cmd::Right, 1, true},
    {"left while moving right reverses", 0, Cmd::Right, false, false, Cmd::Left, 0, false},
    {"left while already moving left", 0, Cmd::Left, false, false, Cmd::Left, -1, true},
    {"left while leaving the left lane", -1, Cmd::Right, false, false, Cmd::Left, 0, true},
    {"walls keep a right move inside", 1, {}, true, false, Cmd::Right, 1, true},
    {"walls still allow a move back in", 1, {}, true, false, Cmd::Left, 0, false},
    {"jetpack: left from the middle", 0, {}, false, true, Cmd::Left, -1, false},
    {"jetpack: left in the left lane", -1, {}, false, true, Cmd::Left, -1, true},
};

TEST_F(RunnerMovement, LaneCommands) {
  for (const LaneCase& c : kLaneCases) {
    SCOPED_TRACE(c.name);
    runner->ReStart(false, false);
    Frames(1);
    auto send = [this](Cmd cmd) { cmd == Cmd::Left ? runner->DoLeft() : runner->DoRight(); };
    // The start lane is reached with a real command, so lane number and body position agree. The
    // move has to finish first, or the command under test would meet a move in progress that the
    // case did not ask for.
    if (c.startLane != 0) {
      send(c.startLane < 0 ? Cmd::Left : Cmd::Right);
      FramesUntil([this] { return !runner->isMoving; });
    }
    ASSERT_EQ(runner->numberLane, c.startLane);
    if (c.jetpack) runner->GetJetpack();
    // Set only now, after the move to the start lane, so that it cannot influence that move.
    runner->hitTwoFlanks = c.walls;
    if (c.movingBy) {
      send(*c.movingBy);
      // Nine steps are 0.15 s; the assertion below makes sure the move is still going on when the
      // command arrives.
      Frames(9);
      ASSERT_TRUE(runner->isMoving);
    }
    // The target alone cannot show a refusal: a refused command must also leave isMoving as it
    // was, which is true for a repeated left and false for a runner standing in an outer lane.
    const int laneBefore = runner->numberLane;
    const bool movingBefore = runner->isMoving;
    send(c.command);
    EXPECT_EQ(runner->numberLane, c.target);
    if (c.refused) {
      EXPECT_EQ(runner->numberLane, laneBefore);
      EXPECT_EQ(runner->isMoving, movingBefore);
    } else {
      EXPECT_TRUE(runner->isMoving);
    }
    FramesUntil([this] { return !runner->isMoving; });
    Frames(2);
    // Lane centres are 4 apart, so lane -1 rests at x = -4.
    EXPECT_FLOAT_EQ(X(), 4.0f * runner->numberLane) << "the body rests on a lane centre";
    if (c.jetpack) runner->RemoveJetpack(true);
  }
}

TEST_F(RunnerMovement, AWallAfterAReversalSettlesOnTheLaneCentre) {
  runner->DoRight();
  Frames(9);  // part of the way to lane 1
  runner->DoLeft();  // reversed: from lane 1 back to lane 0
  Frames(3);
  const float reversedAt = X();
  // The body must have clearly left lane 0, or the final position would not tell a return to lane
  // 1 from other outcomes.
  ASSERT_GT(reversedAt, 0.5f);
  engine::Node* wall = MakeBox("Wall", {-1, 1, 0}, {0.2f, 2, 4}, layers().Layer_Wall);
  // The contact point is on the runner's left side, the side it is moving towards after the
  // reversal.
  Touch(*wall, {{-0.6f, 0, 0}});
  EXPECT_EQ(runner->numberLane, 1) << "the bounce goes back to the lane the move came from";
  EXPECT_TRUE(runner->hitTwoFlanks);
  Frames(40);
  EXPECT_FLOAT_EQ(X(), 4.0f) << "not the point of reversal (" << reversedAt << ")";
}

TEST_F(RunnerMovement, AJumpPressedInAFallIsDoneOnLandingAndDroppedByALaneChange) {
  for (bool laneChange : {false, true}) {
    SCOPED_TRACE(laneChange ? "lane change in between" : "buffered");
    runner->ReStart(false, false);
    // Lifting the body off the ground gives a fall without any jump before it, so jumpingTime is
    // negative from the start.
    runner->transform().SetPosition({0, 3, 0});
    Frames(2);
    ASSERT_TRUE(hero->IsFalling());
    runner->DoJump();
    EXPECT_EQ(runner->cacheStatus, HeroStatus::Jump);
    EXPECT_LT(runner->jumpingTime, 0.0f) << "no rise while falling";
    if (laneChange) runner->DoRight();
    // The wait ends on landing or when the buffered jump starts, whichever shows first. The result
    // must be positive because a timeout returns -1.
    ASSERT_GT(FramesUntil([this] { return !hero->IsFalling() || runner->jumpingTime >= 0.0f; }), 0);
    if (laneChange) {
      EXPECT_LT(runner->jumpingTime, 0.0f);
      EXPECT_EQ(runner->cacheStatus, HeroStatus::Idle);
    } else {
      EXPECT_GE(runner->jumpingTime, 0.0f);
      EXPECT_NEAR(runner->jumpStartY, 0.1f, 1e-4f) << "the buffered jump starts 0.1 above the ground";
    }
    // The jump or lane change of this pass has to run out before the next pass restarts the same
    // runner.
    FramesUntil([this] { return !runner->isMoving && !hero->IsFalling() && runner->jumpingTime < 0.0f; });
  }
}

TEST_F(RunnerMovement, DoubleJumpRisesFromWhereItIsAndAThirdIsRefused) {
  runner->canDoubleJumping = true;
  runner->DoJump();
  Frames(15);
  // After 15 steps, 0.25 s, the first jump is well off the ground, so a second jump starting from
  // the ground would be told apart by jumpStartY.
  const float height = Y();
  ASSERT_GT(height, 1.0f);
  runner->DoJump();
  EXPECT_TRUE(hero->IsDoubleJumping());
  EXPECT_FLOAT_EQ(runner->jumpStartY, height);
  EXPECT_FLOAT_EQ(runner->jumpingTime, 0.0f);
  // These steps move jumpingTime off zero. An accepted third jump would set it back to 0 and move
  // jumpStartY to the current height.
  Frames(5);
  const float started = runner->jumpStartY;
  runner->DoJump();
  EXPECT_FLOAT_EQ(runner->jumpStartY, started) << "a third jump is refused";
  EXPECT_GT(runner->jumpingTime, 0.0f);
}

TEST_F(RunnerMovement, ADoubleJumpJustAboveTheGroundIsNotLandedAtOnce) {
  runner->canDoubleJumping = true;
  runner->DoJump();
  FramesUntil([this] { return runner->jumpingTime < 0.0f && hero->IsFalling(); });
  // Falling, a hair above the ground: the next ground probe reaches it.
  runner->transform().SetPosition({0, 0.05f, 0});
  runner->DoJump();
  ASSERT_TRUE(hero->IsDoubleJumping());
  Frames(10);
  EXPECT_GT(Y(), 0.5f) << "the new rise goes on";
  EXPECT_TRUE(hero->IsJumping());
}

TEST_F(RunnerMovement, AJumpLastsAboutSevenTenthsAndClearsALowBarrier) {
  runner->DoJump();
  float top = 0.0f;
  const int frames = FramesUntil([&] {
    top = std::max(top, Y());
    return !hero->IsJumping();
  });
  // Allows 0.62 to 0.78 s, which is 38 to 46 steps.
  EXPECT_NEAR(frames * kDtSec, 0.7f, 0.08f);
  EXPECT_GT(top, 1.8f) << "room over a barrier 1.2 high";
}

TEST_F(RunnerMovement, TheRollShapeLastsTheRollClip) {
  const float normalHeight = runner->Collider()->height;
  runner->DoRoll();
  // The collider takes the roll shape inside DoRoll itself; no frame has been stepped yet.
  EXPECT_FLOAT_EQ(runner->Collider()->height, runner->rollHeight);
  EXPECT_FLOAT_EQ(runner->Collider()->transform().localPosition().y, runner->rollOffsetY);
  EXPECT_FLOAT_EQ(runner->halfHeight(), runner->rollHeight * 0.5f);
  EXPECT_EQ(game::GameManager::playGameData.RollCount(), 1);
  // Compared exactly, so the collider must return to the very height read before the roll. A
  // timeout would give a slightly negative duration and fail the check below.
  const int frames = FramesUntil([&] { return runner->Collider()->height == normalHeight; });
  EXPECT_NEAR(frames * kDtSec, 0.6f, 0.05f);
  EXPECT_TRUE(hero->Anim()->IsInState("Run"));
}

TEST_F(RunnerMovement, ARollDuringARiseFallsFastAndLandsAsARoll) {
  runner->DoJump();
  Frames(10);
  runner->DoRoll();
  EXPECT_TRUE(runner->isLanding);
  EXPECT_LT(runner->jumpingTime, 0.0f);
  EXPECT_FALSE(hero->IsJumping());
  const int frames = FramesUntil([&] { return !runner->isLanding; });
  EXPECT_GT(frames, 0);
  EXPECT_LT(frames, 15) << "a fast fall";
  Frames(1);  // the animator takes the roll
  EXPECT_TRUE(hero->Anim()->IsInState("Roll"));
  // The roll is counted once, though it is asked for in the air and performed on landing.
  EXPECT_EQ(game::GameManager::playGameData.RollCount(), 1);
  EXPECT_FLOAT_EQ(runner->Collider()->height, runner->rollHeight);
}

TEST_F(RunnerMovement, ArchTopsCapTheJump) {
  MakeBox("Arch", {0, 4.5f, 0}, {14, 1, 20}, layers().Layer_ArchTop);  // its underside at 4
  Frames(1);
  runner->DoJump();
  float top = 0.0f;
  FramesUntil([&] {
    top = std::max(top, Y());
    return !hero->IsJumping();
  });
  // The head stops 0.1 short of the underside: the box is centred at 4.5 and is 1 high, so its
  // underside is at 4.
  EXPECT_NEAR(top, 4.0f - runner->normalHeight - 0.1f, 1e-3f);
}

TEST_F(RunnerMovement, FallingBelowTheWorldEndsTheRun) {
  // With the floor inactive the runner has nothing to land on; 300 steps give it 5 s to fall far
  // enough.
  floor->SetActive(false);
  FramesUntil([this] { return Failed(); }, 300);
  EXPECT_TRUE(Failed());
  EXPECT_EQ(runner->deathType, game::StumbleType::FallDown);
}

TEST_F(RunnerMovement, ChangingSkinKeepsTheAttachments) {
  engine::Node* board = engine.activeScene().CreateNode("Board");
  runner->objBoard = board;
  engine::Node* magnet = engine.activeScene().CreateNode("Magnet");
  runner->objMagnet = magnet;
  ASSERT_TRUE(runner->GetOnBoard());
  runner->GetMagnet();
  ASSERT_EQ(board->parent(), runner->hero()->boardNode.get());
  runner->ChangeSkin("Hero_2301");
  Frames(2);  // the old model is gone
  // The fixture's hero still points at the old model, which is gone by now, so it may only be
  // compared as an address.
  ASSERT_NE(runner->hero(), hero);
  EXPECT_FALSE(board->IsDestroyed());
  EXPECT_FALSE(magnet->IsDestroyed());
  // Attachments left under the old model would have been destroyed with it, so they must hang on
  // the runner's own node after the change.
  EXPECT_EQ(board->parent(), &runner->node());
  EXPECT_EQ(magnet->parent(), &runner->node());
}

}  // namespace
}  // namespace runnertest
