/*
 * Checks how pointer input becomes run commands, and how a system locale becomes a language index.
 * ClassifySwipe is tested as a plain function of a vector, a cone angle and two locks.
 * GameMain::TouchCheck is tested as a sequence of calls, because it keeps the press origin and the
 * tap count between them. Its time comes only from the seconds passed with each call; the engine
 * is never stepped here.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/SystemLanguage.h"
#include "game/run/GameMain.h"
#include "game/run/LoadScene.h"

namespace {

using game::GameMain;
using game::TouchCommand;

// The angle is taken from the horizontal: up to and including 40° is left or right, anything
// steeper is a jump or roll. Positive y is up, so (10, 10) at 45° jumps and (10, -10) rolls.
TEST(Touch, SwipesFallIntoTheirConesWithTheBoundariesOnTheHorizontalSide) {
  struct Case {
    float dx, dy;
    // A lock refuses only its own direction: a right swipe passes with the left locked, and a jump
    // passes with both locked.
    bool lockLeft, lockRight;
    TouchCommand command;
  };
  // The edge vectors come from float cosines and sines, so the case on the edge carries rounding
  // and must still count as horizontal.
  const float c40 = std::cos(glm::radians(40.0f)), s40 = std::sin(glm::radians(40.0f));
  const float c41 = std::cos(glm::radians(41.0f)), s41 = std::sin(glm::radians(41.0f));
  const Case cases[] = {
      {16, 0, false, false, TouchCommand::Right},
      {-16, 0, false, false, TouchCommand::Left},
      {0, 16, false, false, TouchCommand::Jump},
      {0, -16, false, false, TouchCommand::Roll},
      {16 * std::cos(glm::radians(30.0f)), 16 * std::sin(glm::radians(30.0f)), false, false, TouchCommand::Right},
      {20 * c40, 20 * s40, false, false, TouchCommand::Right},    // exactly on the 40° edge
      {20 * c41, 20 * s41, false, false, TouchCommand::Jump},     // just past it
      {-20 * c40, -20 * s40, false, false, TouchCommand::Left},
      {-20 * c41, -20 * s41, false, false, TouchCommand::Roll},
      {10, 10, false, false, TouchCommand::Jump},                 // 45° goes up
      {-10, 10, false, false, TouchCommand::Jump},                // 135° too
      {10, -10, false, false, TouchCommand::Roll},
      {16, 0, false, true, TouchCommand::None},                   // a locked right tries nothing else
      {-16, 0, true, false, TouchCommand::None},
      {16, 0, true, false, TouchCommand::Right},
      {0, 16, true, true, TouchCommand::Jump},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << " locks " << c.lockLeft << c.lockRight);
    EXPECT_EQ(game::ClassifySwipe({c.dx, c.dy}, 40.0f, c.lockLeft, c.lockRight), c.command);
  }
}

class TouchCheckTest : public ::testing::Test {
 protected:
  TouchCheckTest() : main(engine.activeScene().CreateNode("GameMain")->AddComponent<GameMain>()) {}
  ~TouchCheckTest() override { engine.Shutdown(); }

  // One frame of `dtSec` with the pointer at `pos`.
  TouchCommand Frame(float dtSec, bool down, bool held, glm::vec2 pos, bool overUI = false, bool onBoard = false) {
    // The last argument is the tutorial lock, off here; the test that needs it calls TouchCheck
    // directly.
    return main->TouchCheck(dtSec, {down, held, pos, overUI}, onBoard, false);
  }
  // A press and its release, `gapSec` after the previous frame.
  TouchCommand Tap(float gapSec, glm::vec2 pos = {100, 100}) {
    // The command is taken from the press frame, since the second press itself starts the board.
    // The release takes no time, so gapSec is the whole interval between two taps.
    const TouchCommand command = Frame(gapSec, true, true, pos);
    Frame(0.0f, false, false, pos);
    return command;
  }

  // Declared before main, because the constructor creates main's node in this engine's scene.
  engine::Engine engine;
  GameMain* main;
};

TEST_F(TouchCheckTest, TwoTapsWithinHalfASecondStartTheBoard) {
  struct Case {
    const char* name;
    std::vector<float> gaps;  // seconds before each tap
    std::vector<TouchCommand> commands;
  };
  // A gap over 0.5 s makes the late tap a new first one: after 0.6 s the second tap gives nothing,
  // but a third 0.3 s later pairs with it. Taps that follow a completed double tap at 0.1 s do not
  // start the board again.
  const Case cases[] = {
      {"0.3 s apart", {0.0f, 0.3f}, {TouchCommand::None, TouchCommand::Board}},
      {"0.6 s apart", {0.0f, 0.6f}, {TouchCommand::None, TouchCommand::None}},
      {"a third 0.3 s after a slow second", {0.0f, 0.6f, 0.3f}, {TouchCommand::None, TouchCommand::None, TouchCommand::Board}},
      {"quick taps after a double tap", {0.0f, 0.3f, 0.1f, 0.1f}, {TouchCommand::None, TouchCommand::Board, TouchCommand::None, TouchCommand::None}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tap state lives in the one GameMain that the cases share, so taps from the previous case
    // would otherwise count in this one.
    main->checkOperateEnabled = false;
    main->clickCount = 0;
    main->clickDeltaTime = 0.0f;
    for (size_t i = 0; i < c.gaps.size(); ++i) EXPECT_EQ(Tap(c.gaps[i]), c.commands[i]) << "tap " << i;
  }
}

TEST_F(TouchCheckTest, OnABoardTapsAreNotCountedAndTheTutorialLockRefusesTheBoard) {
  EXPECT_EQ(Frame(0.0f, true, true, {10, 10}, false, true), TouchCommand::None);
  // Off a board, this second press after 0.1 s would be a double tap; on a board, clickCount has
  // to stay 0.
  EXPECT_EQ(Frame(0.1f, true, true, {10, 10}, false, true), TouchCommand::None);
  EXPECT_EQ(main->clickCount, 0);
  main->checkOperateEnabled = false;
  main->TouchCheck(0.0f, {true, true, {10, 10}, false}, false, true);
  EXPECT_EQ(main->TouchCheck(0.2f, {true, true, {10, 10}, false}, false, true), TouchCommand::None);
  EXPECT_FALSE(main->checkOperateEnabled);
}

TEST_F(TouchCheckTest, OneSwipePerPressAndNoneWithinFifteenPixels) {
  Frame(0.0f, true, true, {100, 100});
  // Exactly 15 pixels is still no swipe, 16 is. The later move to x = 200 belongs to the same
  // press and gives nothing more.
  EXPECT_EQ(Frame(0.016f, false, true, {115, 100}), TouchCommand::None);
  EXPECT_EQ(Frame(0.016f, false, true, {116, 100}), TouchCommand::Right);
  EXPECT_EQ(Frame(0.016f, false, true, {200, 100}), TouchCommand::None);
}

TEST_F(TouchCheckTest, APressStartedOnTheHudIsMeasuredFromWhereItStarted) {
  // An earlier press that never became a swipe leaves its origin far to the left.
  Frame(0.0f, true, true, {10, 500});
  // The release ends that press, but its origin at x = 10 may remain stored.
  Frame(0.016f, false, false, {10, 500});
  // The new press goes down on a HUD button and is dragged off it by a few pixels.
  EXPECT_EQ(Frame(0.3f, true, true, {400, 500}, true), TouchCommand::None);
  // Measured from x = 400 this is 4 pixels, and the next step 10, both within the 15 allowed.
  // Measured from the old origin at 10 it would be 394 and a false right swipe.
  EXPECT_EQ(Frame(0.016f, false, true, {404, 500}), TouchCommand::None);
  EXPECT_EQ(Frame(0.016f, false, true, {410, 500}), TouchCommand::None);
}

TEST(Boot, TheLanguageIndexFollowsTheSystemLocale) {
  struct Case {
    const char* locale;
    int index;
  };
  // Chinese marked TW, HK or Hant gives 1, other Chinese gives 0, and the remaining locales give
  // 2. Underscore or hyphen and an encoding suffix make no difference.
  const Case cases[] = {
      {"zh_CN.UTF-8", 0}, {"zh_SG", 0},   {"zh-Hans", 0}, {"zh", 0},    {"zh_TW.UTF-8", 1}, {"zh_HK", 1},
      {"zh-Hant-MO", 1},  {"en_GB", 2},   {"fr_FR", 2},   {"C", 2},     {"", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(game::LanguageIndexFor(engine::LanguageFromLocale(c.locale)), c.index);
  }
}

}  // namespace
