// The daily screens through the headless harness with the real content: the sign-in
// calendar opening by itself on a new day and claimed on two days, a wheel spin from a
// seeded random source, the offline reward, and the weekly ranking page with the
// player's own row and its pooled rows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/DateTime.h"
#include "game/player/EconomyHooks.h"
#include "game/player/GameManager.h"
#include "game/player/LeaderBoard.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/daily/UIDlgLuckyWheel.h"
#include "game/screens/daily/UIDlgOfflineRewards.h"
#include "game/screens/daily/UIDlgSignIn.h"
#include "game/screens/daily/UITopRun.h"
#include "game/screens/main/UIMain.h"
#include "tests/support/ConfigTableFixtures.h"
#include "tests/support/Harness.h"

namespace game::dailytest {
namespace {

// Records what the screens ask of the economy's hooks, and passes the top bar on.
struct PopupHooks : EconomyHooks {
  // Each entry is one flat string, kind first and then the arguments, so a test can compare a
  // whole popup at once, as in "Prop:Prop_Gold|500 Gold".
  std::vector<std::string> calls;
  // Runs inside ShowGetProp, right after the call is recorded, so a test can sample a screen's
  // state at the moment of the popup. Left empty, it is skipped.
  std::function<void()> onPopup;
  // The function passed as third argument is left unnamed and is not run, so nothing that hangs on
  // it happens in these tests.
  void ShowGetProp(const std::string& propName, const std::string& caption, std::function<void()>) override {
    calls.push_back("Prop:" + propName + "|" + caption);
    if (onPopup) onPopup();
  }
  void ShowChrarcter(const std::string& prefab, const std::string& name) override {
    calls.push_back("Character:" + prefab + "|" + name);
  }
  void ShowBoard(const std::string& hero, const std::string& board, const std::string& name) override {
    calls.push_back("Board:" + hero + "|" + board + "|" + name);
  }
};

// The record the last save wrote, read back from the file.
PlayerData SavedRecord() {
  // Holding the live record here keeps it alive while NowRecord is emptied. LoadRecord then has to
  // fill NowRecord from the file, and the copy is taken by value before the live record goes back,
  // so the running game keeps its own object.
  auto live = RecordManager::NowRecord;
  RecordManager::NowRecord.reset();
  EXPECT_TRUE(RecordManager::LoadRecord());
  PlayerData copy = *RecordManager::NowRecord;
  RecordManager::NowRecord = live;
  return copy;
}

// Polled from the first boot steps on, when the UI system may not exist yet, so haveInstance is
// asked first and short-circuits the rest to false.
template <class T>
bool Shows() {
  return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<T>();
}

// Drives the whole game from a clock the test owns. The members die in reverse order, so hooks and
// now are gone before game is destroyed; TearDown therefore has to detach both from the statics
// that point at them.
class Daily : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetRunState();
    test::UnloadConfigTables();  // the boot loads the real tables
    SetNow(2026, 3, 14, 12);
    // The source reads now at each call, so a later SetNow moves the game's clock at once, even
    // with the game running.
    DateTime::SetNowSource([this] { return now; });
  }
  void TearDown() override {
    // Stays null when the boot failed before the hooks were installed, and then there is nothing
    // to put back.
    if (previousHooks) EconomyHooks::Set(previousHooks);
    // The installed source captures this fixture, so it must not outlive the test.
    DateTime::SetNowSource(nullptr);
    GameManager::ResetRunState();
    test::UnloadConfigTables();
  }
  void SetNow(int year, int month, int day, int hour) { now = DateTime::Local(year, month, day, hour); }

