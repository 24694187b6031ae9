// The shop, the reward popups and the get-currency dialogs through the headless
// harness with the real content: buying and opening boxes with the popups chained to
// the end and the record saved after each grant, the odds dialog, the free box, the
// consumable offer over a run, and the missing-amount dialogs in every language.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigRecords.h"
#include "game/config/ConfigTables.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/player/EconomyHooks.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/dialogs/DlgHint.h"
#include "game/screens/dialogs/DlgPause.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/preview/ActorViewer.h"
#include "game/screens/run/UIDlgRevive.h"
#include "game/screens/run/UISettlement.h"
#include "game/screens/shop/ShopWidgets.h"
#include "game/screens/shop/UIDlgBoxRewardsDetail.h"
#include "game/screens/shop/UIDlgGetBoard.h"
#include "game/screens/shop/UIDlgGetCurrency.h"
#include "game/screens/shop/UIGetProp.h"
#include "game/screens/shop/UIGetView.h"
#include "game/screens/shop/UIShop.h"
#include "game/screens/skins/UISkins.h"
#include "tests/support/Harness.h"

namespace game::screenstest {
namespace {

// Drives the shop, box popups, reward popups and missing-amount dialogs inside a booted game,
// checking both what the player sees and what reaches the saved record. The fixture boots to the
// main menu for a test, and the test then sets balances straight on the live player record, acts
// through button paths, popup clicks or hooks, and steps the harness until the screen has reacted.
// Game state, UI system, language and clock are static, so tests share them and setup and teardown
// must put them back. Draws are random, so grants are checked by comparing the live record with
// the one loaded back, not by amount.
UISystem& ShopUI() { return *UISystem::Instance(); }

// The instance check comes first because this runs as a wait condition from the first steps of the
// boot, when the UI system may not exist yet.
template <class T>
bool ShopShows() {
  return UISystem::haveInstance() && ShopUI().CheckUIShow<T>();
}

std::string LabelText(const engine::Handle<engine::TextLabel>& label) { return label.get() ? label.get()->text : "<none>"; }
bool IsActive(const engine::Node* node) { return node && node->activeSelf(); }

// Reads the record back from storage without disturbing the game. The live pointer is set aside
// and cleared so that the copy comes from the load, then put back so that later code works on the
// same live object. The result is a copy, so later changes to the player do not show in it.
PlayerData SavedShopRecord() {
  auto live = RecordManager::NowRecord;
  RecordManager::NowRecord.reset();
  EXPECT_TRUE(RecordManager::LoadRecord());
  PlayerData copy = *RecordManager::NowRecord;
  RecordManager::NowRecord = live;
  return copy;
}

// What a grant can change, as the saved record must hold it.
void ExpectShopSavedAsLive(const char* when) {
  // Puts the caller's label on any failure below, since several tests share these comparisons.
  SCOPED_TRACE(when);
  const PlayerData& live = *GameManager::playerData;
  const PlayerData saved = SavedShopRecord();
  EXPECT_EQ(saved.Gold, live.Gold);
  EXPECT_EQ(saved.Key, live.Key);
  EXPECT_EQ(saved.Token, live.Token);
  EXPECT_EQ(saved.SkateBoard, live.SkateBoard);
  EXPECT_EQ(saved.Multiple, live.Multiple);
  EXPECT_EQ(saved.Rocket, live.Rocket);
  EXPECT_EQ(saved.skins, live.skins);
  EXPECT_EQ(saved.boards, live.boards);
}

class Shop : public ::testing::Test {
 protected:
  // The order matters: static run state is cleared before the game starts, and the returning
  // player is written before the boot so that the boot finds a record. The constant seed makes the
  // random draws repeat from run to run.
  void SetUp() override {
    GameManager::ResetRunState();
    engine::Random::Shared().Seed(17);
    ASSERT_TRUE(game.SaveReturningPlayer());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return ShopShows<UIMain>(); }, 1200)) << "the main menu never showed";
  }
  void TearDown() override {
    // The free box test installs a clock that refers to a local variable of its own body, so it
    // has to be removed before anything asks for the time again.
    DateTime::SetNowSource(nullptr);
    // Style 2 is the English text that the label checks in these tests expect; some tests end in
    // style 0, which is Chinese.
    LocalManager::Instance().SetStyle(2);
    GameManager::ResetRunState();
  }

  PlayerData& Player() { return *GameManager::playerData; }

  // Uses EXPECT because the fatal ASSERT macros only work in functions that return void. The two
  // steps give the new panel time to settle before a test clicks inside it by path.
  UIShop* OpenShop() {
    UIShop* shop = ShopUI().ShowPanel<UIShop>();
    EXPECT_TRUE(shop);
    game.Step(2);
    return shop;
  }

  // A pointer click on a popup, as the player's tap gives it.
  static void ClickOn(engine::IPointerClickHandler& popup) {
    engine::PointerEventData event;
    popup.OnPointerClick(event);
  }

  // Clicks a box popup open and waits for its draw; true when the content shows.
  bool OpenAndWaitForItem(UIGetBox& box) {
    ClickOn(box);
    return game.StepUntil([&] { return box.isCompeleted || !box.isOpen; }, 300);
  }

  // Held by value, so a new harness is made for each test and it is still alive while TearDown
  // runs.
  test::Harness game;
};

