// The run HUD: its timer bars' arithmetic and single end callback, the pool,
// the resume countdown, the consumable buttons and the board-stock listener; in
// a real run, the buttons' and the gauge's animations and the speed lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/motion/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/ui/UISystem.h"
#include "game/screens/run/UIDashboard.h"
#include "game/screens/run/UISpeedLines.h"
#include "game/screens/run/UIBuffTimer.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIGuide.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/run/UIStartSkill.h"
#include "tests/game/screens/ScreensWorld.h"
#include "tests/support/Harness.h"

namespace game::screenstest {
namespace {

// Builds the HUD by hand from bare nodes, so its logic can be tested without the real template or
// its animators. What depends on those is tested by HudInRun below.
class HudWorld : public ScreensWorld {
 protected:
  UIBuffTimer* MakeBar(engine::Node& parent, const std::string& name) {
    engine::Node* node = Child(parent, name);
    auto* bar = node->AddComponent<UIBuffTimer>();
    engine::Node* sliderNode = Child(*node, "Slider");
    bar->sliderTimer = sliderNode->AddComponent<engine::Slider>();
    bar->imgFill = ImageOn(*sliderNode, "Fill");
    bar->txtCount = Label(*node, "Count");
    bar->imgIcon = ImageOn(*node, "Icon");
    // An idle bar is switched off until Show, which is how the HUD's pool has to find it.
    node->SetActive(false);
    return bar;
  }
  UIStartSkill* MakeButton(engine::Node& parent, const std::string& name) {
    engine::Node* node = Child(parent, name);
    // No animator is set, so these buttons disappear through their own timed hide step and not
    // through an animation.
    auto* button = node->AddComponent<UIStartSkill>();
    button->txtCount = Label(*node, "Count");
    return button;
  }
  // A HUD as its template makes it: three bars, three buttons, the labels and the countdown.
  UIGamePlay* MakeHud() {
    engine::Node* node = Child(MainCanvas(), "UIGamePlay");
    // The node is switched off before the component is added, so that the HUD is not created while
    // its labels, bars and buttons are still empty.
    node->SetActive(false);
    auto* hud = node->AddComponent<UIGamePlay>();
    hud->txtScoreMultiple = Label(*node, "Multiple");
    hud->txtScore = Label(*node, "Score");
    hud->txtGold = Label(*node, "Gold");
    // Three bars are the whole pool. The pool test counts on that number when it expects a fourth
    // power-up to be refused.
    for (int i = 0; i < 3; ++i) hud->uiBuffTimers.push_back(MakeBar(*node, "Bar" + std::to_string(i)));
    hud->uiAddMultiple = MakeButton(*node, "Multiply");
    hud->uiRocket = MakeButton(*node, "Rocket");
    hud->uiBoard = MakeButton(*node, "Board");
    hud->objCountDown = Child(*node, "CountDown");
    hud->txtCountDown = Label(*hud->objCountDown.get(), "Number");
    node->SetActive(true);  // created now, with its fields set; its creation hides it again
    ui->AddUI(hud, 0);
    return hud;
  }
};

// Timer bars.

TEST_F(HudWorld, ABarsColourRunsFromItsBaseHueToRedAndFreezesOutsidePlay) {
  UIBuffTimer* bar = MakeBar(MainCanvas(), "Bar");
  engine::CaptureLog log;  // the test has no icon sprites
  bar->Show(BuffType::Magnet, 10.0f, nullptr);
  Seconds(5.0f);
  EXPECT_NEAR(bar->NowTime(), 5.0f, 0.02f);
  // The hue shrinks with the time left: 0.25 * 5 / 10 = 0.125. Times six that is 0.75, which lies
  // in the stretch from red to green, so red stays at 1 and green is 0.75.
  EXPECT_NEAR(UIBuffTimer::FillHue(bar->NowTime(), bar->MaxTime(), bar->baseH), 0.125f, 0.002f);
  const glm::vec4 halfway = bar->imgFill->color;
  EXPECT_NEAR(halfway.r, 1.0f, 1e-4f) << "hue 0.125 is orange: full red";
  EXPECT_NEAR(halfway.g, 0.75f, 0.01f);

  // A bar counts down in the Play state alone. The colour is compared exactly afterwards, because
  // a frozen bar has no reason to be coloured again.
  GameManager::SetGameState(GameState::Pause);
  Seconds(2.0f);
  EXPECT_NEAR(bar->NowTime(), 5.0f, 0.02f) << "paused, the bar keeps its time";
  EXPECT_EQ(bar->imgFill->color, halfway);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Load Icon Error. Name:Icon_Magnet"));
}

TEST_F(HudWorld, TheFillHueIsGuardedForABarWithNoTime) {
  struct Case {
    float value, maximum, hue;
  };
  // The hue is base * value / maximum, so 5 of 10 gives 0.125. A maximum of 0 would divide by zero
  // and has to give 0, and a negative value is held at 0 too.
  const Case cases[] = {{10, 10, 0.25f}, {5, 10, 0.125f}, {0, 10, 0}, {0, 0, 0}, {3, 0, 0}, {-1, 10, 0}};
  for (const Case& c : cases) {
    const float hue = UIBuffTimer::FillHue(c.value, c.maximum, 0.25f);
    EXPECT_FALSE(std::isnan(hue)) << c.value << "/" << c.maximum;
    EXPECT_NEAR(hue, c.hue, 1e-6f) << c.value << "/" << c.maximum;
  }
  engine::CaptureLog log;
  UIBuffTimer* bar = MakeBar(MainCanvas(), "Bar");
  int ended = 0;
  // A bar of no length takes the normal way out: its colour has to be a number at once, and the
  // next frame ends it, with one callback.
  bar->Show(BuffType::Magnet, 0.0f, [&](BuffType) { ++ended; });
  EXPECT_FALSE(std::isnan(bar->imgFill->color.g));
  Frames(1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(bar->IsShowing());
}

TEST_F(HudWorld, AddedTimeIsClampedAtTheBarsFullTime) {
  engine::CaptureLog log;
  UIBuffTimer* bar = MakeBar(MainCanvas(), "Bar");
  bar->Show(BuffType::Rocket, 10.0f, nullptr);
  Seconds(4.0f);
  // After 4 seconds 6 are left, and 6 + 8 = 14 is cut to the full 10. Without the limit the fill
  // ratio and the hue would go past their full values.
  bar->AddTime(8.0f);
  EXPECT_FLOAT_EQ(bar->NowTime(), 10.0f);
  EXPECT_NEAR(bar->imgFill->color.g, 1.0f, 1e-4f) << "recoloured as a full bar (hue 0.25)";
}

TEST_F(HudWorld, EachShowFiresItsEndCallbackExactlyOnce) {
  struct Case {
    const char* what;
    BuffType type;
    float time;
    // A crash is the exception to the one call: the bar goes into its cooldown and the end
    // callback is dropped, so those cases expect 0.
    bool removeBoardAt1s;  // a crash on the board puts the bar into its cooldown
    float runSec;
    bool hideAfter;
    int calls;
    bool showingAfter;
  };
  // With the cooldown of 5 seconds set below, a board of 2 seconds calls back at 2 and flashes
  // until 7: it still shows at 2.5 and is gone at 7.5. A board broken at 1 second flashes until 6,
  // so it is gone at 7 and still flashing at 2, when ClearBuffs ends it.
  const Case cases[] = {
      {"a bar that runs out", BuffType::ScoreX2, 2.0f, false, 2.5f, false, 1, false},
      {"a bar that ran out, then hidden", BuffType::ScoreX2, 2.0f, false, 2.5f, true, 1, false},
      {"a running bar hidden", BuffType::Magnet, 10.0f, false, 1.0f, true, 1, false},
      {"a board that runs out flashes", BuffType::Skateboard, 2.0f, false, 2.5f, false, 1, true},
      {"the board's flash ends without a second call", BuffType::Skateboard, 2.0f, false, 7.5f, false, 1, false},
      {"a board broken by a crash drops its end", BuffType::Skateboard, 10.0f, true, 7.0f, false, 0, false},
      {"a board broken by a crash, cleared at the run's end", BuffType::Skateboard, 10.0f, true, 2.0f, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::CaptureLog log;
    UIGamePlay* hud = MakeHud();
    hud->Show();
    std::vector<BuffType> calls;
    UIBuffTimer* bar = hud->AddBuffTimer(c.type, c.time, [&](BuffType t) { calls.push_back(t); });
    ASSERT_NE(bar, nullptr);
    // Fixes the length of the board's cooldown, which the times in the table are worked out for.
    bar->_cdTime = 5.0f;
    if (c.removeBoardAt1s) {
      Seconds(1.0f);
      hud->RemoveBoardBuff();
      EXPECT_TRUE(bar->cdTimeShowing());
      hud->RemoveBoardBuff();  // a second call changes nothing
      // One second has already run before the crash, so runSec stays the total time since the bar
      // was shown.
      Seconds(c.runSec - 1.0f);
    } else {
      Seconds(c.runSec);
    }
    if (c.hideAfter) hud->ClearBuffs();
    EXPECT_EQ(static_cast<int>(calls.size()), c.calls);
    // The bar's type goes back to None when it ends. The callback has to receive the type from
    // before that, or its receiver could not tell which power-up is over.
    for (BuffType t : calls) EXPECT_EQ(t, c.type) << "the callback has the bar's type, not None";
    EXPECT_EQ(bar->IsShowing(), c.showingAfter);
    if (!c.showingAfter) { EXPECT_EQ(bar->buffType(), BuffType::None); }
    // The next case builds a HUD of its own, so this one is removed together with its bars and
    // listeners, and a frame passes before the new one is made.
    ui->RemovePanel(hud);
    Frames(1);
  }
}

TEST_F(HudWorld, ThePoolReusesTheBarOfATypeAndRefusesWhenFull) {
  engine::CaptureLog log;
  UIGamePlay* hud = MakeHud();
  hud->Show();
  std::vector<std::string> calls;
  UIBuffTimer* magnet = hud->AddBuffTimer(BuffType::Magnet, 10.0f, [&](BuffType) { calls.push_back("first"); });
  Seconds(3.0f);
  UIBuffTimer* again = hud->AddBuffTimer(BuffType::Magnet, 10.0f, [&](BuffType) { calls.push_back("second"); });
  EXPECT_EQ(again, magnet) << "a power-up taken again restarts its own bar";
  // At this point 7 seconds were left. Taking the power-up again sets the bar to 10 and does not
  // add up to 17.
  EXPECT_FLOAT_EQ(magnet->NowTime(), 10.0f);
  EXPECT_NE(hud->AddBuffTimer(BuffType::Jetpack, 5.0f, nullptr), nullptr);
  EXPECT_NE(hud->AddBuffTimer(BuffType::ElasticShoes, 5.0f, nullptr), nullptr);
  // Magnet, Jetpack and ElasticShoes hold the three bars. A fourth type gets null and pushes none
  // of them out, so a caller has to be ready for a null bar.
  EXPECT_EQ(hud->AddBuffTimer(BuffType::ScoreX2, 5.0f, nullptr), nullptr) << "every bar is busy";
  EXPECT_EQ(hud->GetBuffTimer(BuffType::ScoreX2), nullptr);
  EXPECT_EQ(hud->GetBuffTimer(BuffType::Magnet), magnet);

  hud->BuffTimerPause(BuffType::Magnet);
  // Six seconds is longer than the two other bars last, so time really passes while the paused one
  // stays at 10.
  Seconds(6.0f);
  EXPECT_FLOAT_EQ(magnet->NowTime(), 10.0f) << "a paused bar does not count";
  hud->BuffTimerContinue(BuffType::Magnet);
  // Half a second more than the bar's 10, so it ends. The list then holds one entry, which proves
  // both that the second callback ran once and that the first was dropped at the restart.
  Seconds(10.5f);
  EXPECT_EQ(calls, std::vector<std::string>{"second"}) << "the replaced callback never runs";
}

TEST_F(HudWorld, TheMultiplierTurnsGreenWhileADoubleScoreBarRuns) {
  engine::CaptureLog log;
  UIGamePlay* hud = MakeHud();
  hud->Show();
  const glm::vec4 yellow = hud->txtScoreMultiple->color;
  EXPECT_NEAR(yellow.g, 0.92156863f, 1e-5f);
  hud->AddBuffTimer(BuffType::ScoreX2, 1.0f, nullptr);
  EXPECT_EQ(hud->txtScoreMultiple->color, glm::vec4(0, 1, 0, 1));
  Seconds(1.5f);
  EXPECT_EQ(hud->txtScoreMultiple->color, yellow);
  // The bar above ended by running out; this one is cut short by ClearBuffs. Both ways have to
  // give the colour back, or the next run would start with a green multiplier.
  hud->AddBuffTimer(BuffType::ScoreX2, 5.0f, nullptr);
  hud->ClearBuffs();
  EXPECT_EQ(hud->txtScoreMultiple->color, yellow);
}

TEST_F(HudWorld, TheLabelsReadTheRunEveryFrame) {
  engine::CaptureLog log;
  UIGamePlay* hud = MakeHud();
  hud->Show();
  struct Case {
    int score;
    const char* text;
  };
  // The score is padded to eight digits, and a score of nine digits is shown whole, not cut.
  for (const Case& c : {Case{0, "00000000"}, Case{12345, "00012345"}, Case{123456789, "123456789"}}) {
    // A new PlayGameData for each case, because AddScore adds to what is there: the last case
    // would otherwise read 123469134.
    GameManager::playGameData = PlayGameData();
    GameManager::playGameData.AddScore(c.score);
    Frames(1);
    EXPECT_EQ(hud->txtScore->text, c.text);
  }
  GameManager::playGameData.AddMultiple(6);
  GameManager::playGameData.AddGold(42);
  Frames(1);
  // The multiplier starts at 1, so adding 6 reads x7.
  EXPECT_EQ(hud->txtScoreMultiple->text, "x7");
  EXPECT_EQ(hud->txtGold->text, "42");
}

// The resume countdown.

TEST_F(HudWorld, TheCountdownCallsBackAfterThreeNumbersUnlessStopped) {
  UIGamePlay* hud = MakeHud();
  hud->Show();
  int resumed = 0;
  // The numbers 3, 2 and 1 stand for a second each. At 1.2 seconds the label reads 2, and at 3.2
  // seconds the countdown is over and has called back once.
  hud->ShowCountDown([&] { ++resumed; });
  EXPECT_TRUE(hud->objCountDown->activeSelf());
  EXPECT_EQ(hud->txtCountDown->text, "3");
  Seconds(1.2f);
  EXPECT_EQ(hud->txtCountDown->text, "2");
  Seconds(2.0f);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(hud->objCountDown->activeSelf());
  EXPECT_FALSE(hud->IsCountingDown());

  hud->ShowCountDown([&] { ++resumed; });
  Seconds(1.2f);
  hud->HideCountDown();
  EXPECT_FALSE(hud->objCountDown->activeSelf());
  // Hiding a countdown that has already been stopped has to be harmless.
  hud->HideCountDown();
  // 1.2 + 3 seconds is well past the end of a full countdown, so a callback that was still pending
  // would have run by now.
  Seconds(3.0f);
  EXPECT_EQ(resumed, 1) << "a stopped countdown never resumes the run";
}

// The consumable buttons.

TEST_F(HudWorld, EveryRunShowsTheThreeButtonsWithTheStocksOfNow) {
  engine::CaptureLog log;
  UIGamePlay* hud = MakeHud();
  // The stocks are set before Show, which is when the buttons take their counts.
  Player().SkateBoard = 2;
  Player().Multiple = 3;
  Player().Rocket = 1;
  hud->Show();
  EXPECT_TRUE(hud->uiBoard->IsShowing());
  EXPECT_TRUE(hud->uiAddMultiple->IsShowing());
  EXPECT_TRUE(hud->uiRocket->IsShowing());
  EXPECT_EQ(hud->uiAddMultiple->txtCount->text, "3");
  // The buttons close after 5 seconds of play and their hide step takes 1.1 more, so 6.2 seconds
  // lies just past the end.
  Seconds(5.0f + 1.2f);
  EXPECT_FALSE(hud->uiAddMultiple->IsShowing()) << "closed after 5 s of play, gone 1.1 s later";
  EXPECT_FALSE(hud->uiRocket->IsShowing());

  hud->Hide();
  Player().Multiple = 1;
  hud->Show();
  EXPECT_TRUE(hud->uiAddMultiple->IsShowing()) << "the next run brings the button back";
  EXPECT_EQ(hud->uiAddMultiple->txtCount->text, "1");
  EXPECT_EQ(hud->addMultipleLv, 0);

  hud->Hide();
  // The map is read when the HUD is shown, so it is changed between Hide and Show. It is a static
  // and is set back at the end for the tests that follow.
  GameManager::mapType = MapType::Sewer;
  hud->Show();
  EXPECT_FALSE(hud->uiRocket->IsShowing()) << "no rocket on the Sewer map";
  GameManager::mapType = MapType::Normal;
}

TEST_F(HudWorld, TheMultiplierIsUsedThreeTimesAtMostAndOnlyInPlay) {
  engine::CaptureLog log;
  UIGamePlay* hud = MakeHud();
  Player().Multiple = 5;
  hud->Show();
  engine::PointerEventData click;
  GameManager::SetGameState(GameState::Pause);
  hud->uiAddMultiple->OnPointerClick(click);
  EXPECT_EQ(Player().Multiple, 5) << "paused: nothing";
  GameManager::SetGameState(GameState::Play);
  // A stock of 5 is larger than the limit, so it is the limit of three uses that stops the fourth
  // click and not an empty stock: 5 - 3 = 2 are left.
  for (int i = 0; i < 4; ++i) hud->uiAddMultiple->OnPointerClick(click);
  EXPECT_EQ(hud->addMultipleLv, 3);
  EXPECT_EQ(Player().Multiple, 2) << "the fourth click does nothing";
  EXPECT_FALSE(hud->uiAddMultiple->IsShowing()) << "the button went at the third use";
}

// Listeners.

TEST_F(HudWorld, ASecondShowKeepsOneBoardStockListenerAndHideDropsIt) {
  engine::CaptureLog log;
  UIGamePlay* hud = MakeHud();
  // The event is static and may have other listeners, so the test compares with the count from
  // before and not with fixed numbers.
  const size_t before = GameManager::onBoardNumChange.size();
  hud->Show();
  // Shown twice without a Hide between. A listener added on each Show would leave two, and the
  // single Hide below would remove just one of them.
  hud->Show();
  EXPECT_EQ(GameManager::onBoardNumChange.size(), before + 1);
  Player().SkateBoard = 4;
  GameManager::onBoardNumChange.Invoke(4);
  EXPECT_EQ(hud->uiBoard->txtCount->text, "4");
  hud->Hide();
  EXPECT_EQ(GameManager::onBoardNumChange.size(), before);
}

TEST_F(HudWorld, TheTutorialRunHidesTheBoardButtonAndItsEndTakesTheOverlay) {
  engine::CaptureLog log;
  UIGamePlay* hud = MakeHud();
  auto* guide = LoadPanel<UIGuide>("UIGuide");
  guide->Show();
  // The flag has to be set before Show, which decides there whether the board button appears. It
  // is static, so the test clears it at the end.
  GameManager::IsGuide = true;
  hud->Show();
  EXPECT_FALSE(hud->uiBoard->node().activeSelf());
  guide->ShowGuide(GuideType::DoubleClick, "");
  EXPECT_TRUE(hud->uiBoard->node().activeSelf()) << "the double-tap step shows the board button";
  hud->Hide();
  EXPECT_FALSE(guide->IsShowing()) << "a run that ends takes the tutorial overlay with it";
  GameManager::IsGuide = false;
}

// A returning player's run, started from the menu with the real content.
class HudInRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run state is static: it is reset before the boot in case an earlier test left a run
    // behind, and again in TearDown for the next one.
    GameManager::ResetRunState();
    ASSERT_TRUE(game.SaveReturningPlayer());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<UIMain>(); }, 1200));
    game.StepSeconds(0.5f);
    // Gives the multiplier button a stock before the run starts, so the gauge test has something
    // to use.
    GameManager::playerData->Multiple = 3;
    game.PressKey(engine::KeyCode::Return);
    // Stops on the first frame with both the Play state and the HUD. The start pose test depends
    // on that: a further step here would let the pop animation move on before it looks.
    ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play && UISystem::Instance()->CheckUIShow<UIGamePlay>(); }, 600));
    hud = UISystem::Instance()->FindUI<UIGamePlay>();
  }
  void TearDown() override { GameManager::ResetRunState(); }

  test::Harness game;
  UIGamePlay* hud = nullptr;
};

