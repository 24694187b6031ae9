// The offers at a run's end, through the headless harness with the real content: the
// revive for keys after a lost run (use keys, too few keys, close, time out) and the
// multiplier on the results screen, which pays its extra once.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/run/UIDlgRevive.h"
#include "game/screens/run/UIDlgScoreMutiply.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIHighScore.h"
#include "game/screens/run/UISettlement.h"
#include "tests/support/Harness.h"

namespace game::runendofferstest {
namespace {

// Plays full runs in the headless game until they are lost, then answers the offers that follow
// and checks what happens to keys, gold and the count of runs. The fixture's LoseARun brings a
// booted game to the moment of failure, a test answers the revive offer, and ResultsShow carries
// the game on to the settlement panel. Balances are checked twice where money moves: in the live
// record and in the copy that SavedRecord reads from disk. The run's state sits in GameManager
// statics that outlive a Harness, so it is reset around the tests and again for each revive case.
template <class T>
bool Shows() {
  return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<T>();
}

// The record the game last saved, read back from the file.
PlayerData SavedRecord() {
  // LoadRecord delivers its result through NowRecord, so the live pointer is set aside and the
  // slot emptied first. What is copied afterwards can then come from the file alone, not from
  // memory.
  auto live = RecordManager::NowRecord;
  RecordManager::NowRecord.reset();
  EXPECT_TRUE(RecordManager::LoadRecord());
  PlayerData copy = *RecordManager::NowRecord;
  // The game goes on with the same record object as before; without this its later changes and the
  // loaded record would drift apart.
  RecordManager::NowRecord = live;
  return copy;
}

// Taps a button's centre as a player would; false when it is not showing.
bool Tap(test::Harness& game, const engine::Handle<engine::Button>& button) {
  const engine::Button* b = button.get();
  // activeInHierarchy also covers a hidden parent, so a button on a closed panel is refused even
  // when its own node is still active.
  if (!b || !b->node().activeInHierarchy()) return false;
  std::array<glm::vec3, 4> corners;
  engine::AsRect(const_cast<engine::Button*>(b)->transform())->GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 40) and (300,
  // 100) give a tap at (200, 70).
  game.Tap(glm::vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
  return true;
}

// Dereferences the result of FindUI at once, so call it after Shows has confirmed the panel.
template <class T>
T& Dialog() {
  return *UISystem::Instance()->FindUI<T>();
}

class RunEndOffers : public ::testing::Test {
 protected:
  void SetUp() override { GameManager::ResetRunState(); }
  void TearDown() override { GameManager::ResetRunState(); }

  // A returning player with `keys` in a run that has just been lost (not on a board).
  void LoseARun(test::Harness& game, int keys) {
    ASSERT_TRUE(game.SaveReturningPlayer());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return Shows<UIMain>(); }, 60 * 30)) << "no main menu";
    game.Step(5);
    // Set once the boot and the main menu are done, on the record the game is now using, and
    // before the failure that leads to the offer.
    GameManager::playerData->Key = keys;
    ScreenFlow::StartRun();
    ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play && Shows<UIGamePlay>(); }, 600));
    ASSERT_FALSE(GameManager::IsGuide);
    game.StepSeconds(0.5f);
    // Taken just before the failure, so a later difference of one stands for exactly one
    // settlement.
    playCountBefore = GameManager::playerData->PlayCount;
    GameManager::GameFail(StumbleType::HitFront);
  }

  // Either panel may come first after a loss. The high score panel is dismissed with Return and
  // the settlement awaited behind it. Failure comes back as false, so the calling test decides how
  // to report it.
  static bool ResultsShow(test::Harness& game) {
    if (!game.StepUntil([] { return Shows<UISettlement>() || Shows<UIHighScore>(); }, 60 * 10)) return false;
    if (Shows<UIHighScore>()) {
      game.PressKey(engine::KeyCode::Return);
      if (!game.StepUntil([] { return Shows<UISettlement>(); }, 120)) return false;
    }
    game.StepSeconds(1.0f);  // the buttons pop in
    return true;
  }

  int playCountBefore = 0;
};