// Boxes and the chained popups.

TEST_F(Shop, BuyingABoxPaysOnceOpensItAndSavesTheGrant) {
  // The starting gold is saved too, so the 4000 read back later can only come from the purchase:
  // 5000 less the price of 1000.
  Player().Gold = 5000;
  ASSERT_TRUE(RecordManager::SaveRecord());
  OpenShop();
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIShop/Boxes/Row/Normal/BtnBuy"));
  game.Step(2);
  UIGetBox* box = ShopUI().FindUI<UIGetBox>();
  ASSERT_TRUE(box && box->IsShowing()) << "a paid box opens the box popup";
  EXPECT_EQ(box->boxType, BoxType::NormalBox);
  EXPECT_EQ(Player().Gold, 4000);
  EXPECT_EQ(SavedShopRecord().Gold, 4000) << "the payment is saved";
  EXPECT_EQ(LabelText(box->txtNameAndNum), "") << "the closed box has no caption";

  ClickOn(*box);
  // One second falls between the two stages: the box counts as open at once, but the item is drawn
  // later. The second click lands in that gap and must neither draw again nor close the popup.
  game.StepSeconds(1.0f);
  EXPECT_TRUE(box->isOpen);
  EXPECT_FALSE(box->isCompeleted) << "the draw waits for the opening";
  ClickOn(*box);  // ignored while it opens
  // There are two good endings. Either the popup shows the drawn item, or a won skin is handed to
  // the reveal panel and the popup closes by itself. The checks on the caption and the closing
  // click apply to the first ending only.
  ASSERT_TRUE(game.StepUntil([&] { return box->isCompeleted || !box->IsShowing(); }, 180));
  ExpectShopSavedAsLive("after the box's grant");
  EXPECT_EQ(Player().Gold, SavedShopRecord().Gold);
  if (box->IsShowing()) {
    EXPECT_NE(LabelText(box->txtNameAndNum), "") << "the drawn item's amount and name";
    ClickOn(*box);
    game.Step(30);
    EXPECT_FALSE(box->IsShowing()) << "a click after the item showed closes the popup";
  }
  EXPECT_EQ(Player().Gold, SavedShopRecord().Gold) << "nothing is paid twice";
}

