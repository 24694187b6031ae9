// The hero preview and the skins screen through the headless harness with the real
// content: the preview's loads (a failed one, overlapping ones, one after Hide, boards
// on one hero) and buying skins with gold, keys and tokens, with enough and short.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/framework/SyncWorldPos.h"
#include "game/framework/effects/EffectController.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/run/HeroController.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreensHooks.h"
#include "game/screens/dialogs/DlgHint.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/run/UIHighScore.h"
#include "game/screens/shop/UIGetView.h"
#include "game/screens/run/UISettlement.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/preview/ActorViewer.h"
#include "game/screens/preview/PropViewer.h"
#include "game/screens/skins/UIMe_Items.h"
#include "game/screens/skins/UISkins.h"
#include "tests/support/Harness.h"

namespace game::screenstest {
namespace {

template <class T>
bool SkinsShows() {
  return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<T>();
}

struct Loaded {
  bool done = false;
  HeroController* hero = nullptr;
};

engine::Task<> Await(engine::Task<HeroController*> load, std::shared_ptr<Loaded> out) {
  out->hero = co_await std::move(load);
  out->done = true;
}

// Live models under a node (destroyed ones read as gone at once).
int LiveChildren(const engine::Node* node) {
  if (!node) return 0;
  return static_cast<int>(std::count_if(node->children().begin(), node->children().end(),
                                        [](const auto& c) { return c && !c->IsDestroyed(); }));
}

PlayerData SavedSkinsRecord() {
  auto live = RecordManager::NowRecord;
  RecordManager::NowRecord.reset();
  EXPECT_TRUE(RecordManager::LoadRecord());
  PlayerData copy = *RecordManager::NowRecord;
  RecordManager::NowRecord = live;
  return copy;
}

class Skins : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetRunState();
    ASSERT_TRUE(game.SaveReturningPlayer());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return SkinsShows<UIMain>(); }, 1200)) << "the main menu never showed";
    ASSERT_TRUE(ActorViewer::haveInstance()) << "the game scene carries the preview";
    viewer = ActorViewer::Instance();
  }
  void TearDown() override { GameManager::ResetRunState(); }

  // What a load handed back, once it is done.
  std::shared_ptr<Loaded> Load(const std::string& prefab) {
    auto result = std::make_shared<Loaded>();
    Await(viewer->LoadActorAsync(prefab), result).Detach();
    return result;
  }

  UISkins* OpenSkins() {
    UISkins* skins = UISystem::Instance()->ShowPanel<UISkins>();
    EXPECT_TRUE(skins);
    EXPECT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted() && skins->hero.get(); }, 300));
    return skins;
  }

  UIMe_ViewItem* Cell(UISkins& skins, int skinId) {
    for (const auto& handle : skins._lstViewItems)
      if (UIMe_ViewItem* cell = handle.get(); cell && cell->SkinId() == skinId) return cell;
    return nullptr;
  }

  test::Harness game;
  ActorViewer* viewer = nullptr;
};

TEST_F(Skins, AFailedLoadLeavesThePreviewAbleToShowTheNextModel) {
  auto first = Load("Hero_2201_Show");
  ASSERT_TRUE(game.StepUntil([&] { return first->done; }, 60));
  ASSERT_TRUE(first->hero);
  auto broken = Load("NoSuchHero");
  ASSERT_TRUE(game.StepUntil([&] { return broken->done; }, 60));
  EXPECT_FALSE(broken->hero);
  EXPECT_TRUE(viewer->nowActorPrefab.empty()) << "no hidden model stays recorded as staged";
  // Even the key of the model before the failure loads again and shows.
  auto again = Load("Hero_2201_Show");
  ASSERT_TRUE(game.StepUntil([&] { return again->done; }, 60));
  ASSERT_TRUE(again->hero);
  EXPECT_TRUE(again->hero->node().activeInHierarchy());
  EXPECT_EQ(LiveChildren(viewer->roleRoot.get()), 1);
}

