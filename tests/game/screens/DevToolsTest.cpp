// The developer panel and the privacy dialog through the headless harness: the
// panel never shows outside development mode, its wallet buttons save at once in
// any state, its power-up buttons work only during a run; the privacy dialog
// shows its texts and agreeing closes it through its callback.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/DevMode.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/dev/UIDlgPrivacy.h"
#include "game/screens/dev/UIGMTools.h"
#include "game/screens/main/UIMain.h"
#include "tests/support/Harness.h"

namespace game::devtoolstest {
namespace {

// Boots the real game to the main menu for each test, so the panel and the dialog come up through
// the same UI system as in play.
class DevTools : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetRunState();
    ASSERT_TRUE(game.SaveReturningPlayer());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<UIMain>(); }, 1200));
  }
  void TearDown() override {
    // The flag is static and outlives the test, so it goes back to the build's own default and not
    // simply to false.
    DevMode::enabled = DevMode::kDevelopmentBuild;
    GameManager::ResetRunState();
  }
  static bool PanelShows() { return UISystem::Instance()->CheckUIShow<UIGMTools>(); }
  // Reads the gold from the save file, not from memory, by emptying NowRecord for the load and
  // putting the live record back afterwards. A failed load gives -1, which matches no real
  // balance, so the comparison fails with a clear number.
  static int SavedGold() {
    auto live = RecordManager::NowRecord;
    RecordManager::NowRecord.reset();
    const int gold = RecordManager::LoadRecord() ? RecordManager::NowRecord->Gold : -1;
    RecordManager::NowRecord = live;
    return gold;
  }

  test::Harness game;
};

TEST_F(DevTools, ThePanelIsAbsentWithoutDevelopmentMode) {
  DevMode::enabled = false;  // a release build started without --dev
  UIGMTools::ShowGMTools();
  game.Step(2);
  EXPECT_FALSE(PanelShows());
  // A hidden panel would also pass the check above; a null result shows that the panel was never
  // created.
  EXPECT_EQ(UISystem::Instance()->FindUI<UIGMTools>(), nullptr) << "not even loaded";
  UISystem::Instance()->ShowPanel<UIGMTools>();  // an opener asking by class
  game.Step(2);
  EXPECT_FALSE(PanelShows());

  // The flag is consulted at each request, so switching it on takes effect without a new boot.
  DevMode::enabled = true;
  UIGMTools::ShowGMTools();
  game.Step(2);
  EXPECT_TRUE(PanelShows());
  UIGMTools::HideGMTools();
  EXPECT_FALSE(PanelShows());
}

TEST_F(DevTools, WalletButtonsSaveAtOnceAndPowerUpsNeedARun) {
  DevMode::enabled = true;
  UIGMTools::ShowGMTools();
  game.Step(2);
  UIGMTools& panel = *UISystem::Instance()->FindUI<UIGMTools>();
  // Copied by value, because the buttons change the live record that the checks compare with it.
  const PlayerData before = *GameManager::playerData;
  ASSERT_EQ(GameManager::gameState(), GameState::Start);
  // Invoke runs the button's listeners directly, so the result does not depend on where the panel
  // lays its buttons out.
  panel.btnAddGold->onClick.Invoke();
  panel.btnAddKey->onClick.Invoke();
  panel.btnAddBoard->onClick.Invoke();
  EXPECT_EQ(GameManager::playerData->Gold, before.Gold + 50000);
  EXPECT_EQ(GameManager::playerData->Key, before.Key + 500);
  EXPECT_EQ(GameManager::playerData->SkateBoard, before.SkateBoard + 100);
  EXPECT_EQ(SavedGold(), before.Gold + 50000) << "saved at once";

  // In the menu the power-up buttons do nothing.
  for (auto* button : {&panel.btnGetElasticShoes, &panel.btnGetMagnet, &panel.btnGetJetpack, &panel.btnGetPogostick,
                       &panel.btnGetScoreX2})
    (*button)->onClick.Invoke();
  // Steps the game so that an effect which starts a frame late would also be caught.
  game.Step(2);
  EXPECT_FALSE(GameManager::HasMagnet());
  EXPECT_FALSE(GameManager::IsDoubleScore);

  // During a run the magnet button starts the magnet as a pickup would.
  GameManager::Start();
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play; }, 600));
  // Lets the run get under way for a second after the state turns to Play, before any power-up is
  // asked for.
  game.StepSeconds(1.0f);
  panel.btnGetMagnet->onClick.Invoke();
  game.Step(2);
  EXPECT_TRUE(GameManager::HasMagnet());
  panel.btnGetScoreX2->onClick.Invoke();
  // Checked without a step in between: the double score has to be on as soon as the button's
  // handler returns.
  EXPECT_TRUE(GameManager::IsDoubleScore);
}

TEST_F(DevTools, ThePrivacyDialogShowsItsTextsAndAgreeCloses) {
  // LoadUI creates the dialog without showing it, so the test can pass its own callback to Show.
  auto* dialog = UISystem::Instance()->LoadUI<UIDlgPrivacy>();
  ASSERT_NE(dialog, nullptr);
  int closed = 0;
  dialog->Show([&] { ++closed; });
  game.Step(2);
  const LocalManager& local = LocalManager::Instance();
  EXPECT_EQ(dialog->txtBody->text, local.GetLocalText("UIDlgPrivacy/PolicyText"));
  dialog->btnTeamsOfService->onClick.Invoke();
  EXPECT_EQ(dialog->txtBody->text, local.GetLocalText("UIDlgPrivacy/TermsText"));
  dialog->btnPrivacyPolicy->onClick.Invoke();
  EXPECT_EQ(dialog->txtBody->text, local.GetLocalText("UIDlgPrivacy/PolicyText"));
  LocalManager& languages = LocalManager::Instance();
  const int before = languages.Style();
  const std::string shown = dialog->txtBody->text;
  // Switches to whichever of styles 0 and 1 is not in use, so the text must change whatever
  // language the game started in.
  languages.SetStyle(before == 0 ? 1 : 0);
  EXPECT_NE(dialog->txtBody->text, shown) << "a language switch rewrites the open text";
  // The expected text is looked up again after the switch, through the same manager, so it is
  // already in the new language.
  EXPECT_EQ(dialog->txtBody->text, local.GetLocalText("UIDlgPrivacy/PolicyText"));
  // The language manager is a singleton, so the style is put back for whatever runs later.
  languages.SetStyle(before);
  // Switching between the two texts and the languages must not count as agreeing.
  EXPECT_EQ(closed, 0);
  dialog->btnAeree->onClick.Invoke();
  // Gives the dialog time to finish hiding before its state is checked.
  game.Step(30);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(dialog->IsShowing());
}

}  // namespace
}  // namespace game::devtoolstest