TEST_F(Shop, ShortOfGoldOrKeysABoxShowsTheToastAndNothingOpens) {
  struct Case {
    const char* tile;
    // A pointer to member lets one loop set and check Gold for one tile and Key for the others.
    int PlayerData::*balance;
    int price;
  };
  const Case cases[] = {
      {"Normal", &PlayerData::Gold, 1000},
      {"Secret", &PlayerData::Key, 5},
      {"SuperSecret", &PlayerData::Key, 15},
  };
  OpenShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    // One below the price is the tightest shortage: 999 gold, 4 keys and then 14 keys. The last
    // amount would pay for the Secret box but not for the SuperSecret one.
    Player().*c.balance = c.price - 1;
    ASSERT_TRUE(game.Click(std::string("UISystem/Canvas/UIShop/Boxes/Row/") + c.tile + "/BtnBuy"));
    game.Step(2);
    EXPECT_TRUE(ShopShows<DlgHint>());
    EXPECT_FALSE(ShopShows<UIGetBox>());
    EXPECT_EQ(Player().*c.balance, c.price - 1);
    // The toast is taken down so that the next tile's check cannot pass on the toast of the one
    // before.
    ShopUI().HidePanel<DlgHint>();
    game.Step(30);
  }
}

TEST_F(Shop, TheAdvertTileChainsThreeBoxesInOnePopupAndSavesAfterEach) {
  Player().shopData.AdCount = 10;  // only an edited record gets here
  UIShop* shop = OpenShop();
  ASSERT_TRUE(shop->adFreeBox.get());
  EXPECT_TRUE(IsActive(game.Find("UISystem/Canvas/UIShop/Boxes/Free/AdBox/Ready")));
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIShop/Boxes/Free/AdBox/Ready/BtnGet"));
  game.Step(2);
  // Taking the reward spends the whole count, which is why the tile leaves its ready state.
  EXPECT_EQ(Player().shopData.AdCount, 0);
  EXPECT_FALSE(IsActive(game.Find("UISystem/Canvas/UIShop/Boxes/Free/AdBox/Ready"))) << "the tile shows the count again";

  UIGetBox* box = ShopUI().FindUI<UIGetBox>();
  ASSERT_TRUE(box);
  // The same popup object serves the whole chain: closing one box runs a hook that shows the next,
  // so progress is read from boxType and not from a new panel.
  for (BoxType expected : {BoxType::NormalBox, BoxType::SecretBox, BoxType::SuperSecretBox}) {
    SCOPED_TRACE(static_cast<int>(expected));
    ASSERT_TRUE(box->IsShowing());
    ASSERT_EQ(box->boxType, expected);
    ASSERT_FALSE(box->isOpen) << "each box of the chain starts closed";
    ClickOn(*box);
    // The content shows, or a won skin went to the reveal panel and the box moved on.
    ASSERT_TRUE(game.StepUntil([&] { return box->isCompeleted || box->boxType != expected || !box->IsShowing(); }, 300));
    ExpectShopSavedAsLive("after the grant");
    // Click only while this box's own content is showing. If a won skin already moved the popup
    // on, the same click would open the next box, and the next pass would fail its check that the
    // box starts closed.
    if (box->isCompeleted && box->boxType == expected) {
      ClickOn(*box);
      game.Step(2);
    }
    // Takes away the reveal panel that a won skin may have left, so the next box is handled
    // without it.
    ShopUI().HidePanel<UIGetView>();
  }
  game.Step(30);
  EXPECT_FALSE(box->IsShowing()) << "the last box closes the popup";
  EXPECT_FALSE(box->onHide.HasHooks()) << "every follow-up cleared itself";
}

TEST_F(Shop, ABoxThatDrawsNothingStillClosesAndIsNotPaidAgain) {
  engine::CaptureLog log;
  // Adds the difference needed to end at exactly 3000, whatever the booted player owns. With 5300
  // gold, for example, the change is -2300.
  GameManager::ChangeGold(-Player().Gold + 3000, true);
  UIGetBox* box = ShopUI().ShowPanel<UIGetBox>();
  ASSERT_TRUE(box);
  box->ShowBox(static_cast<BoxType>(99));  // no item row and no reward rows
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIGetBox: no item row for box 99"));
  ClickOn(*box);
  // With nothing drawn there is no content to wait for and no second click, so the popup has to
  // close by itself after the opening.
  ASSERT_TRUE(game.StepUntil([&] { return !box->IsShowing(); }, 300)) << "the popup never stays open";
  EXPECT_EQ(Player().Gold, 3000);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UIGetBox: box 99 drew nothing"));
}