TEST_F(Skins, OverlappingLoadsKeepOnlyTheNewestAndNeverHandBackAGoneModel) {
  auto older = Load("Hero_2202_Show");
  auto newer = Load("Hero_2203_Show");
  ASSERT_TRUE(game.StepUntil([&] { return older->done && newer->done; }, 60));
  EXPECT_FALSE(older->hero) << "the superseded load hands back nothing";
  ASSERT_TRUE(newer->hero);
  EXPECT_EQ(viewer->nowActorPrefab, "Hero_2203_Show");
  game.Step(2);
  EXPECT_EQ(LiveChildren(viewer->roleRoot.get()), 1);

  // Asking again for the staged model while another load is on its way keeps the staged
  // one, shown, with its shadow.
  viewer->Show(ActorViewer::ViewMode::Normal, true, false);
  auto other = Load("Hero_2202_Show");
  auto same = Load("Hero_2203_Show");
  ASSERT_TRUE(game.StepUntil([&] { return other->done && same->done; }, 60));
  EXPECT_FALSE(other->hero);
  ASSERT_EQ(same->hero, newer->hero);
  EXPECT_TRUE(same->hero->node().activeSelf());
  EXPECT_TRUE(viewer->shadow.get()->node().activeSelf());
  EXPECT_TRUE(viewer->myCamera.get()->enabled());
  game.Step(2);
  EXPECT_EQ(LiveChildren(viewer->roleRoot.get()), 1);
}

TEST_F(Skins, ALoadThatEndsAfterHideStagesNothing) {
  auto late = Load("Hero_2202_Show");
  viewer->Hide();
  ASSERT_TRUE(game.StepUntil([&] { return late->done; }, 60));
  EXPECT_FALSE(late->hero);
  EXPECT_FALSE(viewer->nowHero.get());
  game.Step(2);
  EXPECT_EQ(LiveChildren(viewer->roleRoot.get()), 0);
}

TEST_F(Skins, ShowBoardNeverPilesBoardsUnderOneHero) {
  ShowBoardAsync("Hero_2201_Show", "Board_101", "Birch Plank").Detach();
  ShowBoardAsync("Hero_2201_Show", "Board_201", "Comet").Detach();
  game.StepSeconds(0.5f);
  HeroController* hero = viewer->nowHero.get();
  ASSERT_TRUE(hero);
  EXPECT_EQ(LiveChildren(hero->boardNode.get()), 1);
  ShowBoardAsync("Hero_2201_Show", "Board_301", "Kite Glider").Detach();
  game.StepSeconds(0.5f);
  EXPECT_EQ(LiveChildren(viewer->nowHero.get()->boardNode.get()), 1);
  // It ends with the reveal of the board's name, the hero on the board stage without decorations.
  UIGetView* reveal = UISystem::Instance()->FindUI<UIGetView>();
  ASSERT_TRUE(reveal && reveal->IsShowing());
  EXPECT_EQ(reveal->txtName.get()->text, "Kite Glider");
  for (const auto& decoration : viewer->nowHero.get()->lstShowNodes)
    if (engine::Node* n = decoration.get()) EXPECT_FALSE(n->activeSelf());
}

// The prop preview keeps the old prop until the new one is there, lets only the newest
// of overlapping loads stage, stages nothing after Hide, and opening a prop without an
// animator does nothing.
TEST_F(Skins, ThePropPreviewStagesOnlyItsNewestLoad) {
  ASSERT_TRUE(PropViewer::haveInstance());
  PropViewer* props = PropViewer::Instance();
  props->LoadAsync("Board_101");
  ASSERT_TRUE(game.StepUntil([&] { return props->objNowProp.get() != nullptr; }, 60));
  engine::Handle<engine::Node> first = props->objNowProp;
  props->LoadAsync("Board_201");
  props->LoadAsync("Board_301");
  EXPECT_EQ(props->objNowProp.get(), first.get()) << "the old prop shows while the new one loads";
  ASSERT_TRUE(game.StepUntil([&] { return props->nowPropName == "Board_301"; }, 60));
  game.Step(2);
  EXPECT_FALSE(first.get());
  EXPECT_EQ(LiveChildren(props->propRoot.get()), 1) << "the superseded load left nothing behind";
  props->OpenBox();  // a board has no animator
  props->LoadAsync("Board_401");
  props->Hide();
  game.Step(10);
  EXPECT_FALSE(props->objNowProp.get());
  EXPECT_TRUE(props->nowPropName.empty());
  EXPECT_EQ(LiveChildren(props->propRoot.get()), 0);
  EXPECT_FALSE(props->myCamera.get()->enabled());
}

