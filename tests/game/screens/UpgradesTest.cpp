// The upgrades screen through the headless harness with the real content: a
// power-up bought level by level to its last one (saved at each step, finished
// at the end), the row's drawing over every level an edited record can hold, the
// gamepad focus over the two-column grid, Escape closing the screen but never
// under the quit dialog, and a short purse changing nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/ScreenText.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/shop/ShopWidgets.h"
#include "game/screens/upgrades/UIDlgUpgrade.h"
#include "game/screens/upgrades/UIUpgrade.h"
#include "game/screens/upgrades/UIUpgradeItem.h"
#include "tests/support/Harness.h"

namespace game::upgradestest {
namespace {

// Drives the upgrades screen and the upgrade dialog inside a booted game. The tests edit the live
// player data, click buttons by node path or call the panel's handlers directly, let frames pass,
// and then read back the data, the labels and the active nodes. The fixture leaves the screen open
// before a test body runs, so data that a panel reads when it is shown must be edited before that
// panel opens. GameManager and RecordManager keep their state in statics, which is why run state
// is reset around each harness.
constexpr const char* kRowPath = "UISystem/Canvas/UIUpgrade/Grid/Jetpack";

class UpgradesScreen : public ::testing::Test {
 protected:
  // The order matters: the returning player is saved before Boot so that the game starts from that
  // record, and the main menu must be up before the upgrades panel is shown over it. A failed
  // ASSERT here keeps the test body from running, so the bodies use screen without a null check.
  void SetUp() override {
    GameManager::ResetRunState();
    ASSERT_TRUE(game.SaveReturningPlayer());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<UIMain>(); }, 1200));
    screen = UISystem::Instance()->ShowPanel<UIUpgrade>();
    ASSERT_NE(screen, nullptr);
    game.Step(2);
  }
  void TearDown() override { GameManager::ResetRunState(); }

  PlayerData& Player() { return *GameManager::playerData; }
  UIUpgradeItem& Jetpack() { return *screen->upgradeJetpack.get(); }
  static bool Active(const engine::Handle<engine::Image>& image) { return image.get() && image->node().activeSelf(); }
  // Reads the level from storage, not from memory: the live record is set aside, NowRecord is
  // emptied and loaded afresh, and the live one is put back whether or not the load worked. A
  // failed load gives -100, which no expected level can match.
  static int SavedJetpackLevel() {
    auto live = RecordManager::NowRecord;
    RecordManager::NowRecord.reset();
    const int level = RecordManager::LoadRecord() ? RecordManager::NowRecord->JetpackLv : -100;
    RecordManager::NowRecord = live;
    return level;
  }

  test::Harness game;
  // Not owned. The tests go on using it after Hide and a second ShowPanel, so they rely on the
  // panel being kept and reused instead of rebuilt.
  UIUpgrade* screen = nullptr;
};

TEST_F(UpgradesScreen, APowerUpIsBoughtToItsLastLevelAndThenShowsFinished) {
  Player().Gold = 100000;
  // A tally kept apart from the record, lowered by the table price at each step, so a wrong charge
  // shows up at the level where it happens.
  int gold = Player().Gold;
  for (int level = 0; level < UIUpgradeItem::kLastLevel; ++level) {
    // The row of the current level holds the price of leaving it: at level 0 the row (1, 0) gives
    // the shown duration and the gold paid to reach level 1.
    const TbUpgradeItem* row = TbUpgradeItemList::FindItem(1, level);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Jetpack().level(), level);
    EXPECT_EQ(Jetpack().txtGold->text, FormatN0(row->UpgradeGold));
    EXPECT_EQ(Jetpack().progressNumber->text, engine::ToText(row->KeepTime)) << "level " << level;
    ASSERT_TRUE(game.Click(std::string(kRowPath) + "/BtnBuy")) << "level " << level;
    game.Step(2);
    gold -= row->UpgradeGold;
    EXPECT_EQ(Player().JetpackLv, level + 1);
    EXPECT_EQ(Player().Gold, gold);
    EXPECT_EQ(SavedJetpackLevel(), level + 1) << "saved at once";
  }
  EXPECT_EQ(Jetpack().level(), 6);
  EXPECT_TRUE(Jetpack().objFinishPanel->activeSelf());
  EXPECT_FALSE(Jetpack().btnBuy->node().activeSelf());
  // Click reports false because the button's node is inactive, so the mouse has no way to buy past
  // the last level. Submit does not go through that button and is tried separately below.
  EXPECT_FALSE(game.Click(std::string(kRowPath) + "/BtnBuy")) << "no buy button at the last level";
  screen->SelectItem(&Jetpack());
  // True does not mean that something was bought: a finished row gives it too, and so does a
  // screen with no rows.
  EXPECT_TRUE(screen->OnSubmitClick());
  EXPECT_EQ(Player().Gold, gold) << "Submit on a finished row buys nothing";

  // Shown again, the row is drawn from the record.
  screen->Hide();
  UISystem::Instance()->ShowPanel<UIUpgrade>();
  game.Step(1);
  EXPECT_EQ(Jetpack().level(), 6);
  EXPECT_TRUE(Jetpack().objFinishPanel->activeSelf());
}