TEST_F(Shop, APopupClosesOnlyAfterASecondAndAHookShowsTheNextReward) {
  int closed = 0;
  // The callback runs when the first reward closes and shows the second from inside that close.
  // This checks that the closing code does not hide the popup again after the hook has refilled
  // it. The empty callback ends the chain.
  EconomyHooks::Current().ShowGetProp("Prop_Gold", "120 Gold", [&] {
    ++closed;
    EconomyHooks::Current().ShowGetProp("Prop_Key", "2 Key", {});
  });
  UIGetProp* popup = ShopUI().FindUI<UIGetProp>();
  ASSERT_TRUE(popup && popup->IsShowing());
  EXPECT_EQ(LabelText(popup->txtNameAndNum), "120 Gold");
  EXPECT_EQ(LabelText(popup->txtKey), std::to_string(Player().Key));
  game.StepSeconds(0.9f);
  ClickOn(*popup);
  EXPECT_EQ(closed, 0) << "too early";
  // 0.9 and 0.15 seconds add up to 1.05, just past the one-second limit. The time counts from the
  // latest show, so the second reward needs its own 1.05 seconds below.
  game.StepSeconds(0.15f);
  ClickOn(*popup);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(popup->IsShowing()) << "the hook showed the next reward in the same popup";
  EXPECT_EQ(LabelText(popup->txtNameAndNum), "2 Key");
  game.StepSeconds(1.05f);
  ClickOn(*popup);
  game.Step(30);
  // Still one: the first reward's callback was used up and did not run again when the second
  // reward closed.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup->IsShowing());
}

TEST_F(Shop, SubmitOnAKeyboardOrGamepadOpensAndClosesABoxAsATapDoes) {
  UIGetBox* box = ShopUI().ShowPanel<UIGetBox>();
  ASSERT_TRUE(box);
  box->ShowBox(BoxType::NormalBox);
  game.Step(2);
  game.PressKey(engine::KeyCode::Return);
  game.Step(2);
  EXPECT_TRUE(box->isOpen);
  // A won skin can close the popup without another press, so the gamepad button is tried only if
  // the popup is still there.
  ASSERT_TRUE(game.StepUntil([&] { return box->isCompeleted || !box->IsShowing(); }, 300));
  if (box->IsShowing()) {
    game.PressKey(engine::KeyCode::JoystickButton0);
    game.Step(30);
    EXPECT_FALSE(box->IsShowing());
  }
}

// The reveal panel borrows the shared preview. What must be left afterwards depends on the screen
// below: camera off with nothing there, camera on without the backdrop for the results, and both
// on for the boards tab.
TEST_F(Shop, ClosingTheRevealPanelGivesThePreviewBackToTheScreenBelow) {
  enum class Below { Nothing, Results, SkinsBoards };
  struct Case {
    Below below;
    bool cameraOn;
    bool backdrop;
  };
  const Case cases[] = {{Below::Nothing, false, false}, {Below::Results, true, false}, {Below::SkinsBoards, true, true}};
  ASSERT_TRUE(ActorViewer::haveInstance());
  ActorViewer* viewer = ActorViewer::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.below));
    if (c.below == Below::Results) ShopUI().ShowPanel<UISettlement>();
    if (c.below == Below::SkinsBoards) {
      UISkins* skins = ShopUI().ShowPanel<UISkins>();
      ASSERT_TRUE(skins);
      // The screen's first model change has to finish before the switch to boards, and the switch
      // starts a change of its own, hence the second wait.
      ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 300));
      skins->ShowBoards();
      ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 300));
    }
    EconomyHooks::Current().ShowChrarcter("Hero_2202_Show", "Raincoat Kit");
    UIGetView* reveal = nullptr;
    // The panel may not be there right after the hook call, so the condition looks it up again at
    // each check and keeps the pointer once it is found.
    ASSERT_TRUE(game.StepUntil([&] { return (reveal = ShopUI().FindUI<UIGetView>()) && reveal->IsShowing(); }, 300));
    EXPECT_EQ(LabelText(reveal->txtName), "Raincoat Kit");
    reveal->Hide();
    // Checked with no step in between, so the preview must be handed back inside Hide itself.
    EXPECT_EQ(viewer->myCamera.get()->enabled(), c.cameraOn);
    EXPECT_EQ(IsActive(viewer->objBackground.get()), c.backdrop);
    if (c.below == Below::Nothing) EXPECT_EQ(viewer->nowActorPrefab, "") << "the preview is released";
    if (c.below == Below::Results) ShopUI().HidePanel<UISettlement>();
    if (c.below == Below::SkinsBoards) ShopUI().HidePanel<UISkins>();
    game.Step(5);
  }
}