// Each currency, with enough and one short: enough buys, selects and saves the skin;
// short changes nothing (gold and keys say so in the toast).
TEST_F(Skins, BuyingASkinPaysByItsGetModeOrChangesNothing) {
  struct Case {
    int skinId;
    int PlayerData::*balance;
    int price;
    bool enough;
    bool toast;
  };
  const Case cases[] = {
      {2202, &PlayerData::Gold, 6000, true, false},  {2202, &PlayerData::Gold, 6000, false, true},
      {2302, &PlayerData::Key, 30, true, false},     {2302, &PlayerData::Key, 30, false, true},
      {2203, &PlayerData::Token, 60, true, false},   {2203, &PlayerData::Token, 60, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skin " << c.skinId << (c.enough ? " enough" : " short"));
    PlayerData& player = *GameManager::playerData;
    player.skins = {2201};
    player.selectedSkin = 2201;
    player.*c.balance = c.enough ? c.price : c.price - 1;
    ASSERT_TRUE(RecordManager::SaveRecord());
    UISkins* skins = OpenSkins();
    ASSERT_TRUE(skins);
    UIMe_ViewItem* cell = Cell(*skins, c.skinId);
    ASSERT_TRUE(cell);
    skins->OnItemClick(cell);
    ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 120));
    ASSERT_TRUE(skins->btnGoldBuy.get() && skins->btnGoldBuy.get()->node().activeSelf()) << "the buy button shows";
    skins->OnBuyButtonClick();
    game.Step(2);
    const bool owned = std::count(player.skins.begin(), player.skins.end(), c.skinId) > 0;
    EXPECT_EQ(owned, c.enough);
    EXPECT_EQ(player.*c.balance, c.enough ? 0 : c.price - 1);
    EXPECT_EQ(player.selectedSkin, c.enough ? c.skinId : 2201);
    EXPECT_EQ(SkinsShows<DlgHint>(), c.toast);
    const PlayerData saved = SavedSkinsRecord();
    EXPECT_EQ(std::count(saved.skins.begin(), saved.skins.end(), c.skinId) > 0, c.enough) << "the grant is saved at once";
    if (c.enough) {
      EXPECT_TRUE(cell->objSelected.get()->activeSelf());
      UIGetView* reveal = UISystem::Instance()->FindUI<UIGetView>();
      ASSERT_TRUE(reveal && reveal->IsShowing()) << "the purchase is revealed";
      reveal->Hide();
      EXPECT_TRUE(viewer->nowHero.get()) << "the reveal gives the preview back to the screen";
    }
    skins->Hide();
    UISystem::Instance()->HidePanel<DlgHint>();
    game.Step(2);
  }
}

TEST_F(Skins, TheBoardTabBuysTheBoardOnDisplayNotTheCharacter) {
  PlayerData& player = *GameManager::playerData;
  player.skins = {2201};
  player.selectedSkin = 2201;
  player.Gold = 100000;
  UISkins* skins = OpenSkins();
  ASSERT_TRUE(skins);
  skins->OnItemClick(Cell(*skins, 2202));  // an unowned hero on display
  ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 120));
  skins->OnNextClick();
  ASSERT_TRUE(game.StepUntil([&] { return skins->viewType == ViewType::Boards && skins->SelectChangeCompeleted(); }, 120));
  UIMe_ViewItem* board = Cell(*skins, 102);
  ASSERT_TRUE(board);
  skins->OnItemClick(board);
  ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted() && skins->objBoard.get(); }, 120));
  skins->OnBuyButtonClick();
  EXPECT_TRUE(std::count(player.boards.begin(), player.boards.end(), 102));
  EXPECT_FALSE(std::count(player.skins.begin(), player.skins.end(), 2202)) << "the hero was not bought with it";
  EXPECT_EQ(player.Gold, 100000 - 3000);
}