TEST_F(RunEndOffers, TheReviveOfferAfterALostRun) {
  // UseKey and None both leave the offer open when there are no keys or no answer, so those cases
  // reach the results through the countdown.
  enum class Answer { UseKey, CloseKey, CloseButton, None };
  struct Case {
    const char* name;
    int keys;
    Answer answer;
    bool revives;
  } const cases[] = {
      {"use a key", 3, Answer::UseKey, true},
      {"too few keys: nothing paid, the offer stays until its time ends", 0, Answer::UseKey, false},
      {"Cancel closes", 3, Answer::CloseKey, false},
      {"the close button", 3, Answer::CloseButton, false},
      {"the time runs out", 3, Answer::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, not once per case, so the statics are cleared here
    // before a new Harness boots.
    GameManager::ResetRunState();
    test::Harness game;
    LoseARun(game, c.keys);
    // Stops the whole test when LoseARun failed, since the checks below would run on a game that
    // never lost a run.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.StepUntil([] { return Shows<UIDlgRevive>(); }, 60 * 3)) << "no revive offer";
    EXPECT_FALSE(Shows<UISettlement>());
    EXPECT_EQ(GameManager::gameState(), GameState::Failed) << "the run waits for the answer";
    game.PressKey(engine::KeyCode::LeftArrow);  // moves go nowhere while the offer shows
    switch (c.answer) {
      // The same key press serves two cases: with 3 keys it pays and revives, with 0 it falls
      // short.
      case Answer::UseKey: game.PressKey(engine::KeyCode::Return); break;
      case Answer::CloseKey: game.PressKey(engine::KeyCode::Backspace); break;
      case Answer::CloseButton: ASSERT_TRUE(Tap(game, Dialog<UIDlgRevive>().btnClose)); break;
      case Answer::None: break;
    }
    game.Step(2);
    if (c.revives) {
      EXPECT_EQ(GameManager::gameState(), GameState::Play);
      EXPECT_TRUE(Shows<UIGamePlay>()) << "the HUD is back";
      EXPECT_FALSE(Shows<UIDlgRevive>());
      // From 3 keys the first revive leaves 2. The price then rises to 2 because one revive has
      // already been paid for in this run.
      EXPECT_EQ(GameManager::playerData->Key, c.keys - 1) << "the first revive costs one key";
      EXPECT_EQ(GameManager::playGameData.ReviveByKeyNum, 1);
      EXPECT_EQ(GameManager::ReviveNeedKey(), 2) << "the next one costs two";
      EXPECT_EQ(SavedRecord().Key, c.keys - 1) << "the payment was saved";
      // The offer's countdown is over with it: no late end settles the revived run.
      game.StepSeconds(6.0f);
      EXPECT_EQ(GameManager::playerData->PlayCount, playCountBefore);
      // A revived run has no results to wait for, so the checks for a settled run are skipped.
      continue;
    }
    if (c.answer == Answer::UseKey) {
      EXPECT_TRUE(Shows<UIDlgRevive>()) << "the offer stays after the shortfall";
      EXPECT_EQ(GameManager::gameState(), GameState::Failed);
    }
    // For the shortfall and the unanswered offer this wait also spans the rest of the countdown.
    ASSERT_TRUE(ResultsShow(game)) << "no results after the offer";
    // Gives a countdown that outlived its dialog time to fire; a second settlement would then show
    // as a play count two higher.
    game.StepSeconds(6.0f);
    EXPECT_EQ(GameManager::playerData->PlayCount, playCountBefore + 1) << "the run was settled once";
    EXPECT_EQ(GameManager::playerData->Key, c.keys) << "nothing was paid";
    EXPECT_EQ(GameManager::playGameData.ReviveByKeyNum, 0);
  }
}

TEST_F(RunEndOffers, TheMultiplierOnTheResultsPaysOnce) {
  test::Harness game;
  LoseARun(game, 0);
  ASSERT_TRUE(game.StepUntil([] { return Shows<UIDlgRevive>(); }, 60 * 3));
  game.PressKey(engine::KeyCode::Backspace);
  ASSERT_TRUE(ResultsShow(game));
  // Figures to multiply that are not zero, whatever the short run earned.
  PlayGameData& run = GameManager::playGameData;
  // AddGold takes a difference, so this lands on 40 from either side: 12 earned adds 28, 55 earned
  // adds -15.
  run.AddGold(40 - run.Gold());
  run.Exp = 20;
  // Read after the run was settled, so the difference measured later is the multiplier's extra
  // alone.
  const int goldBefore = GameManager::playerData->Gold;
  ASSERT_TRUE(game.Click("UISystem/Canvas/UISettlement/BtnMutiply"));
  ASSERT_TRUE(game.StepUntil([] { return Shows<UIDlgScoreMutiply>(); }, 60));
  game.StepSeconds(0.6f);
  ASSERT_TRUE(Tap(game, Dialog<UIDlgScoreMutiply>().btnAd));
  game.Step(2);
  Dialog<UIDlgScoreMutiply>().UIMutiplyChange();  // a second stop pays nothing more
  // Read after the second stop, so the sums below also fail if that call changed the factor
  // without paying for it.
  const int mutiply = Dialog<UIDlgScoreMutiply>().mutiply;
  ASSERT_TRUE(mutiply == 2 || mutiply == 3 || mutiply == 5) << mutiply;
  game.StepSeconds(0.6f);
  ASSERT_TRUE(Tap(game, Dialog<UIDlgScoreMutiply>().btnConfirm));
  game.StepSeconds(0.6f);
  // The single share is not paid again, hence the factor less one. With a factor of 3 the player
  // gains 80, while the results label shows the full 120.
  EXPECT_EQ(GameManager::playerData->Gold, goldBefore + 40 * (mutiply - 1));
  EXPECT_EQ(GameManager::playerData->expData.SaveExp, 0) << "the extra experience was applied, not left pending";
  EXPECT_EQ(SavedRecord().Gold, goldBefore + 40 * (mutiply - 1));
  const UISettlement* results = UISystem::Instance()->FindUI<UISettlement>();
  EXPECT_EQ(results->txtPlayGold->text, std::to_string(40 * mutiply));
  EXPECT_EQ(results->txtPlayExp->text, std::to_string(20 * mutiply));
  EXPECT_FALSE(results->btnMutiply->node().activeSelf()) << "the offer is gone once it paid";
  // Click reports false for the hidden button, and the last check confirms that the attempt left
  // the gold alone.
  EXPECT_FALSE(game.Click("UISystem/Canvas/UISettlement/BtnMutiply"));
  EXPECT_EQ(GameManager::playerData->Gold, goldBefore + 40 * (mutiply - 1));
}

}  // namespace
}  // namespace game::runendofferstest