// The odds dialog.

TEST_F(Shop, TheOddsDialogShowsEachBoxsRowsAndHidesTheRest) {
  struct Case {
    BoxType box;
    const char* firstAmount;
    const char* firstChance;
  };
  // One dialog goes through all three boxes, so rows made for one box are still in the list for
  // the next and must be hidden when not needed. Null texts skip the first-row check.
  const Case cases[] = {
      {BoxType::SuperSecretBox, nullptr, nullptr},
      {BoxType::NormalBox, "100 - 300", "50.00%"},
      {BoxType::SecretBox, "500 - 1200", "37.50%"},
  };
  UIDlgBoxRewardsDetail* dialog = ShopUI().LoadUI<UIDlgBoxRewardsDetail>();
  ASSERT_TRUE(dialog);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.box));
    int rows = 0;
    // The comparison adds 1 for a matching row and 0 otherwise, so the expected count follows the
    // table content.
    for (const TbBoxRewardsConfigs& row : TbBoxRewardsConfigsList::List()) rows += row.boxType == static_cast<int>(c.box);
    dialog->Show(c.box, "Crate");
    int shown = 0;
    for (const auto& handle : dialog->boxRewardChancesItemList) shown += IsActive(&handle.get()->node());
    EXPECT_EQ(shown, rows);
    EXPECT_GE(static_cast<int>(dialog->boxRewardChancesItemList.size()), rows) << "made rows are kept";
    EXPECT_EQ(LabelText(dialog->textBoxName), "Crate");
    if (c.firstAmount) {
      UIBoxRewardChancesItem* first = dialog->boxRewardChancesItemList.front().get();
      EXPECT_EQ(LabelText(first->textRewardAmount), c.firstAmount);
      EXPECT_EQ(LabelText(first->textRewardChances), c.firstChance);
      EXPECT_EQ(LabelText(first->textRewardName), "Gold");
    }
    dialog->Hide();
  }
}