TEST_F(HudInRun, TheButtonsPopInAndTheirHideAnimationSwitchesThemOff) {
  UIStartSkill* multiply = hud->uiAddMultiple.get();
  UIStartSkill* board = hud->uiBoard.get();
  ASSERT_TRUE(multiply && board && multiply->animator && board->animator);
  game.Step(2);  // the animators enter their first state, then take "Show"
  for (UIStartSkill* button : {multiply, board}) {
    EXPECT_TRUE(button->IsShowing());
    EXPECT_LT(button->transform().localScale().x, 1.0f) << button->node().name() << " pops in";
  }
  game.StepSeconds(0.5f);
  for (UIStartSkill* button : {multiply, board})
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f) << button->node().name() << " at full size";
  // The multiplier closes after its show time of play; its animation switches it off
  // before the button's own hide step would come.
  ASSERT_TRUE(game.StepUntil([&] { return !multiply->IsShowing(); }, static_cast<int>((multiply->showTime + 1.1f) * 60.0f)))
      << "still on after its show time and the hide step";
  // The hide step would clear this flag as it switches the button off. The flag still being set
  // means that the animation got there first.
  EXPECT_TRUE(multiply->isClosing) << "the animation, not the hide step, switched it off";
  EXPECT_TRUE(board->IsShowing()) << "the board button stays for the run";
}