TEST_F(UpgradesScreen, TooLittleGoldChangesNothing) {
  // The price at level 0 has to stay above 499 for this test to hold. The click itself still
  // succeeds, since the button stays active for a poor player and the refusal comes from the
  // purchase.
  Player().Gold = 499;
  ASSERT_TRUE(game.Click(std::string(kRowPath) + "/BtnBuy"));
  game.Step(2);
  EXPECT_EQ(Player().Gold, 499);
  EXPECT_EQ(Player().JetpackLv, 0);
  EXPECT_EQ(Jetpack().level(), 0);
  EXPECT_TRUE(Jetpack().btnBuy->node().activeSelf());
}

TEST_F(UpgradesScreen, TheRowIsDrawnForEveryLevelARecordCanHold) {
  struct Case {
    int level;
    int visible;    // segments 0 .. visible-1 are shown
    int green;      // the green segment, -1 for none
    int greenSprite;
    int numberAt;   // the segment the duration sits on
    bool finished;
  };
  // Level 3, for example, shows segments 0 to 3: segment 0 has the first blue, 1 and 2 the second
  // blue, and 3 the green with index 1, where the duration also sits. Level 5 takes green 2 on the
  // last segment. From level 6 on there is no green, the duration stays on segment 5 and the row
  // is finished. Level -1 shows no segment but still puts its green on segment 0.
  const Case cases[] = {
      {-1, 0, 0, 0, 0, false}, {0, 1, 0, 0, 0, false}, {1, 2, 1, 1, 1, false}, {2, 3, 2, 1, 2, false},
      {3, 4, 3, 1, 3, false},  {4, 5, 4, 1, 4, false}, {5, 6, 5, 2, 5, false}, {6, 6, -1, 0, 5, true},
      {7, 6, -1, 0, 5, true},
  };
  UIUpgradeItem& row = Jetpack();
  ASSERT_EQ(row.progressImages.size(), 6u);
  for (const Case& c : cases) {
    // Duration and price change with the level, from 9 and 100 at level -1 to 17 and 900 at level
    // 7, so text left over from the previous case cannot pass.
    row.SetData(c.level, 10 + c.level, 100 * (c.level + 2));
    for (int i = 0; i < 6; ++i) {
      const engine::Image& segment = *row.progressImages[i].get();
      EXPECT_EQ(segment.node().activeSelf(), i < c.visible) << "level " << c.level << ", segment " << i;
      // Stays null for segments above the level, whose sprite is then not checked because they are
      // hidden. The cap at 6 keeps level 7 equal to level 6.
      std::shared_ptr<engine::Sprite> expected;
      if (i == c.green) expected = SpriteOf(row.progressGreens[c.greenSprite]);
      else if (i == 0) expected = SpriteOf(row.progressBlues[0]);
      else if (i < std::min(c.level, 6)) expected = SpriteOf(row.progressBlues[1]);
      if (expected) {
        EXPECT_EQ(segment.sprite, expected) << "level " << c.level << ", segment " << i;
      }
    }
    const glm::vec3 number = row.progressNumber->transform().position();
    // Only x is compared, with half a unit of tolerance, so the label may sit at any height over
    // its segment.
    const glm::vec3 under = row.progressImages[c.numberAt]->transform().position();
    EXPECT_NEAR(number.x, under.x, 0.5f) << "level " << c.level;
    EXPECT_EQ(row.progressNumber->text, std::to_string(10 + c.level));
    EXPECT_EQ(row.objFinishPanel->activeSelf(), c.finished) << "level " << c.level;
    EXPECT_EQ(row.btnBuy->node().activeSelf(), !c.finished) << "level " << c.level << ": the buy comes back below the last";
  }
}