TEST_F(Shop, AnOddsRowWithAnUnknownItemStaysEmptyAndLogs) {
  struct Case {
    std::vector<int> amounts;
    const char* shown;
    float chance;
    const char* percent;
  };
  UIDlgBoxRewardsDetail* dialog = ShopUI().LoadUI<UIDlgBoxRewardsDetail>();
  ASSERT_TRUE(dialog);
  dialog->Show(BoxType::NormalBox, "Crate");
  UIBoxRewardChancesItem* row = dialog->boxRewardChancesItemList.front().get();
  // One amount stands alone, several become a range such as "10 - 30", and none gives an empty
  // text. 0.03125 is exact in binary, so 3.125 is a true half, and the expected "3.13%" requires
  // it to round up.
  const Case cases[] = {{{50}, "50", 0.125f, "12.50%"}, {{10, 20, 30}, "10 - 30", 0.03125f, "3.13%"}, {{}, "", 1.0f, "100.00%"}};
  for (const Case& c : cases) {
    TbBoxRewardsConfigs config;
    config.itemId = 2;
    config.AmountList = c.amounts;
    config.chance = c.chance;
    EXPECT_TRUE(row->SetData(config));
    EXPECT_EQ(LabelText(row->textRewardAmount), c.shown);
    EXPECT_EQ(LabelText(row->textRewardChances), c.percent);
  }
  engine::CaptureLog log;
  TbBoxRewardsConfigs unknown;
  // The row still holds the name from the known item above, so the empty name checked below proves
  // that a failed SetData clears old text.
  unknown.itemId = 424242;
  unknown.AmountList = {5};
  EXPECT_FALSE(row->SetData(unknown));
  EXPECT_EQ(LabelText(row->textRewardName), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find item. Id:424242"));
}

// The free box.

TEST_F(Shop, TheFreeBoxWaitsFourHoursAndItsTimeIsSavedWhenTaken) {
  // The clock stands still at 12:00, so the waits can be worked out exactly. A box taken at 8:10
  // is due at 12:10, leaving "0h 10m". One taken at 8:00 is due right now: the limit itself counts
  // as available, and the text shows the full wait.
  const DateTime now = DateTime::Local(2026, 12, 27, 12, 0);
  DateTime::SetNowSource([&] { return now; });
  struct Case {
    DateTime taken;
    bool available;
    const char* wait;
  };
  const Case cases[] = {
      {DateTime::Local(2026, 12, 27, 8, 10), false, "0h 10m"},
      {DateTime::Local(2026, 12, 27, 8, 0), true, "4h 0m"},
  };
  UIShop* shop = OpenShop();
  UIFreeBoxBuyItem* tile = shop->freeBoxBuy.get();
  ASSERT_TRUE(tile);
  for (const Case& c : cases) {
    Player().shopData.FreeBoxRewardTime = c.taken;
    // Showing the open shop again makes the tile work out its state from the changed time.
    shop->Show();
    EXPECT_EQ(IsActive(tile->btnFreeGet.get() ? &tile->btnFreeGet.get()->node() : nullptr), c.available);
    EXPECT_EQ(IsActive(tile->imgCompeleted.get()), !c.available);
    EXPECT_EQ(LabelText(tile->textTime), c.wait);
  }
  // Works because the last case left the box available. Taking it stores 12:00 as the new start,
  // so the wait is again the full four hours.
  tile->GetReward();
  game.Step(2);
  EXPECT_TRUE(ShopShows<UIGetBox>());
  EXPECT_EQ(LabelText(tile->textTime), "4h 0m");
  EXPECT_TRUE(IsActive(tile->imgCompeleted.get()));
  EXPECT_EQ(SavedShopRecord().shopData.FreeBoxRewardTime, now) << "taking the box is saved at once";
  UIGetBox* box = ShopUI().FindUI<UIGetBox>();
  ASSERT_TRUE(box);
  // The qualified call runs the base dialog's Hide whatever UIGetBox overrides, closing the popup
  // without opening the box.
  box->UIDialog::Hide();
  game.Step(30);
  tile->GetReward();  // a second tap before the tile refreshed
  game.Step(2);
  EXPECT_FALSE(box->IsShowing()) << "no second free box";
}

// The consumable offer and the missing-amount dialogs.

TEST_F(Shop, TheGetBoardDialogShowsAndSellsTheConsumableItIsShownFor) {
  struct Case {
    UpgradeItemType type;
    int slot;  // 0 hoverboard, 1 rocket, 2 multiplier
    int PlayerData::*stock;
    const char* price;
    const char* goldAfter;
  };
  // Each case starts with 25,300 gold, so the rocket leaves 25,300 - 2,000 = 23,300. The last case
  // has no stock field and no slot. Its null goldAfter marks that the buy button must change
  // nothing.
  const Case cases[] = {
      {UpgradeItemType::Rocket, 1, &PlayerData::Rocket, "2000", "23,300"},
      {UpgradeItemType::ScoreMultipy, 2, &PlayerData::Multiple, "3000", "22,300"},
      {UpgradeItemType::Skateboard, 0, &PlayerData::SkateBoard, "300", "25,000"},
      {UpgradeItemType::Unknow, -1, nullptr, "0", nullptr},
  };
  UIDlgGetBoard* dialog = ShopUI().LoadUI<UIDlgGetBoard>();
  ASSERT_TRUE(dialog);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Player().Gold = 25300;
    Player().Key = 12;
    if (c.stock) Player().*c.stock = 1;
    dialog->Show(c.type);
    for (int i = 0; i < 3; ++i) {
      // Exactly one of the three slots may show. Slot -1 equals no index, so for the unknown type
      // all three must be hidden.
      EXPECT_EQ(IsActive(&dialog->txtTops[i].get()->node()), i == c.slot);
      EXPECT_EQ(IsActive(&dialog->ImgItemIcons[i].get()->node()), i == c.slot);
    }
    EXPECT_EQ(LabelText(dialog->txtKey), "12");
    EXPECT_EQ(LabelText(dialog->txtGold), "25,300");
    EXPECT_EQ(LabelText(dialog->txtHave), c.stock ? "You Have:  1" : "You Have:  0");
    EXPECT_EQ(LabelText(dialog->txtGoldNeed), c.price);
    dialog->btnGoldBuy.get()->onClick.Invoke();
    if (c.goldAfter) {
      EXPECT_EQ(LabelText(dialog->txtGold), c.goldAfter);
      EXPECT_EQ(LabelText(dialog->txtHave), "You Have:  2");
      EXPECT_EQ(Player().*c.stock, 2);
    } else {
      EXPECT_EQ(Player().Gold, 25300) << "no type, no purchase";
    }
    dialog->Hide();
    game.Step(30);
  }
  // 100 gold is far below the rocket's 2000, so the purchase must stop before the stock changes.
  Player().Gold = 100;
  Player().Rocket = 1;
  dialog->Show(UpgradeItemType::Rocket);
  dialog->btnGoldBuy.get()->onClick.Invoke();
  EXPECT_TRUE(ShopShows<DlgHint>()) << "short of gold: the toast";
  EXPECT_EQ(LabelText(dialog->txtHave), "You Have:  1");
  EXPECT_EQ(Player().Rocket, 1);
  // The dialog is not shown again after the switch, so the label itself has to react to the
  // language change.
  LocalManager::Instance().SetStyle(0);
  EXPECT_EQ(LabelText(dialog->txtHave), "拥有：1") << "the stock text follows a language switch while it shows";
}