TEST_F(Skins, ModelsThatArriveAfterATabSwitchOrHideAreDropped) {
  UISkins* skins = OpenSkins();
  ASSERT_TRUE(skins);
  skins->OnItemClick(Cell(*skins, 2203));  // a skin with a show effect, still loading
  skins->Hide();
  game.StepSeconds(0.5f);
  EXPECT_FALSE(skins->hero.get());
  EXPECT_FALSE(skins->heroShowEffect.get());
  EXPECT_FALSE(viewer->nowHero.get()) << "nothing of the preview outlives the screen";
  EXPECT_TRUE(skins->SelectChangeCompeleted()) << "no mask is left over the screen";

  skins = OpenSkins();
  skins->OnItemClick(Cell(*skins, 2302));
  skins->OnNextClick();  // the board tab before the hero arrives
  ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted() && skins->objBoard.get(); }, 120));
  EXPECT_EQ(viewer->nowActorPrefab, "Hero_2201_Show") << "the board rides the hero in use";

  // A board picked while the tab's hero is still on its way still gets its rider.
  skins->OnLastClick();
  ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 120));
  skins->OnItemClick(Cell(*skins, 2302));
  ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 120));
  skins->OnNextClick();  // the hero in use starts loading
  skins->OnItemClick(Cell(*skins, 201));
  ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted() && skins->objBoard.get(); }, 120));
  ASSERT_TRUE(viewer->nowHero.get());
  EXPECT_EQ(viewer->nowActorPrefab, "Hero_2201_Show");
  EXPECT_EQ(LiveChildren(viewer->nowHero.get()->boardNode.get()), 1);
  EXPECT_EQ(skins->hero.get(), viewer->nowHero.get());
}

bool Active(const engine::Node* node) { return node && node->activeSelf(); }

// The show effect of a skin is taken off before the next skin comes and on Hide, so no
// effect stays on a hero it does not belong to.
TEST_F(Skins, TheShowEffectGoesBeforeTheNextSkinAndOnHide) {
  UISkins* skins = OpenSkins();
  ASSERT_TRUE(skins);
  for (bool byHide : {false, true}) {
    skins->OnItemClick(Cell(*skins, 2203));  // Neon Kit has a show effect
    ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 120));
    EffectController* effect = skins->heroShowEffect.get();
    ASSERT_TRUE(effect);
    engine::Handle<engine::Node> effectNode(&effect->node());
    EXPECT_TRUE(effectNode.get()->activeInHierarchy());
    if (byHide) {
      skins->Hide();
    } else {
      skins->OnItemClick(Cell(*skins, 2202));  // no effect of its own
      EXPECT_FALSE(skins->heroShowEffect.get()) << "taken off at once, before the new hero loads";
      ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 120));
    }
    game.Step(1);
    EXPECT_FALSE(skins->heroShowEffect.get());
    EXPECT_FALSE(effectNode.get() && effectNode.get()->activeInHierarchy()) << (byHide ? "on Hide" : "on a change");
  }
}

// The marks and buttons for each state of a skin: the price with its currency's sprite
// only for an unowned skin of mode 0, 1 or 2.
TEST_F(Skins, TheCentreButtonsFollowTheSkinsState) {
  struct Case {
    bool selected, had;
    int getMode, intVal;
    bool select, buy, inUse;
    std::string label;
  };
  const Case cases[] = {
      {false, false, 1, 1200, false, true, false, "1,200<sprite=1>"},
      {false, false, 0, 6000, false, true, false, "6,000<sprite=0>"},
      {false, false, 2, 60, false, true, false, "60<sprite=2>"},
      {false, false, 3, 0, false, false, false, ""},
      {false, true, 0, 6000, true, false, false, ""},
      {true, true, 0, 6000, false, false, true, ""},
  };
  UISkins* skins = OpenSkins();
  ASSERT_TRUE(skins);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.getMode << " had " << c.had << " selected " << c.selected);
    skins->txtBuyGold.get()->text.clear();
    skins->UpdateCenterBottons(c.selected, c.had, c.getMode, c.intVal, "");
    EXPECT_EQ(Active(&skins->btnSelect.get()->node()), c.select);
    EXPECT_EQ(Active(&skins->btnGoldBuy.get()->node()), c.buy);
    EXPECT_EQ(Active(skins->objSelected.get()), c.inUse);
    EXPECT_EQ(Active(skins->objTipsA.get()), !c.selected);
    EXPECT_EQ(skins->txtBuyGold.get()->text, c.label);
  }
}