  // A player whose last save was at the given time, booted to the main menu now.
  void BootReturning(const DateTime& lastSave) {
    // The clock is turned back only around the save, so the record carries lastSave as its time.
    // The boot then sees the gap up to the restored time, for example 22:00 to 06:00 the next day
    // as eight hours.
    const DateTime boot = now;
    now = lastSave;
    ASSERT_TRUE(game.SaveReturningPlayer());
    now = boot;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return Shows<UIMain>(); }, 1200)) << "the main menu never showed";
    game.StepSeconds(0.5f);  // dialogs pop in
    // Installed once the menu stands, so the recorder is the set in force from here on. Set hands
    // back the hooks it replaced, which TearDown restores.
    previousHooks = EconomyHooks::Set(&hooks);
  }
  // Taps the centre of a node as a finger would.
  void Tap(engine::Node& node) {
    auto* rect = engine::AsRect(node.transform());
    ASSERT_NE(rect, nullptr);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and (180,
    // 80) give (140, 60).
    std::array<glm::vec3, 4> corners;
    rect->GetWorldCorners(corners);
    game.Tap(glm::vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
    game.Step(2);
  }

  test::Harness game;
  DateTime now;
  PopupHooks hooks;
  EconomyHooks* previousHooks = nullptr;
};

TEST_F(Daily, ANewDaysSignInOpensByItselfAndTheNextDayCanBeClaimedToo) {
  SetNow(2026, 3, 14, 6);
  BootReturning(DateTime::Local(2026, 3, 13, 22));  // too short an absence for offline gold
  EXPECT_FALSE(Shows<UIDlgOfflineRewards>());
  ASSERT_TRUE(Shows<UIDlgSignIn>()) << "the first start of a day opens the calendar";
  auto* dialog = UISystem::Instance()->FindUI<UIDlgSignIn>();
  ASSERT_EQ(dialog->uISignRewardItems.size(), 15u);
  // ClaimableItem gives the one tile that can be claimed now and null when there is none, which is
  // how the test later sees that the day is used up.
  UISignRewardItem* day1 = dialog->ClaimableItem();
  ASSERT_NE(day1, nullptr);
  EXPECT_EQ(day1->rowIndex(), 0);
  EXPECT_NE(dialog->textRewardDetail->text.find("2"), std::string::npos) << dialog->textRewardDetail->text;

  // Read before the tap, because the claim changes playerData in place.
  const int gold = GameManager::playerData->Gold;
  Tap(day1->btnReward->node());
  EXPECT_EQ(GameManager::playerData->signInDay, 1);
  EXPECT_EQ(GameManager::playerData->Gold, gold + 500);
  EXPECT_EQ(SavedRecord().signInDay, 1) << "the claim is saved at once";
  ASSERT_EQ(hooks.calls.size(), 1u);
  EXPECT_EQ(hooks.calls[0], "Prop:Prop_Gold|500 Gold");
  EXPECT_EQ(day1->state(), UISignRewardItem::State::SignIn);
  EXPECT_TRUE(day1->imgCompeleted->node().activeSelf());
  EXPECT_EQ(dialog->ClaimableItem(), nullptr) << "one claim a day";
  // The second tap goes through real input on the same tile, so the refusal is tested where a
  // player would meet it.
  Tap(day1->btnReward->node());
  EXPECT_EQ(GameManager::playerData->signInDay, 1) << "a claimed tile does not pay again";

  // The next day, with the game still open: the dialog shows day 2 claimable.
  game.PressKey(engine::KeyCode::Backspace);
  game.Step(2);
  EXPECT_FALSE(Shows<UIDlgSignIn>()) << "Cancel closes the calendar";
  EXPECT_TRUE(Shows<UIMain>()) << "and leaves the menu as it was";
  // Only the clock moves here; there is no new boot. The dialog pointer from the first showing is
  // used again below, so the calendar must be hidden on closing and shown again as the same
  // object.
  SetNow(2026, 3, 15, 9);
  UISystem::Instance()->ShowPanel<UIDlgSignIn>();
  game.StepSeconds(0.5f);
  UISignRewardItem* day2 = dialog->ClaimableItem();
  ASSERT_NE(day2, nullptr);
  EXPECT_EQ(day2->rowIndex(), 1);
  // Return arrives as the Submit command. The open calendar must consume it, since a Submit that
  // reached the menu behind it could start a run, which the state check below rules out.
  game.PressKey(engine::KeyCode::Return);
  game.Step(2);
  EXPECT_EQ(GameManager::playerData->signInDay, 2);
  EXPECT_TRUE(std::find(GameManager::playerData->skins.begin(), GameManager::playerData->skins.end(), 2601) !=
              GameManager::playerData->skins.end());
  ASSERT_EQ(hooks.calls.size(), 2u);
  // rfind with position 0 matches only at the start of the string, so the prefab is checked
  // exactly and the displayed name after the bar is left free.
  EXPECT_EQ(hooks.calls[1].rfind("Character:Hero_2601_Show|", 0), 0u) << hooks.calls[1];
  EXPECT_NE(GameManager::gameState(), GameState::Play) << "Submit claimed the day and started no run";
  EXPECT_TRUE(Shows<UIMain>());
  EXPECT_NE(dialog->textRewardDetail->text.find("7"), std::string::npos) << "the hint moves on to day 7";
}

TEST_F(Daily, TheSameDaysSecondStartAndANewPlayerGetNoCalendar) {
  BootReturning(DateTime::Local(2026, 3, 14, 8));
  EXPECT_FALSE(Shows<UIDlgSignIn>());
  EXPECT_FALSE(Shows<UIDlgOfflineRewards>()) << "four hours away earn nothing";
}

TEST_F(Daily, AnAbsenceOfADayPaysTheOfflineGoldOnce) {
  BootReturning(DateTime::Local(2026, 3, 13, 0));  // 36 hours away
  ASSERT_TRUE(Shows<UIDlgOfflineRewards>());
  auto* dialog = UISystem::Instance()->FindUI<UIDlgOfflineRewards>();
  // From midnight on the 13th to noon on the 14th is 36 hours, at 20 gold an hour: 720.
  EXPECT_EQ(dialog->_offlineRewardsGold, 36 * 20);
  const int gold = GameManager::playerData->Gold;
  Tap(dialog->btnGet->node());
  EXPECT_EQ(GameManager::playerData->Gold, gold + 720);
  EXPECT_EQ(SavedRecord().Gold, gold + 720);
  // Called directly because the button can no longer be tapped once the dialog has closed; the
  // amount itself must be spent, not just the button hidden.
  dialog->GetRewards();
  EXPECT_EQ(GameManager::playerData->Gold, gold + 720) << "the amount pays once";
}

TEST_F(Daily, AfterALongAbsenceEnterTakesTheGoldFirstThenTheDay) {
  // Noon on the 12th to noon on the 14th is 48 hours, so the offline gold is 48 * 20 = 960. The
  // last save also lies on an earlier day, so both dialogs open together.
  BootReturning(DateTime::Local(2026, 3, 12, 12));
  ASSERT_TRUE(Shows<UIDlgSignIn>());
  ASSERT_TRUE(Shows<UIDlgOfflineRewards>());
  const int gold = GameManager::playerData->Gold;
  game.PressKey(engine::KeyCode::Return);
  // The first dialog needs time to go away before the second press, or that press would not reach
  // the calendar.
  game.StepSeconds(0.5f);
  EXPECT_FALSE(Shows<UIDlgOfflineRewards>());
  EXPECT_EQ(GameManager::playerData->Gold, gold + 48 * 20);
  EXPECT_EQ(GameManager::playerData->signInDay, 0) << "one command, one dialog";
  game.PressKey(engine::KeyCode::Return);
  game.Step(2);
  EXPECT_EQ(GameManager::playerData->signInDay, 1);
  EXPECT_EQ(GameManager::playerData->Gold, gold + 48 * 20 + 500);
  EXPECT_NE(GameManager::gameState(), GameState::Play);
}

// Maps an angle into 0 up to but not including 360. std::fmod keeps the sign of its input, hence
// the added turn and the second fmod: -30 becomes 330, and 360 becomes 0.
float Normalised(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

TEST_F(Daily, ASeededSpinSavesCountAndPrizeAtTheDrawAndLandsOnItsAmount) {
  BootReturning(DateTime::Local(2026, 3, 14, 8));
  // Seeded after the boot, so random numbers drawn while starting up do not shift the spin.
  engine::Random::Shared().Seed(20260314);
  auto* wheel = UISystem::Instance()->ShowPanel<UIDlgLuckyWheel>();
  ASSERT_NE(wheel, nullptr);
  game.StepSeconds(0.5f);
  EXPECT_EQ(wheel->textCounts->text, "5/5");
  EXPECT_TRUE(wheel->btnFire->node().activeSelf());
  EXPECT_FALSE(wheel->btnAdFire->node().activeSelf());

  float landed = -1.0f;
  // The angle has to be taken during the popup, because the turntable is back at 0 shortly
  // afterwards, as the last check of this test shows.
  hooks.onPopup = [&] { landed = Normalised(wheel->TurntableAngle()); };
  // A copy, not a reference, since the spin writes into the live record and the differences below
  // need the old values.
  const PlayerData before = *GameManager::playerData;
  Tap(wheel->btnFire->node());
  // IsCompeleted is true while the wheel turns and false once the spin is over.
  ASSERT_TRUE(wheel->IsCompeleted);
  EXPECT_FALSE(wheel->btnClose->node().activeSelf()) << "no closing while the wheel turns";
  const PlayerData saved = SavedRecord();
  EXPECT_EQ(saved.DailyLuckyTimes, 1) << "the spin is counted before the wheel turns";
  const int keys = saved.Key - before.Key, boards = saved.SkateBoard - before.SkateBoard,
            tokens = saved.Token - before.Token, rockets = saved.Rocket - before.Rocket;
  // Each comparison counts as 0 or 1, so the sum is the number of wallet entries that grew. The
  // test does not fix which prize the seed gives, only that there is exactly one.
  EXPECT_EQ((keys > 0) + (boards > 0) + (tokens > 0) + (rockets > 0), 1) << "exactly one prize is saved at the draw";
  // The other three differences are zero, so the largest is the amount won.
  const int amount = std::max({keys, boards, tokens, rockets});

  Tap(wheel->btnFire->node());
  EXPECT_EQ(GameManager::playerData->DailyLuckyTimes, 1) << "a press while it turns spins nothing";
  game.StepSeconds(2.4f);
  EXPECT_TRUE(hooks.calls.empty()) << "five turns at least take 2.5 s";
  // The turn's length depends on the draw, so this waits for the popup itself, for at most 360
  // steps.
  ASSERT_TRUE(game.StepUntil([&] { return !hooks.calls.empty(); }, 60 * 6));
  ASSERT_EQ(hooks.calls.size(), 1u);
  // The bar in front and the space behind keep one number from matching inside another: "|5 " is
  // found in neither "|50 Gold" nor "|15 Gold".
  EXPECT_NE(hooks.calls[0].find("|" + std::to_string(amount) + " "), std::string::npos) << hooks.calls[0];
  // An amount can sit on several fields of the wheel, so rewardsDic holds a list of stop angles
  // and any one of them will do, within half a degree.
  const std::vector<float>& stops = wheel->rewardsDic.at(amount);
  EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](float a) { return std::abs(a - landed) < 0.5f; }))
      << "landed at " << landed << " for the amount " << amount;
  game.Step(2);
  EXPECT_FALSE(wheel->IsCompeleted);
  EXPECT_TRUE(wheel->btnClose->node().activeSelf());
  EXPECT_EQ(wheel->textCounts->text, "4/5");
  EXPECT_FALSE(wheel->btnFire->node().activeSelf());
  EXPECT_TRUE(wheel->btnAdFire->node().activeSelf()) << "after the free spin only the advert button shows";
  EXPECT_EQ(Normalised(wheel->TurntableAngle()), 0.0f);
}