TEST_F(Shop, TheRunsOfferPausesWithoutThePauseDialogAndResumesOnceWhenItHides) {
  Player().SkateBoard = 0;
  GameManager::Start();
  // The offer must interrupt a run that is really being played, otherwise the pause and the later
  // resume would prove nothing.
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play; }, 600));
  ShowRunItemOffer(UpgradeItemType::Skateboard, {});
  UIDlgGetBoard* dialog = ShopUI().FindUI<UIDlgGetBoard>();
  ASSERT_TRUE(dialog && dialog->IsShowing());
  EXPECT_EQ(GameManager::gameState(), GameState::Pause);
  // Pauses carry an owner. The offer's own owner lets the resume be told apart from a pause made
  // by the pause dialog.
  EXPECT_TRUE(GameManager::IsPausedBy(PauseOwner::BoardOffer));
  EXPECT_FALSE(ShopShows<DlgPause>()) << "the offer pauses without the pause dialog";
  dialog->Hide();
  EXPECT_FALSE(dialog->onHide.HasHooks()) << "the resume hook cleared itself";
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play; }, 400)) << "countdown, then play";

  // The same dialog shown later from a screen never continues anything.
  GameManager::GamePause(true);
  dialog->Show(UpgradeItemType::Rocket);
  dialog->Hide();
  game.Step(2);
  EXPECT_TRUE(GameManager::IsPausedBy(PauseOwner::PauseDialog));
}

