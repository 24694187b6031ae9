// The main menu's gamepad selection and commands, its openers and the top bar's,
// the loading screen and the number texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include <unicode/locid.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/DevMode.h"
#include "game/framework/ui/UISystem.h"
#include "game/screens/ScreenText.h"
#include "game/screens/main/UILoading.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/main/UITopBar.h"
#include "game/screens/run/UISettlement.h"
#include "game/screens/upgrades/UIUpgrade.h"
#include "tests/game/screens/ScreensWorld.h"
#include "tests/support/Harness.h"

namespace game::screenstest {
namespace {

// Tests the main menu at two depths. The ScreensWorld fixtures assemble a bare UIMain by hand,
// with a few buttons under the canvas, and call its gamepad handlers directly, so focus, sizes and
// texts can be read with no real content behind them. The MenuOpeners fixture boots a whole game
// from a returning player's record and works through mouse clicks and key presses, judging the
// outcome by the panels the UI system holds and by the captured log. A hand-built menu goes
// through creation, Show, moves, Hide and removal before the next one is made. The default locale
// and the development flag are shared by the whole process, so they are put back after use.
class MenuWorld : public ScreensWorld {
 protected:
  // The node stays inactive while its buttons and flags are filled in, so the creation hook that
  // runs on activation meets a finished menu. The menu leaves here hidden, and the caller has to
  // call Show before there is a highlight to read.
  UIMain* MakeMenu(bool loop, bool keepSelected) {
    engine::Node* node = Child(MainCanvas(), "UIMain");
    node->SetActive(false);
    auto* menu = node->AddComponent<UIMain>();
    for (const char* name : {"Start", "Skins", "Upgrade"}) {
      engine::Node* b = Child(*node, name);
      // 180 is the resting width; the highlight test expects a selected button at 208, which is 28
      // wider at the same height.
      engine::AsRect(b->transform())->SetSizeDelta({180, 87});
      menu->lstButtons.push_back(b->AddComponent<engine::Button>());
    }
    menu->defButton = menu->lstButtons[0];
    menu->loop = loop;
    menu->keepSelected = keepSelected;
    node->SetActive(true);  // created; its creation hook hides it
    ui->AddUI(menu, 2);
    return menu;
  }
  // Turns the selection into a name that a table can hold. A null selection reads "none", so the
  // state without focus is compared the same way as a real button.
  static std::string Selected(const UIMain& menu) {
    const engine::Button* b = menu.selectedButton();
    return b ? b->node().name() : "none";
  }
};

TEST_F(MenuWorld, UpAndDownMoveTheHighlightAndWrapOnlyWithLoop) {
  struct Case {
    bool loop;
    std::vector<std::string> moves;
    std::string selected;
  };
  // Down three times from Start goes to Skins, to Upgrade, and then stays on Upgrade without loop
  // or wraps to Start with it. One up from Start stays put or wraps to Upgrade. The empty move
  // list checks the default highlight alone.
  const Case cases[] = {
      {false, {}, "Start"},
      {false, {"down"}, "Skins"},
      {false, {"up"}, "Start"},
      {true, {"up"}, "Upgrade"},
      {false, {"down", "down", "down"}, "Upgrade"},
      {true, {"down", "down", "down"}, "Start"},
  };
  for (const Case& c : cases) {
    UIMain* menu = MakeMenu(c.loop, false);
    menu->Show();
    // Anything but "up" is taken as down, so the move lists may hold just those two words.
    for (const std::string& move : c.moves) move == "up" ? menu->OnUpClick() : menu->OnDownClick();
    EXPECT_EQ(Selected(*menu), c.selected) << "loop " << c.loop << ", " << c.moves.size() << " moves";
    menu->Hide();
    EXPECT_EQ(Selected(*menu), "none") << "no focus while the menu is inactive";
    // The menu is unregistered and a frame is run before the next case builds another UIMain under
    // the same canvas.
    ui->RemovePanel(menu);
    Frames(1);
  }
}

// A new player's menu: Skins and Upgrade sit in the hidden left group, Shop is
// switched off, Start and Settings are in sight.
class NewPlayerMenu : public MenuWorld {
 protected:
  // The order of lstButtons is the order of navigation: Skins 0, Upgrade 1, Start 2, Shop 3,
  // Settings 4. The indices used below and in the tests depend on it.
  UIMain* MakeNewPlayerMenu(bool loop) {
    engine::Node* node = Child(MainCanvas(), "UIMain");
    node->SetActive(false);
    auto* menu = node->AddComponent<UIMain>();
    engine::Node* left = Child(*node, "Left");
    menu->objLeft = left;
    for (const char* name : {"Skins", "Upgrade", "Start", "Shop", "Settings"}) {
      // Hiding the Left node takes both of its buttons out of sight while their own active flags
      // stay set, so the menu has to look at the whole hierarchy and not just at the button.
      engine::Node* b = Child(std::string(name) == "Skins" || std::string(name) == "Upgrade" ? *left : *node, name);
      engine::AsRect(b->transform())->SetSizeDelta({180, 87});
      menu->lstButtons.push_back(b->AddComponent<engine::Button>());
    }
    // Shop stays visible but cannot be pressed, which is the second reason for navigation to pass
    // a button over.
    menu->lstButtons[3]->interactable = false;
    menu->defButton = menu->lstButtons[2];
    menu->loop = loop;
    node->SetActive(true);
    ui->AddUI(menu, 2);
    // Has to be set before the caller's Show, because that is when the left group is shown or
    // hidden.
    GameManager::IsNewUse = true;
    return menu;
  }
};

TEST_F(NewPlayerMenu, UpAndDownPassOverHiddenAndDisabledButtons) {
  struct Case {
    bool loop;
    std::vector<std::string> moves;
    std::string selected;
  };
  // Only Start and Settings can be selected. Down from Start steps over Shop to Settings; another
  // down stays there without loop, and with loop passes the hidden Skins and Upgrade to reach
  // Start. Up from Start finds nothing but hidden buttons, so it stays, or with loop comes round
  // to Settings.
  const Case cases[] = {
      {false, {}, "Start"},
      {false, {"down"}, "Settings"},
      {false, {"down", "down"}, "Settings"},
      {false, {"up"}, "Start"},
      {true, {"up"}, "Settings"},
      {true, {"down"}, "Settings"},
      {true, {"down", "down"}, "Start"},
      {true, {"down", "down", "down"}, "Settings"},
  };
  for (const Case& c : cases) {
    UIMain* menu = MakeNewPlayerMenu(c.loop);
    menu->Show();
    for (const std::string& move : c.moves) move == "up" ? menu->OnUpClick() : menu->OnDownClick();
    EXPECT_EQ(Selected(*menu), c.selected) << "loop " << c.loop << ", " << c.moves.size() << " moves";
    menu->Hide();
    ui->RemovePanel(menu);
    Frames(1);
  }
}

// One menu is shown twice, and the left group disappears in between. A kept highlight has to give
// way when its button is no longer in sight, and the default button takes over.
TEST_F(NewPlayerMenu, AHiddenButtonIsNeitherKeptHighlightedNorPressed) {
  UIMain* menu = MakeNewPlayerMenu(false);
  menu->keepSelected = true;
  GameManager::IsNewUse = false;
  menu->Show();
  // From Start at index 2, two ups pass Upgrade and end on Skins at index 0, a button that the
  // next Show will hide.
  menu->OnUpClick();
  menu->OnUpClick();
  ASSERT_EQ(Selected(*menu), "Skins");
  menu->Hide();
  GameManager::IsNewUse = true;  // a fresh record: the left group goes again
  menu->Show();
  EXPECT_EQ(Selected(*menu), "Start") << "the kept highlight was hidden";
  int pressed = 0;
  // Both buttons feed one counter, so this checks that exactly one press happened; the Selected
  // check above settles which button was highlighted.
  menu->lstButtons[0]->onClick.Add([&] { ++pressed; });
  menu->lstButtons[2]->onClick.Add([&] { ++pressed; });
  EXPECT_TRUE(menu->OnSubmitClick());
  EXPECT_EQ(pressed, 1) << "Submit pressed the button in sight";
}

TEST_F(MenuWorld, TheFirstHighlightSnapsAndLaterOnesGrow) {
  UIMain* menu = MakeMenu(false, false);
  menu->Show();
  // No frame has run since Show, so the width of 208 must have been set directly and not reached
  // by animation. After the move below, 0.4 seconds pass first, because both the shrinking and the
  // growing button need time.
  EXPECT_EQ(engine::AsRect(menu->lstButtons[0]->transform())->sizeDelta(), glm::vec2(208, 87));
  menu->OnDownClick();
  Seconds(0.4f);
  EXPECT_EQ(engine::AsRect(menu->lstButtons[0]->transform())->sizeDelta(), glm::vec2(180, 87));
  EXPECT_EQ(engine::AsRect(menu->lstButtons[1]->transform())->sizeDelta(), glm::vec2(208, 87));
}

// Two downs leave the highlight on Upgrade, away from the default, so the two settings give
// different answers after Hide and Show.
TEST_F(MenuWorld, KeepSelectedBringsTheLastHighlightBack) {
  for (bool keep : {false, true}) {
    UIMain* menu = MakeMenu(false, keep);
    menu->Show();
    menu->OnDownClick();
    menu->OnDownClick();
    menu->Hide();
    menu->Show();
    EXPECT_EQ(Selected(*menu), keep ? "Upgrade" : "Start") << "keepSelected " << keep;
    menu->Hide();
    ui->RemovePanel(menu);
    Frames(1);
  }
}

TEST_F(MenuWorld, SubmitPressesTheHighlightedButton) {
  UIMain* menu = MakeMenu(false, false);
  menu->Show();
  int pressed = 0;
  // The listener sits on Skins and not on the default Start, so a press counted here proves that
  // Submit follows the moved highlight.
  menu->lstButtons[1]->onClick.Add([&] { ++pressed; });
  menu->OnDownClick();
  EXPECT_TRUE(menu->OnSubmitClick());
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(menu->OnButtonStartClick());
  EXPECT_FALSE(menu->OnButtonPowerClick());
}

TEST_F(MenuWorld, TheMenuShowsTheTopScoreGroupOnlyWithAScore) {
  UIMain* menu = MakeMenu(false, false);
  // MakeMenu leaves these optional parts unset. They are attached before Show, which decides their
  // visibility and writes the score.
  menu->objTopRun = Child(menu->node(), "TopRun");
  menu->txtTopScore = Label(*menu->objTopRun.get(), "Score");
  menu->objLeft = Child(menu->node(), "Left");
  // The score is grouped by the process-wide default locale. Pinning it to en_US makes "12,345"
  // hold on a machine with other settings, and the previous locale is put back at the end.
  icu::Locale previous = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("en_US"), status);
  GameManager::IsNewUse = true;
  menu->Show();
  EXPECT_FALSE(menu->objTopRun->activeSelf());
  EXPECT_FALSE(menu->objLeft->activeSelf()) << "a new player sees no left group";
  // Visibility is worked out in Show, so the menu is hidden and shown again for the new flag and
  // score to count.
  menu->Hide();
  GameManager::IsNewUse = false;
  Player().highScoreData.GetHighScoreByMap(MapType::Normal).TopScoreData = 12345;
  menu->Show();
  EXPECT_TRUE(menu->objTopRun->activeSelf());
  EXPECT_TRUE(menu->objLeft->activeSelf());
  EXPECT_EQ(menu->txtTopScore->text, "12,345");
  icu::Locale::setDefault(previous, status);
}

TEST_F(MenuWorld, NumbersAreGroupedByTheCulture) {
  icu::Locale previous = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("en_US"), status);
  EXPECT_EQ(FormatN0(0), "0");
  EXPECT_EQ(FormatN0(999), "999");
  EXPECT_EQ(FormatN0(1234567), "1,234,567");
  // The same number with another default locale: the separator is taken from the locale in force
  // at the time of the call.
  icu::Locale::setDefault(icu::Locale("de_DE"), status);
  EXPECT_EQ(FormatN0(1234567), "1.234.567");
  icu::Locale::setDefault(previous, status);
}