TEST_F(HudInRun, TheFrameThatShowsTheButtonsDrawsThemAtThePopsStartPose) {
  // The set-up stepped until the frame the HUD came up on; nothing has been animated since.
  for (UIStartSkill* button : {hud->uiAddMultiple.get(), hud->uiBoard.get()}) {
    ASSERT_TRUE(button && button->animator && button->IsShowing());
    // The animator has to be in its Show state, with the pose applied, in the same frame that the
    // HUD appears. Otherwise the buttons would be drawn once at full size before they pop in.
    EXPECT_EQ(button->animator->currentStateName(), "Show") << button->node().name();
    EXPECT_EQ(button->transform().localScale(), glm::vec3(0, 0, 1)) << button->node().name() << " starts from nothing";
  }
}

TEST_F(HudInRun, TheGaugeShowsAUseAndItsHideAnimationSwitchesItOff) {
  UIDashboard* gauge = hud->uiDashboard.get();
  ASSERT_TRUE(gauge && gauge->animator);
  EXPECT_FALSE(gauge->IsShowing());
  // Lets the button grow to full size first, since the click needs an area to hit and the pop
  // starts at scale 0.
  game.StepSeconds(0.5f);  // the buttons pop in
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIGamePlay/Skills/Multiply"));
  game.StepSeconds(0.6f);
  ASSERT_TRUE(gauge->IsShowing());
  EXPECT_EQ(hud->addMultipleLv, 1);
  EXPECT_TRUE(gauge->objRight->activeSelf());
  EXPECT_FLOAT_EQ(gauge->transform().localScale().x, 1.0f);
  ASSERT_TRUE(game.StepUntil([&] { return !gauge->IsShowing(); }, static_cast<int>((gauge->showTime + 1.0f) * 60.0f)))
      << "the gauge stays on after its show time";
}