TEST_F(Shop, EachMissingAmountDialogFormatsItsLocalisedMessageAtEveryShow) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers, and the casts give
    // the three dialog types one common return type.
    UIDlgGetCurrency* (*load)();
    const char* en;
    const char* zh;
    bool holdsRevive;
  };
  const Case cases[] = {
      {"gold", [] { return static_cast<UIDlgGetCurrency*>(ShopUI().LoadUI<UIDlgGetGold>()); }, "You need 30 more gold.",
       "还需要5金币。", false},
      {"keys", [] { return static_cast<UIDlgGetCurrency*>(ShopUI().LoadUI<UIDlgGetKey>()); }, "You need 30 more keys.",
       "还需要5把钥匙。", true},
      {"tokens", [] { return static_cast<UIDlgGetCurrency*>(ShopUI().LoadUI<UIDlgGetToken>()); }, "You need 30 more tokens.",
       "还需要5个代币。", true},
  };
  // The revive dialog stays open through all the cases, because its enabled flag shows whether a
  // currency dialog holds its countdown.
  UIDlgRevive* revive = ShopUI().ShowPanel<UIDlgRevive>();
  ASSERT_TRUE(revive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalManager::Instance().SetStyle(2);
    UIDlgGetCurrency* dialog = c.load();
    ASSERT_TRUE(dialog);
    dialog->Show(30);
    EXPECT_EQ(LabelText(dialog->txtNeeded), c.en);
    EXPECT_EQ(revive->enabled(), !c.holdsRevive) << "the key and token dialogs hold the revive countdown";
    dialog->Hide();
    EXPECT_TRUE(revive->enabled());
    // The language changes while the dialog is hidden, so the next Show has to fetch the format
    // again and not reuse the English one.
    LocalManager::Instance().SetStyle(0);
    dialog->Show(5);
    EXPECT_EQ(LabelText(dialog->txtNeeded), c.zh) << "a language switch never leaves a stale format";
    LocalManager::Instance().SetStyle(2);
    // "You need " is nine characters long, so the two digits of "30" start at index 9. Replacing
    // them with "5" gives the English text for the amount now on show, for example "You need 5
    // more gold."
    EXPECT_EQ(LabelText(dialog->txtNeeded), std::string(c.en).replace(9, 2, "5")) << "a switch while it shows";
    dialog->Hide();
    game.Step(30);
  }
}

TEST_F(Shop, ATokenPurchaseShortOfTokensOpensTheGetTokenDialog) {
  Player().Token = 10;
  // The price of 40 less the 10 held gives the 30 in the message. Passing true here goes with
  // opening the dialog as well as returning false.
  EXPECT_FALSE(GameManager::CheckHaveToken(40, true));
  game.Step(2);
  UIDlgGetToken* dialog = ShopUI().FindUI<UIDlgGetToken>();
  ASSERT_TRUE(dialog && dialog->IsShowing());
  EXPECT_EQ(LabelText(dialog->txtNeeded), "You need 30 more tokens.");
  dialog->btnWatch.get()->onClick.Invoke();
  EXPECT_FALSE(dialog->IsShowing()) << "it sends the player on";
}

TEST_F(Shop, TheGetTokenPathOverTheSkinsScreenNeverLeavesItOverARun) {
  // The skins screen is opened first so that the token dialog lies on top of it, and both have to
  // be gone once the run plays.
  ASSERT_TRUE(ShopUI().ShowPanel<UISkins>());
  game.Step(10);
  Player().Token = 0;
  EXPECT_FALSE(GameManager::CheckHaveToken(60, true));
  UIDlgGetToken* dialog = ShopUI().FindUI<UIDlgGetToken>();
  ASSERT_TRUE(dialog && dialog->IsShowing());
  // Calls the watch action directly. It must close the dialog, but what lies below is only checked
  // after the run has started.
  dialog->WatchAd();
  game.Step(10);
  EXPECT_FALSE(dialog->IsShowing());
  // Whatever the player reaches from here, a run starts through the screens' one way.
  ScreenFlow::StartRun();
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play; }, 600));
  EXPECT_FALSE(ShopShows<UISkins>()) << "no skins screen over the run";
  EXPECT_FALSE(ShopShows<UIDlgGetToken>());
}

}  // namespace
}  // namespace game::screenstest