TEST_F(MenuWorld, TheLoadingBarShowsItsPercentage) {
  auto* loading = MakePanel<UILoading>("UILoading");
  loading->imgFill = ImageOn(loading->node(), "Fill");
  loading->txtPrograss = Label(loading->node(), "Text");
  // The value is a whole percentage: 37 is written as "37%" and becomes a fill of 37 / 100 = 0.37.
  loading->SetPrograss(37);
  EXPECT_EQ(loading->txtPrograss->text, "37%");
  EXPECT_FLOAT_EQ(loading->imgFill->fillAmount, 0.37f);
}

TEST_F(MenuWorld, GoldFliesAsOneToTenIcons) {
  struct Case {
    int gold, icons;
  };
  // One icon for each full hundred, held between 1 and 10: 199 gives 1, 350 gives 3 and 5000 stops
  // at 10. Zero and negative amounts still give one icon.
  for (const Case& c : {Case{0, 1}, Case{150, 1}, Case{199, 1}, Case{200, 2}, Case{350, 3}, Case{1000, 10},
                        Case{5000, 10}, Case{-300, 1}})
    EXPECT_EQ(UITopBar::GoldIconCount(c.gold), c.icons) << c.gold;
}

TEST_F(MenuWorld, TheLevelUpAnimationCallsBackOnceAndCreditsNoKeys) {
  auto* bar = MakePanel<UITopBar>("UITopBar");
  bar->txtLv = Label(bar->node(), "Lv");
  bar->txtExp = Label(bar->node(), "Exp");
  bar->ImgExpSlider = ImageOn(bar->node(), "Bar");
  bar->node().SetActive(true);
  Player().Key = 0;
  // The end state is filled in by hand: level 3, 5 experience, 2 keys. No grant has run, so if the
  // player's key count left 0, the animation would have done it.
  LvUpData data(1, 10, 500);
  data.CurrentLv = 3;
  data.CurrentExp = 5;
  data.KeyCount = 2;
  int called = 0;
  bar->ShowChangeExp(data, [&] { ++called; });
  Seconds(3.0f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(bar->txtLv->text, "3");
  EXPECT_EQ(Player().Key, 0) << "the grant credited the keys; the animation does not again";
}

// The menu of a returning player, booted with the real content.
class MenuOpeners : public ::testing::Test {
 protected:
  // The run state is static and outlives a harness, so it is cleared on both sides of each test.
  void SetUp() override { GameManager::ResetRunState(); }
  void TearDown() override {
    // The developer panel test overwrites this flag; later tests need the build's own default
    // again.
    DevMode::enabled = DevMode::kDevelopmentBuild;
    GameManager::ResetRunState();
  }

  // A fresh game each time: development mode is read when the menu is created.
  void BootToMenu() {
    // The old game is destroyed before the new one is built. Assigning alone would construct the
    // second while the first still lived, with both using the same static UI system and player
    // state.
    harness.reset();
    harness = std::make_unique<test::Harness>();
    ASSERT_TRUE(game().SaveReturningPlayer());
    ASSERT_TRUE(game().Boot());
    ASSERT_TRUE(
        game().StepUntil([] { return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<UIMain>(); }, 1200));
    game().StepSeconds(0.5f);
  }
  test::Harness& game() { return *harness; }
  UISystem& UI() { return *UISystem::Instance(); }

  // A left click of the mouse on the centre of a node; false when it is not on screen.
  bool MouseClick(const std::string& path) {
    engine::Node* node = game().Find(path);
    if (!node || !node->activeInHierarchy() || !node->transform().IsRect()) return false;
    std::array<glm::vec3, 4> corners;
    static_cast<engine::RectTransform&>(node->transform()).GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre. Corners at (100, 40)
    // and (280, 127) give x 190 and y 83, with the half pixel cut off.
    const int x = static_cast<int>((corners[0].x + corners[2].x) * 0.5f);
    const int y = static_cast<int>((corners[0].y + corners[2].y) * 0.5f);
    // This only queues the click. The press and the release happen as frames are stepped, so
    // callers step the game before looking for a result, and true means the script was loaded, not
    // that something was hit.
    return game().runtime().input().LoadScriptText(
        engine::Format("frame 1 mouse down 0 {0} {1}\nframe 2 mouse up 0 {0} {1}\n", x, y), "click");
  }

  // Whether the UI system was asked for the class: its panel is registered now, or its
  // template (which another part of the game brings) was looked for.
  bool Asked(const engine::CaptureLog& log, const std::string& className) {
    return UI().FindUI(className) != nullptr || log.Contains("ui/" + className);
  }

  // Hides what an opener showed, so the menu is in front again.
  void CloseShown(const std::string& className) {
    // The panel is null when the opener only looked for a template, and it may have closed
    // already; in both cases only the wait remains.
    if (UIPanel* panel = UI().FindUI(className); panel && panel->IsShowing()) panel->Hide();
    game().StepSeconds(0.5f);
  }

  std::unique_ptr<test::Harness> harness;
};

TEST_F(MenuOpeners, EveryButtonAsksTheUISystemForItsScreen) {
  BootToMenu();
  struct Case {
    const char* path;
    const char* className;
  };
  const Case cases[] = {
      {"UISystem/Canvas/UIMain/Left/BtnSkins/Face", "UISkins"},
      {"UISystem/Canvas/UIMain/Left/BtnUpgrade/Face", "UIUpgrade"},
      {"UISystem/Canvas/UIMain/Left/BtnShop/Face", "UIShop"},
      {"UISystem/Canvas/UIMain/Left/BtnEvent/Face", "UIEvent"},
      {"UISystem/Canvas/UIMain/Right/BtnSettings/Face", "DlgSettings"},
      {"UISystem/Canvas/UIMain/Right/BtnTopRun/Face", "UITopRun"},
      {"UISystem/Canvas/UIMain/Right/BtnGMTools/Face", "UIGMTools"},
      {"UISystem/Canvas/UITopBar/Bar/Gold/BtnAdd", "UIDlgGetGold"},
      {"UISystem/Canvas/UITopBar/Bar/Key/BtnAdd", "UIDlgGetKey"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // A new log for each case keeps a lookup made by an earlier case from counting here, and it
    // has to be open before the click to catch the message.
    engine::CaptureLog log;
    EXPECT_FALSE(Asked(log, c.className)) << "asked before the click";
    ASSERT_TRUE(MouseClick(c.path)) << c.path << " is not on screen";
    game().Step(10);
    EXPECT_TRUE(Asked(log, c.className));
    CloseShown(c.className);
    EXPECT_TRUE(UI().CheckUIShow<UIMain>()) << "the menu is back in front";
  }
}

// The gold box itself is the top bar's way into the shop (its plus button is get-gold).
TEST_F(MenuOpeners, TheTopBarsGoldBoxOpensTheShop) {
  BootToMenu();
  // The click goes to the centre of the whole box. The plus button is a child with its own
  // handler, so the get-gold dialog must not turn up.
  ASSERT_TRUE(MouseClick("UISystem/Canvas/UITopBar/Bar/Gold"));
  game().Step(10);
  const UIPanel* shop = UI().FindUI("UIShop");
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->IsShowing());
  EXPECT_EQ(UI().FindUI("UIDlgGetGold"), nullptr) << "the plus button is not hit";
}

TEST_F(MenuOpeners, TheResultsUpgradesButtonOpensTheUpgradesScreenAndCancelComesBack) {
  BootToMenu();
  // No run is played. Showing the results straight over the menu is enough to give the upgrades
  // screen something to cover.
  ASSERT_NE(UI().ShowPanel<UISettlement>(), nullptr);
  game().StepSeconds(0.5f);
  ASSERT_TRUE(game().Click("UISystem/Canvas/UISettlement/BtnUpgrade")) << "the button is on screen";
  ASSERT_TRUE(game().StepUntil([this] { return UI().CheckUIShow<UIUpgrade>(); }, 300));
  EXPECT_FALSE(UI().CheckUIShow<UISettlement>()) << "a full panel covers the results";
  // Backspace is Cancel. It must uncover the panel beneath, the results, and not go all the way to
  // the menu.
  game().PressKey(engine::KeyCode::Backspace);
  ASSERT_TRUE(game().StepUntil([this] { return UI().CheckUIShow<UISettlement>(); }, 60)) << "back to the results";
  EXPECT_FALSE(UI().CheckUIShow<UIUpgrade>());
}

TEST_F(MenuOpeners, TheTopBarCountsTheKeys) {
  BootToMenu();
  const UITopBar* bar = UI().FindUI<UITopBar>();
  ASSERT_TRUE(bar && bar->txtKey);
  EXPECT_EQ(bar->txtKey->text, std::to_string(GameManager::playerData->Key));
  // The label and the record are both read again after the change, so the check holds for whatever
  // number of keys the record started with.
  GameManager::ChangeKey(7, false);
  EXPECT_EQ(bar->txtKey->text, std::to_string(GameManager::playerData->Key)) << "a key change refreshes the bar";
}

TEST_F(MenuOpeners, TheDeveloperPanelOpensOnlyInDevelopmentMode) {
  for (const bool dev : {true, false}) {
    SCOPED_TRACE(dev ? "development mode" : "normal");
    // Set before the boot, since a menu that already exists would not notice the change.
    DevMode::enabled = dev;
    BootToMenu();
    const UIMain* menu = UI().FindUI<UIMain>();
    ASSERT_NE(menu, nullptr);
    const engine::Button* button = menu->btnGMTools.get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->node().activeSelf(), dev) << "the button";
    EXPECT_EQ(std::count(menu->lstButtons.begin(), menu->lstButtons.end(), menu->btnGMTools), dev ? 1 : 0)
        << "the gamepad selection";
    engine::CaptureLog log;
    // The key is a way in besides the button, so hiding the button is not enough: outside
    // development mode F1 must neither register the panel nor look for its template.
    game().PressKey(engine::KeyCode::F1);
    game().Step(10);
    EXPECT_EQ(Asked(log, "UIGMTools"), dev) << "F1";
  }
}

}  // namespace
}  // namespace game::screenstest