TEST_F(UpgradesScreen, TheFocusMovesOverTheTwoColumnGrid) {
  struct Case {
    int from;
    const char* move;
    int to;
  };
  // The rows lie as 0 1 over 2 3. Up and down move by two and wrap within the column, so 3 down is
  // 5 modulo 4, which is 1. Left and right move by one in reading order and wrap over the whole
  // grid, so 0 left is 3 and 2 left is 1.
  const Case cases[] = {
      {2, "down", 0}, {3, "down", 1}, {0, "down", 2}, {0, "up", 2}, {1, "up", 3}, {2, "up", 0},
      {3, "right", 0}, {0, "right", 1}, {0, "left", 3}, {2, "left", 1},
  };
  ASSERT_EQ(screen->lstItems.size(), 4u);
  EXPECT_EQ(screen->selectedItem(), screen->lstItems[0].get()) << "the first row has the focus when the screen opens";
  for (const Case& c : cases) {
    screen->SelectItem(screen->lstItems[c.from].get());
    // Copied into a string so that the comparisons below look at the characters; comparing two
    // char pointers would compare addresses.
    const std::string move = c.move;
    if (move == "down") screen->OnDownClick();
    if (move == "up") screen->OnUpClick();
    if (move == "left") screen->OnLeftClick();
    if (move == "right") screen->OnRightClick();
    EXPECT_EQ(screen->selectedItem(), screen->lstItems[c.to].get()) << c.from << " " << c.move;
    EXPECT_TRUE(screen->lstItems[c.to]->imgSelected->node().activeSelf());
    // A move that ended on its own row would keep the highlight, so the check for a cleared one
    // applies only when the focus has changed.
    if (c.from != c.to) {
      EXPECT_FALSE(screen->lstItems[c.from]->imgSelected->node().activeSelf());
    }
  }
  EXPECT_FALSE(screen->OnButtonStartClick());
  EXPECT_FALSE(screen->OnButtonPowerClick());
}

TEST_F(UpgradesScreen, EmptyListsNeverIndex) {
  // A copy, because the screen's own list is emptied and has to be given back before the test
  // ends.
  const auto rows = screen->lstItems;
  screen->lstItems.clear();
  // With no rows, a wrap by the row count would divide by zero and a lookup would read past the
  // end. Coming through all four moves and Submit is the test.
  for (auto move : {&UIUpgrade::OnUpClick, &UIUpgrade::OnDownClick, &UIUpgrade::OnLeftClick, &UIUpgrade::OnRightClick})
    (screen->*move)();
  EXPECT_TRUE(screen->OnSubmitClick());
  screen->lstItems = rows;

  // A row without segments or sprites keeps its values and draws its labels.
  UIUpgradeItem& row = Jetpack();
  const auto segments = row.progressImages;
  const auto blues = row.progressBlues;
  const auto greens = row.progressGreens;
  row.progressImages.clear();
  row.progressBlues.clear();
  row.progressGreens.clear();
  // Covers a level below the first, the first, a middle one and the finished one, since each picks
  // its segments and sprites differently. Level and duration must be set even when there is
  // nothing to colour.
  for (int level : {-1, 0, 3, 6}) {
    row.SetData(level, 12, 900);
    EXPECT_EQ(row.level(), level);
    EXPECT_EQ(row.progressNumber->text, "12");
  }
  row.progressImages = segments;
  row.progressBlues = blues;
  row.progressGreens = greens;
}

TEST_F(UpgradesScreen, EscapeClosesTheScreenButNotUnderTheQuitDialog) {
  auto* quit = UISystem::Instance()->ShowPanel<DlgQuitPanel>();
  ASSERT_NE(quit, nullptr);
  game.Step(1);
  // The handler is called directly, so the refusal is the screen's own and does not depend on
  // which panel a key press would reach first.
  EXPECT_FALSE(screen->OnCancelClick());
  EXPECT_TRUE(screen->IsShowing());
  // The qualified name runs the base dialog's Close without virtual dispatch, passing over any
  // Close that DlgQuitPanel declares itself.
  quit->UIDialogYesOrNo::Close(false);
  game.Step(1);
  game.PressKey(engine::KeyCode::Escape);
  game.Step(2);
  EXPECT_FALSE(screen->IsShowing());
  EXPECT_TRUE(UISystem::Instance()->CheckUIShow<UIMain>()) << "the back stack brings back the menu";

  UISystem::Instance()->ShowPanel<UIUpgrade>();
  game.Step(1);
  game.PressKey(engine::KeyCode::Backspace);  // the gamepad's Cancel
  game.Step(2);
  EXPECT_FALSE(screen->IsShowing());
  EXPECT_TRUE(UISystem::Instance()->CheckUIShow<UIMain>());
}