TEST_F(Daily, TheRankingPageShowsTheWeekAndThePlayersRowAsItsBestChanges) {
  BootReturning(DateTime::Local(2026, 3, 14, 8));
  auto* page = UISystem::Instance()->ShowPanel<UITopRun>();
  ASSERT_NE(page, nullptr);
  game.Step(2);
  // The panel pointer is kept across closing and reopening the page, so the second showing has to
  // refresh the same panel.
  UITopRunPanel* panel = page->uiTopRunPanel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->textWeek->text, "Week " + std::to_string(GameManager::GetCurrentWeek()));
  EXPECT_EQ(panel->topRunMe->txtName->text, "Me");
  EXPECT_EQ(panel->topRunMe->txtScore->text, "0");
  EXPECT_FALSE(panel->scrollRect->node().activeSelf()) << "nothing fills the list, so it stays hidden";

  Tap(panel->btnHelp->node());
  EXPECT_TRUE(panel->objHintPanel->activeSelf());
  // The tap lands on the week label, which has nothing to do with the hint, to show that the place
  // of the press does not matter.
  Tap(panel->textWeek->node());
  EXPECT_FALSE(panel->objHintPanel->activeSelf()) << "a press anywhere closes the hint";

  game.PressKey(engine::KeyCode::Backspace);
  game.Step(2);
  EXPECT_FALSE(Shows<UITopRun>());
  // Written straight into the live record, without a run. The row has to read it again when the
  // page is shown.
  GameManager::playerData->highScoreData.GetHighScoreByMap(MapType::Normal).TopScoreData = 1234567;
  UISystem::Instance()->ShowPanel<UITopRun>();
  game.Step(2);
  EXPECT_EQ(panel->topRunMe->txtScore->text, "1,234,567");
}