// The grid is two cells to a row and does not wrap; Cancel and Submit are declined while
// the quit dialog shows, and the screen stays.
TEST_F(Skins, GamepadMovesStayInTheGridAndTheQuitDialogHoldsCancel) {
  PlayerData& player = *GameManager::playerData;
  player.selectedSkin = 2201;
  UISkins* skins = OpenSkins();
  ASSERT_TRUE(skins);
  auto clicked = [&] { return skins->_clickedItem.get() ? skins->_clickedItem.get()->SkinId() : 0; };
  const int last = skins->_lstViewItems.back().get()->SkinId();
  struct Case {
    void (UISkins::*move)();
    int from, to;
  };
  const Case cases[] = {
      {&UISkins::OnUpClick, 2201, 2201},   {&UISkins::OnLeftClick, 2201, 2201}, {&UISkins::OnRightClick, 2201, 2202},
      {&UISkins::OnDownClick, 2201, 2203}, {&UISkins::OnRightClick, last, last}, {&UISkins::OnDownClick, last, last},
  };
  for (const Case& c : cases) {
    skins->OnItemClick(Cell(*skins, c.from));
    ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 120));
    (skins->*c.move)();
    EXPECT_EQ(clicked(), c.to) << "from " << c.from;
    ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 120));
  }
  UISystem::Instance()->ShowPanel<DlgQuitPanel>();
  EXPECT_FALSE(skins->OnCancelClick());
  EXPECT_FALSE(skins->OnSubmitClick());
  EXPECT_TRUE(SkinsShows<UISkins>());
  UISystem::Instance()->HidePanel<DlgQuitPanel>();
  game.StepSeconds(0.5f);
  EXPECT_TRUE(skins->OnCancelClick());
  EXPECT_FALSE(SkinsShows<UISkins>());
}

// A record naming skins the tables do not have: no cell is clicked or selected, nothing
// is staged for them, and the screen still opens and closes.
TEST_F(Skins, SkinsWithoutARowShowNothingForThem) {
  PlayerData& player = *GameManager::playerData;
  player.selectedSkin = 9999;
  player.selectedBoard = 9998;
  engine::CaptureLog log;
  UISkins* skins = UISystem::Instance()->ShowPanel<UISkins>();
  ASSERT_TRUE(skins);
  game.Step(10);
  EXPECT_FALSE(skins->_clickedItem.get());
  EXPECT_FALSE(skins->_selectedItem.get());
  EXPECT_FALSE(skins->_lstViewItems.empty()) << "the rows that exist still have cells";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UISkins: no character skin row 9999"));
  skins->OnNextClick();
  game.Step(30);
  EXPECT_FALSE(skins->_clickedItem.get());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UISkins: no board skin row 9998"));
  skins->OnBuyButtonClick();  // nothing on display: nothing bought
  EXPECT_TRUE(skins->SelectChangeCompeleted());
  skins->Hide();
}

// The results show the staged hero through the preview, and still show without one.
TEST_F(Skins, TheResultsShowTheHeroOrNoPictureWhenThereIsNone) {
  for (bool staged : {true, false}) {
    SCOPED_TRACE(staged ? "staged" : "no model");
    viewer->Hide();
    if (staged) {
      auto loaded = Load("Hero_2201");
      ASSERT_TRUE(game.StepUntil([&] { return loaded->done; }, 60));
    }
    UISettlement* results = UISystem::Instance()->LoadUI<UISettlement>();
    ASSERT_TRUE(results);
    results->Show(true);
    EXPECT_TRUE(SkinsShows<UISettlement>());
    engine::RawImage* view = results->actorView.get();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->node().activeSelf(), staged);
    EXPECT_EQ(view->texture, viewer->renderTexture());
    EXPECT_EQ(viewer->myCamera.get()->enabled(), true);
    results->Hide();
    EXPECT_FALSE(viewer->nowHero.get()) << "the results release the preview";
    EXPECT_FALSE(viewer->myCamera.get()->enabled());
  }
}