TEST_F(UpgradesScreen, TheUpgradeDialogOpensFromTheScreenWithTheSameRows) {
  // Set before the dialog opens, because its rows are expected to show the record as it stands at
  // that moment.
  Player().MagnetLv = 3;
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIUpgrade/BtnMore"));
  game.Step(2);
  auto* dialog = UISystem::Instance()->FindUI<UIDlgUpgrade>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShowing());
  EXPECT_EQ(dialog->upgradeMagnet->level(), 3);
  // The first argument picks the power-up and the second its level; the two only happen to be
  // equal here.
  EXPECT_EQ(dialog->upgradeMagnet->progressNumber->text, engine::ToText(TbUpgradeItemList::FindItem(3, 3)->KeepTime));
}

TEST_F(UpgradesScreen, TheUpgradeDialogsConsumableRowsShowTheStocksAndBuyOne) {
  struct Case {
    const char* row;
    // Pointers to members let one loop body check all three rows, pairing each dialog row with the
    // stock it must show and raise.
    engine::Handle<UIUpgradeItemBuy> UIDlgUpgrade::*field;
    int PlayerData::*stock;
  };
  const Case cases[] = {{"Hoverboard", &UIDlgUpgrade::upgradeHoverboards, &PlayerData::SkateBoard},
                        {"Multiplier", &UIDlgUpgrade::upgradeMultiple, &PlayerData::Multiple},
                        {"Rocket", &UIDlgUpgrade::upgradeRocket, &PlayerData::Rocket}};
  // Three different stocks, so a row wired to another item's count would show the wrong number.
  // They are set before ShowPanel because the counts are checked as drawn at the show.
  Player().SkateBoard = 4;
  Player().Multiple = 5;
  Player().Rocket = 6;
  Player().Gold = 100000;
  auto* dialog = UISystem::Instance()->ShowPanel<UIDlgUpgrade>();
  ASSERT_NE(dialog, nullptr);
  game.Step(30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    UIUpgradeItemBuy* row = (dialog->*c.field).get();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->txtCount);
    const int before = Player().*c.stock;
    EXPECT_EQ(row->txtCount->text, std::to_string(before)) << "the record's stock at the show";
    // Read again for each row, since the purchases before it have already lowered the gold. Only a
    // drop is required, not an exact price.
    const int gold = Player().Gold;
    ASSERT_TRUE(game.Click("UISystem/DlgCanvas/UIDlgUpgrade/Body/Consumables/" + std::string(c.row) + "/BtnBuy"));
    game.Step(2);
    EXPECT_EQ(Player().*c.stock, before + 1);
    EXPECT_LT(Player().Gold, gold) << "paid in gold";
    EXPECT_EQ(row->txtCount->text, std::to_string(before + 1));
  }
}

}  // namespace
}  // namespace game::upgradestest

namespace game::upgradestest {
namespace {

// The grid is tightened only on a screen exactly 904 pixels wide, when the screen first starts.
TEST(UpgradesScreenLayout, OnlyA904PixelWideScreenTightensTheGrid) {
  struct Case {
    int width;
    bool tight;
  };
  // Each width gets a harness of its own, because the grid is adjusted only at the screen's first
  // start and a reused panel would keep the earlier layout. 905 guards against a threshold in
  // place of an exact match.
  for (const Case c : {Case{904, true}, Case{905, false}, Case{540, false}}) {
    GameManager::ResetRunState();
    test::Harness game;
    ASSERT_TRUE(game.SaveReturningPlayer());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<UIMain>(); }, 1200));
    // Has to come after the boot but before the first ShowPanel, so that the panel starts with
    // this width already in force.
    game.runtime().render().SetScreenSize({c.width, 1600});  // the window the canvases follow
    game.Step(1);
    UIUpgrade* screen = UISystem::Instance()->ShowPanel<UIUpgrade>();
    game.Step(2);
    const engine::GridLayoutGroup& grid = *screen->gridLayoutGroup.get();
    // Comparing with the flag tests both directions: at 904 the left padding must be 16, and at
    // the other widths it must be something else.
    EXPECT_EQ(grid.padding.left == 16, c.tight) << c.width;
    EXPECT_EQ(grid.spacing == glm::vec2(-2.0f, 10.0f), c.tight) << c.width;
    for (const auto& row : screen->lstItems)
      EXPECT_FLOAT_EQ(row->transform().localScale().x, c.tight ? 0.95f : 1.0f) << c.width;
    GameManager::ResetRunState();
  }
}

}  // namespace
}  // namespace game::upgradestest