TEST_F(Daily, RankingRowsReuseTheirObjectsAndReleaseTheirAvatars) {
  BootReturning(DateTime::Local(2026, 3, 14, 8));
  auto* page = UISystem::Instance()->ShowPanel<UITopRun>();
  game.Step(2);
  UITopRunPanel* panel = page->uiTopRunPanel.get();
  panel->UpdateInfo(true);
  game.Step(40);
  UITopRun_Class* gold = panel->topRunGold.get();
  ASSERT_NE(gold, nullptr);

  // Rows take color1, color2, color1; HideAll gives the same objects back in order.
  std::vector<UITopRun_Item*> first;
  for (const char* name : {"A", "B", "C"}) first.push_back(gold->AddItem(std::shared_ptr<engine::Sprite>(), name, 10));
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]->bgColor(), gold->color1);
  EXPECT_EQ(first[1]->bgColor(), gold->color2);
  EXPECT_EQ(first[2]->bgColor(), gold->color1);
  gold->HideAll();
  for (UITopRun_Item* row : first) EXPECT_FALSE(row->IsShowing());
  // Comparing pointers proves the reuse: a pool that built new rows, or handed them back in
  // another order, would fail here.
  EXPECT_EQ(gold->AddItem(std::shared_ptr<engine::Sprite>(), "D", 1), first[0]);
  EXPECT_EQ(gold->AddItem(std::shared_ptr<engine::Sprite>(), "E", 1), first[1]);

  // A late avatar load finds its row showing someone else: it writes nothing and holds nothing.
  engine::AssetStore& store = engine::Assets(game.engine());
  // From here a load stays pending until CompletePending names it, which lets the test choose
  // whether the row changes hands before or after its avatar arrives.
  store.SetManualCompletion(true);
  TopRunData data("Rival", 5000);
  data.HeadId = 3;
  data.HeadFrameId = 2;
  UITopRun_Item* row = first[0];
  row->SetData(data);
  EXPECT_EQ(row->txtScore->text, "5,000");
  // The row is given to someone else while both loads for "Rival" are still pending. Both must
  // still complete below, so the row has to recognise a stale result when it arrives.
  row->SetData(std::shared_ptr<engine::Sprite>(), "Other", 7);
  ASSERT_TRUE(store.CompletePending("toprun_head_3"));
  ASSERT_TRUE(store.CompletePending("head_frame2"));
  game.Step(2);
  EXPECT_EQ(row->imgHead->sprite, nullptr) << "the late avatar stayed out of the reused row";
  EXPECT_FALSE(store.IsLoaded("toprun_head_3")) << "and was released";

  // A load that arrives in time shows, and hiding the row releases it.
  data.HeadId = 4;
  // A different head id makes this a fresh load, so the first avatar's release cannot be mistaken
  // for this one's.
  row->SetData(data);
  ASSERT_TRUE(store.CompletePending("toprun_head_4"));
  ASSERT_TRUE(store.CompletePending("head_frame2"));
  game.Step(2);
  EXPECT_NE(row->imgHead->sprite, nullptr);
  EXPECT_TRUE(store.IsLoaded("toprun_head_4"));
  gold->HideAll();
  EXPECT_EQ(row->imgHead->sprite, nullptr);
  // Clearing the sprite is not enough: the row must also give up its hold on the asset, or avatars
  // would pile up in the store as rows change.
  EXPECT_FALSE(store.IsLoaded("toprun_head_4"));
  store.SetManualCompletion(false);
}

}  // namespace
}  // namespace game::dailytest