// A new best shows the hero on the best-score stage without a shadow; closing it gives
// the results their Normal stage with the shadow back.
TEST_F(Skins, TheBestScoreScreenBorrowsThePreviewAndGivesItBack) {
  auto loaded = Load("Hero_2201");
  ASSERT_TRUE(game.StepUntil([&] { return loaded->done; }, 60));
  UISettlement* results = UISystem::Instance()->LoadUI<UISettlement>();
  UIHighScore* best = UISystem::Instance()->LoadUI<UIHighScore>();
  ASSERT_TRUE(results && best);
  results->Show(false);
  best->Show(12345);
  EXPECT_TRUE(best->actorView.get()->node().activeSelf());
  EXPECT_FALSE(viewer->shadow.get()->node().activeSelf()) << "no shadow on the best-score stage";
  best->Hide();
  EXPECT_TRUE(SkinsShows<UISettlement>());
  EXPECT_TRUE(viewer->nowHero.get()) << "the results keep the hero";
  EXPECT_TRUE(viewer->shadow.get()->node().activeSelf());
  results->Hide();
  EXPECT_FALSE(viewer->nowHero.get());
}

// A player's way through the screen: a tap on a cell puts it on display, a tap on Select
// puts it in use, Next and Last switch the tabs and Escape closes the screen.
TEST_F(Skins, TapsAndKeysDriveTheScreen) {
  PlayerData& player = *GameManager::playerData;
  player.skins = {2201, 2302};
  player.selectedSkin = 2201;
  UISkins* skins = OpenSkins();
  ASSERT_TRUE(skins);
  auto tap = [&](const engine::Node& node) {
    std::array<glm::vec3, 4> corners;
    static_cast<const engine::RectTransform&>(node.transform()).GetWorldCorners(corners);
    game.Tap(glm::vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
    game.Step(2);
  };
  UIMe_ViewItem* cell = Cell(*skins, 2302);
  ASSERT_TRUE(cell);
  tap(cell->node());
  ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 120));
  EXPECT_EQ(skins->_clickedItem.get(), cell);
  ASSERT_TRUE(skins->btnSelect.get()->node().activeSelf());
  tap(skins->btnSelect.get()->node());
  EXPECT_EQ(player.selectedSkin, 2302);
  EXPECT_EQ(SavedSkinsRecord().selectedSkin, 2302) << "the choice is saved";

  game.PressKey(engine::KeyCode::Y);
  game.Step(2);
  EXPECT_EQ(skins->viewType, ViewType::Boards);
  game.PressKey(engine::KeyCode::X);
  game.Step(2);
  EXPECT_EQ(skins->viewType, ViewType::Charaters);
  ASSERT_TRUE(game.StepUntil([&] { return skins->SelectChangeCompeleted(); }, 120));
  game.PressKey(engine::KeyCode::Escape);
  game.Step(2);
  EXPECT_FALSE(SkinsShows<UISkins>());
  EXPECT_TRUE(SkinsShows<UIMain>()) << "the menu comes back";
}

// A run started from a panel over the skins screen (the get-token dialog's way) closes
// the skins screen first: no live skins screen, and none of its preview, over the run.
TEST_F(Skins, ARunStartedOverTheSkinsScreenClosesItFirst) {
  UISkins* skins = OpenSkins();
  ASSERT_TRUE(skins);
  ScreenFlow::StartRun();
  EXPECT_FALSE(SkinsShows<UISkins>());
  EXPECT_FALSE(viewer->nowHero.get());
  const auto& stack = UISystem::Instance()->uiFullPanels;
  EXPECT_TRUE(std::none_of(stack.begin(), stack.end(), [skins](const auto& h) { return h.get() == skins; }));
  EXPECT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play; }, 600)) << "the run starts";
}

}  // namespace
}  // namespace game::screenstest