TEST_F(HudInRun, SpeedLinesRunOnlyWhileSwitchedOn) {
  engine::ParticleSystem* lines = hud->ps.get();
  ASSERT_NE(lines, nullptr);
  // The particles are simulated on a child node, while the component on its parent turns them into
  // the streaks drawn on the HUD. That is why the particles themselves can lie out of sight of the
  // cameras.
  const UISpeedLines* drawing = lines->node().parent()->GetComponent<UISpeedLines>();
  ASSERT_NE(drawing, nullptr);
  EXPECT_FALSE(lines->isPlaying()) << "off until a board skill asks";
  EXPECT_LT(lines->transform().position().z, -1000.0f) << "behind every camera";
  struct Case {
    bool open;
    bool drawn;
  };
  // On, off and on again: the last case proves that the lines can be restarted after a stop.
  for (const Case c : {Case{true, true}, Case{false, false}, Case{true, true}}) {
    hud->ControlSpeedPs(c.open);
    // One second has to be enough both to emit new particles and to let the old ones die out, as
    // the off case expects a count of 0 and no vertices.
    game.StepSeconds(1.0f);
    EXPECT_EQ(lines->isPlaying(), c.open);
    EXPECT_EQ(lines->particleCount() > 0, c.drawn);
    EXPECT_EQ(!const_cast<UISpeedLines*>(drawing)->vertices().empty(), c.drawn) << "the streaks on the HUD";
  }
}

}  // namespace
}  // namespace game::screenstest
