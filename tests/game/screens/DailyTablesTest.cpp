// The daily screens' rules on panels built in code with fixture tables: the sign-in
// tile states and hint, the daily advert tiles, the medal determination of the ranking
// page, the wheel's draws that land nowhere, and the offline reward's amount.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ConfigTables.h"
#include "game/player/DateTime.h"
#include "game/player/RecordManager.h"
#include "game/screens/daily/DailyOpeners.h"
#include "game/screens/daily/UIDlgDailyAd.h"
#include "game/screens/daily/UIDlgLuckyWheel.h"
#include "game/screens/daily/UIDlgOfflineRewards.h"
#include "game/screens/daily/UIDlgSignIn.h"
#include "game/screens/daily/UITopRunPanel.h"
#include "tests/game/screens/ScreensWorld.h"
#include "tests/support/ConfigTableFixtures.h"

namespace game::dailytabletest {
namespace {

// The reward fixtures refer to these ids: the sign-in and advert rows pay item 1, gold, and the
// wheel's prize row pays item 2, keys.
constexpr const char* kItems =
    "Id,Class,Icon,Model,Name,Info\n"
    "1,1,Icon_Gold,Prop_Gold,Gold,\n"
    "2,1,Icon_Key,Prop_Key,Key,\n"
    "3,1,Icon_Token,Prop_Token,Token,\n";

// Day i pays 100 x i gold, so day 4 pays 400. With 0 days only the header remains, which loads as
// a table without rows.
std::string SignInRows(int days) {
  std::string text = "Id,ItemId,Image,Amount,PrefabPath,ExtraStr\n";
  for (int i = 1; i <= days; ++i) text += std::to_string(i) + ",1,Icon_Gold," + std::to_string(100 * i) + ",Prop_Gold,\n";
  return text;
}

// Row i pays 10 x i, so the amount shown on a tile tells which row it came from: 50 is row 5.
std::string AdRows(int rows) {
  std::string text = "Id,ItemId,Amount\n";
  for (int i = 1; i <= rows; ++i) text += std::to_string(i) + ",1," + std::to_string(10 * i) + "\n";
  return text;
}

// Gives each test a pinned clock and config tables holding only the fixture rows. The order
// matters: the base world is set up first and torn down last, and the clock source is removed
// while the fixture still exists.
class DailyTables : public screenstest::ScreensWorld {
 protected:
  void SetUp() override {
    ScreensWorld::SetUp();
    now = DateTime::Local(2026, 3, 14, 12);
    // The source captures this fixture and reads now on each call, so it must not outlive the
    // test; TearDown takes it out.
    DateTime::SetNowSource([this] { return now; });
    test::UnloadConfigTables();
    TbItemList::Table().LoadFromText(kItems);
  }
  void TearDown() override {
    test::UnloadConfigTables();
    DateTime::SetNowSource(nullptr);
    ScreensWorld::TearDown();
  }

  // Wires one tile, its parts and the hint label into the dialog. The reward table is not touched
  // here, so a test has to load it before it calls CreateRewardsContent.
  UIDlgSignIn* MakeSignIn() {
    auto* dialog = LoadPanel<UIDlgSignIn>("UIDlgSignIn");
    engine::Node* grid = Child(dialog->node(), "Grid");
    engine::Node* tile = Child(*grid, "Tile");
    auto* item = tile->AddComponent<UISignRewardItem>();
    item->btnReward = Child(*tile, "BG")->AddComponent<engine::Button>();
    item->imgCompeleted = ImageOn(*tile, "Done");
    item->textDayCount = Label(*tile, "Day");
    item->textAmount = Label(*tile, "Amount");
    dialog->uiSignRewardItem = item;
    dialog->textRewardDetail = Label(dialog->node(), "Hint");
    return dialog;
  }

  // The tile gets one content node for each of its three states: completed, ready to claim and
  // waiting. It serves as the template for the row's tiles and is expected to be hidden itself
  // once the dialog is shown.
  UIDlgDailyAd* MakeDailyAd() {
    auto* dialog = LoadPanel<UIDlgDailyAd>("UIDlgDailyAd");
    engine::Node* tile = Child(*Child(dialog->node(), "Row"), "Tile");
    auto* item = tile->AddComponent<UIDlgDailyAdItem>();
    item->textRewardCount = Label(*tile, "Count");
    item->rectCompeletedContent = Child(*tile, "Done");
    item->rectCanGetContent = Child(*tile, "CanGet");
    item->rectWaitContent = Child(*tile, "Wait");
    dialog->dlgDailyAdItem = item;
    return dialog;
  }

  DateTime now;
};

// One letter per tile: c claimed, C claimable, n not yet.
std::string States(const UIDlgSignIn& dialog) {
  std::string out;
  for (const auto& handle : dialog.uISignRewardItems) {
    const UISignRewardItem* item = handle.get();
    // A handle whose tile no longer exists adds a question mark, which matches none of the
    // expected strings.
    out += !item ? '?' : item->state() == UISignRewardItem::State::SignIn ? 'c'
                       : item->state() == UISignRewardItem::State::CanRewarded ? 'C' : 'n';
  }
  return out;
}

// The tile after the last claimed day can be claimed only when the last claim was not today. With
// three days claimed, a claim yesterday gives cccC and a claim today leaves day 4 at n.
TEST_F(DailyTables, SignInTilesFollowTheClaimedDaysAndTodaysClaim) {
  struct Case {
    const char* name;
    int rows, signInDay;
    // Counted back from the 14th of the pinned month, so values above 13 would leave the month.
    int lastClaimDaysAgo;  // -1: never
    // For hintDay, a question mark expects no hint text at all, and an empty value leaves the hint
    // unchecked.
    std::string states, hintDay;
  };
  const Case cases[] = {
      {"first day", 15, 0, -1, "Cnnnnnnnnnnnnnn", "2"},
      {"three days, last today", 15, 3, 0, "cccnnnnnnnnnnnn", "7"},
      {"three days, last yesterday", 15, 3, 1, "cccCnnnnnnnnnnn", "7"},
      {"all days", 15, 15, 0, "ccccccccccccccc", "15"},
      {"all days, long ago", 15, 15, 9, "ccccccccccccccc", "15"},
      {"four rows only", 4, 2, 1, "ccCn", ""},
      {"no rows", 0, 0, -1, "", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is shared by all cases, so the previous case's rows are dropped before the new
    // ones are loaded.
    TbSignInRewardList::Table().Unload();
    TbSignInRewardList::Table().LoadFromText(SignInRows(c.rows));
    Player().signInDay = c.signInDay;
    Player().lastSignInTime = c.lastClaimDaysAgo < 0 ? DateTime() : DateTime::Local(2026, 3, 14 - c.lastClaimDaysAgo, 9);
    // Capturing starts before the dialog is built, so a warning raised at any point while it reads
    // the table is caught.
    engine::CaptureLog log;
    UIDlgSignIn* dialog = MakeSignIn();
    dialog->CreateRewardsContent();
    dialog->UpdateRewardsImg();
    EXPECT_EQ(States(*dialog), c.states);
    if (c.rows < UIDlgSignIn::kDays) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sign-in")) << "a short table is logged";
    }
    const std::string hint = dialog->textRewardDetail->text;
    if (c.hintDay == "?") {
      EXPECT_TRUE(hint.empty()) << hint;
    } else if (!c.hintDay.empty()) {
      // The space after the number keeps day 2 from matching a longer number such as day 20.
      EXPECT_NE(hint.find("day " + c.hintDay + " "), std::string::npos) << hint;
    }
    // The panel is removed and a frame stepped before the next case builds another one under the
    // same name.
    ui->RemovePanel(dialog);
    Frames(1);
  }
}

TEST_F(DailyTables, ClaimingTheDayPaysOnceAndMarksTheTile) {
  TbSignInRewardList::Table().LoadFromText(SignInRows(15));
  Player().signInDay = 3;
  // One day before the pinned now, so today's claim is still open and falls on day 4.
  Player().lastSignInTime = DateTime::Local(2026, 3, 13, 9);
  UIDlgSignIn* dialog = MakeSignIn();
  dialog->CreateRewardsContent();
  UISignRewardItem* day4 = dialog->ClaimableItem();
  ASSERT_NE(day4, nullptr);
  EXPECT_EQ(day4->textDayCount->text, "Day 4");
  EXPECT_EQ(day4->textAmount->text, "400");
  EXPECT_TRUE(day4->btnReward->interactable);
  day4->btnReward->onClick.Invoke();
  // Day 4 pays 4 x 100. The check is on the total, so it relies on the player starting the test
  // without gold.
  EXPECT_EQ(Player().Gold, 400);
  EXPECT_EQ(Player().signInDay, 4);
  EXPECT_FALSE(day4->btnReward->interactable);
  EXPECT_TRUE(day4->imgCompeleted->node().activeSelf());
  // Invoke runs the listeners directly, whatever interactable says, so this shows that the
  // listener itself was removed. Claim then refuses on its own as well.
  day4->btnReward->onClick.Invoke();
  EXPECT_EQ(Player().Gold, 400) << "the claim's listener is gone";
  EXPECT_FALSE(day4->Claim());
}

// One letter per shown tile: d taken, R ready, w waiting; the amounts tell the rows.
std::string Tiles(const UIDlgDailyAd& dialog) {
  std::string out;
  for (const auto& handle : dialog.uIDlgDailyAdItems) {
    const UIDlgDailyAdItem* item = handle.get();
    // The dialog keeps five tiles even when fewer rows are shown; the spare ones are inactive and
    // are left out of the string.
    if (!item || !item->node().activeSelf()) continue;
    const char state = item->state() == UIDlgDailyAdItem::State::Compeleted ? 'd'
                       : item->state() == UIDlgDailyAdItem::State::CanGet   ? 'R' : 'w';
    if (!out.empty()) out += ' ';
    out += state + item->textRewardCount->text;
  }
  return out;
}

// The rows come in two pages, 1 to 4 and 5 to 9, and the count picks the page and the ready tile.
// A count of 3 shows three taken and row 4 ready; a count of 4 opens the second page at row 5.
// Count 6 gives two taken and row 7 ready, count 9 shows the second page from its start again, and
// a negative count behaves like 0.
TEST_F(DailyTables, DailyAdvertTilesFollowTheDaysCount) {
  struct Case {
    int rows, count;
    std::string tiles;
  };
  const Case cases[] = {
      {9, 0, "R10 w20 w30 w40"},
      {9, 3, "d10 d20 d30 R40"},
      {9, 4, "R50 w60 w70 w80 w90"},
      {9, 6, "d50 d60 R70 w80 w90"},
      {9, 9, "R50 w60 w70 w80 w90"},
      {9, -2, "R10 w20 w30 w40"},
      {6, 4, "R50 w60"},
      {2, 1, "d10 R20"},
      {0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rows " + std::to_string(c.rows) + ", count " + std::to_string(c.count));
    TbDailyAdRewardsList::Table().Unload();
    TbDailyAdRewardsList::Table().LoadFromText(AdRows(c.rows));
    Player().DailyAdRewardsCount = c.count;
    engine::CaptureLog log;
    UIDlgDailyAd* dialog = MakeDailyAd();
    dialog->Show();
    // Five is the size of the larger page, so the first page leaves one tile hidden.
    EXPECT_EQ(dialog->uIDlgDailyAdItems.size(), 5u);
    EXPECT_FALSE(dialog->dlgDailyAdItem->node().activeSelf()) << "the template is not a tile";
    EXPECT_EQ(Tiles(*dialog), c.tiles);
    // Nine rows fill both pages; any fewer must be reported in the log, though the rows that exist
    // are still shown.
    if (c.rows < 9) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Daily advert")) << "missing rows are logged";
    }
    // Showing the same dialog again has to reuse its tiles, or each opening would add five more.
    dialog->Show();
    EXPECT_EQ(dialog->uIDlgDailyAdItems.size(), 5u) << "a second show makes no more tiles";
    ui->RemovePanel(dialog);
    Frames(1);
  }
}

// Each row covers int(share x number of scores) places, and the first row covering the scores
// above the player's wins. With 3 of 100 above, Champion covers 0 and Diamond 1, which is too few;
// Gold covers 5, so the result is id 3.
TEST_F(DailyTables, TheMedalClassIsTheFirstRowWhoseShareCoversTheScoresAbove) {
  TbTopRunChamionConfigsList::Table().LoadFromText(
      "Id,Name,Rankpercentage,RewardItemId,SelfItemId,Amount\n"
      "1,Champion,0,1,31,100\n"
      "2,Diamond,0.01,1,32,50\n"
      "3,Gold,0.05,1,33,20\n"
      "4,Silver,0.2,1,34,10\n");
  struct Case {
    const char* name;
    int scores, above;  // of `scores` ranking scores, `above` beat the player's best of 1000
    int expectedId;     // 0: no class
  };
  const Case cases[] = {
      {"12 of 100 above: int(0.05 x 100) = 5 < 12, int(0.2 x 100) = 20", 100, 12, 4},
      {"none above", 100, 0, 1},
      {"3 of 100 above", 100, 3, 3},
      {"1 of 100 above", 100, 1, 2},
      {"50 of 100 above: no share covers it", 100, 50, 0},
      {"an empty week", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player().highScoreData.GetHighScoreByMap(MapType::Normal).TopScoreData = 1000;
    // Any value other than the current week leaves the ranking open to be settled; GetMyReward
    // then stores the current week, even when no class is found.
    Player().ChampionWeek = 0;
    auto* panel = MakePanel<UITopRunPanel>("Panel");
    panel->objTopRunEndPanel = Child(panel->node(), "End");
    std::vector<int64_t> scores;
    // The player's best is 1000, so the first scores, from 5000 up, beat it and the rest, at most
    // 109 here, do not.
    for (int i = 0; i < c.scores; ++i) scores.push_back(i < c.above ? 5000 + i : 10 + i);
    const TbTopRunChamionConfigs* row = panel->GetMyReward(&scores);
    EXPECT_EQ(row ? row->Id : 0, c.expectedId);
    EXPECT_FALSE(panel->objTopRunEndPanel->activeSelf());
    EXPECT_EQ(Player().ChampionWeek, GameManager::GetCurrentWeek()) << "the week is closed either way";
    engine::Destroy(&panel->node());
    Frames(1);
  }
  auto* panel = MakePanel<UITopRunPanel>("Panel");
  Player().ChampionWeek = 0;
  // Without a list the week has to stay open, so that the medal can still be settled once the
  // scores arrive.
  EXPECT_EQ(panel->GetMyReward(nullptr), nullptr);
  EXPECT_EQ(Player().ChampionWeek, 0) << "no list settles nothing";
  TbTopRunChamionConfigsList::Table().Unload();
  TbTopRunChamionConfigsList::Table().LoadFromText("Id,Name,Rankpercentage,RewardItemId,SelfItemId,Amount\n1,Champion,0,1,31,100\n");
  // The best of 1000 set in the loop still holds, so one of the two scores is above it. Champion
  // covers int(0 x 2) = 0 places and no further row follows.
  std::vector<int64_t> one{5000, 10};
  EXPECT_EQ(panel->GetMyReward(&one), nullptr) << "a table with only the champion row has no class below it";
}

TEST_F(DailyTables, UpdateInfoShowsTheNoDataNoticeOrChecksTheWeek) {
  auto* panel = MakePanel<UITopRunPanel>("Panel");
  panel->objConnectWrong = Child(panel->node(), "ConnectWrong");
  panel->objTopRunEndPanel = Child(panel->node(), "End");
  // Hidden by hand first, so that seeing it active later can only come from UpdateInfo.
  panel->objTopRunEndPanel->SetActive(false);
  panel->btnGetCompetitionRewards = Child(panel->node(), "Get")->AddComponent<engine::Button>();
  int pressed = 0;
  panel->btnGetCompetitionRewards->onClick.Add([&] { ++pressed; });
  // Without data only the notice appears, and the week is not checked. With data the notice goes
  // away and the ended week brings up the end panel.
  panel->UpdateInfo(false);
  EXPECT_TRUE(panel->objConnectWrong->activeSelf());
  EXPECT_FALSE(panel->objTopRunEndPanel->activeSelf());
  Player().ChampionWeek = GameManager::GetCurrentWeek() + 1;  // the stored week has ended
  panel->UpdateInfo(true);
  EXPECT_FALSE(panel->objConnectWrong->activeSelf());
  EXPECT_TRUE(panel->objTopRunEndPanel->activeSelf());
  panel->btnGetCompetitionRewards->onClick.Invoke();
  EXPECT_EQ(pressed, 0) << "the end panel's button loses its listeners";
}

// The pinned row copies the list row's height down to 110 and stops there: 600 stays 600, while 40
// and -300 both become 110.
TEST_F(DailyTables, ThePinnedRowFollowsTheListRowButNeverGoesBelowItsFloor) {
  auto* panel = MakePanel<UITopRunPanel>("Panel");
  engine::RectTransform& page = engine::EnsureRectTransform(panel->node());
  // The page is stretched over its parent with its pivot at the bottom centre, so heights inside
  // it count up from the bottom edge.
  page.SetAnchorMin({0, 0});
  page.SetAnchorMax({1, 1});
  page.SetSizeDelta({0, 0});
  page.SetPivot({0.5f, 0.0f});
  engine::Node* list = Child(panel->node(), "Row");
  engine::Node* pinned = Child(panel->node(), "Me");
  panel->lstMe = list->AddComponent<UITopRun_Item>();
  panel->topRunMe = pinned->AddComponent<UITopRun_Item>();
  for (const auto& [rowY, pinnedY] : {std::pair{600.0f, 600.0f}, {110.0f, 110.0f}, {40.0f, 110.0f}, {-300.0f, 110.0f}}) {
    engine::RectTransform* row = engine::AsRect(list->transform());
    // Anchored to the page's bottom centre, so that rowY is the row's height above the bottom
    // edge.
    row->SetAnchorMin({0.5f, 0.0f});
    row->SetAnchorMax({0.5f, 0.0f});
    row->SetAnchoredPosition({0.0f, rowY});
    Frames(1);
    panel->PinMe();
    EXPECT_FLOAT_EQ(engine::AsRect(pinned->transform())->anchoredPosition().y, pinnedY) << "list row at " << rowY;
  }
}

TEST_F(DailyTables, AWheelDrawThatLandsNowhereNeverReadsAMissingSector) {
  struct Case {
    const char* name;
    const char* rows;
    bool popup;
  };
  // The first wheel has no rows, so nothing can be drawn. The second has a single prize, 7 of item
  // 2, that no sector displays, so the draw succeeds but has no place to stop.
  const Case cases[] = {
      {"an empty wheel", "Id,itemId,amount,chance\n", false},
      {"an amount no sector shows", "Id,itemId,amount,chance\n1,2,7,1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TbLuckyWheelConfigsList::Table().Unload();
    TbLuckyWheelConfigsList::Table().LoadFromText(c.rows);
    // Keys start at 0, so the count after the spin is exactly what the draw granted.
    Player().DailyLuckyTimes = 0;
    Player().Key = 0;
    auto* wheel = LoadPanel<UIDlgLuckyWheel>("UIDlgLuckyWheel");
    wheel->rectTurntable = Child(wheel->node(), "Wheel");
    wheel->btnClose = Child(wheel->node(), "Close")->AddComponent<engine::Button>();
    wheel->textCounts = Label(wheel->node(), "Counts");
    wheel->Show();
    Frames(1);
    engine::CaptureLog log;
    wheel->SpinWheel(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Lucky wheel"));
    // Gives the spin time to finish; the checks below need the wheel back at rest, with its close
    // button active and its angle at 0.
    Seconds(1.2f);
    EXPECT_FALSE(wheel->IsCompeleted) << "the wheel is ready again";
    EXPECT_TRUE(wheel->btnClose->node().activeSelf());
    EXPECT_EQ(wheel->TurntableAngle(), 0.0f);
    EXPECT_EQ(Player().Key, c.popup ? 7 : 0) << "a drawn prize is granted even without its sector";
    ui->RemovePanel(wheel);
    Frames(1);
  }
}

TEST_F(DailyTables, TheOfflineDialogPaysItsAmountOnce) {
  auto* dialog = LoadPanel<UIDlgOfflineRewards>("UIDlgOfflineRewards");
  dialog->txtGold = Label(dialog->node(), "Gold");
  dialog->txtAdGetGold = Label(dialog->node(), "Ad");
  Player().Gold = 0;
  dialog->Show(120);
  EXPECT_EQ(dialog->txtGold->text, "120");
  // The advert button offers five times the plain amount: 5 x 120 = 600.
  EXPECT_EQ(dialog->txtAdGetGold->text, "Get 600");
  dialog->GetRewards();
  // The second call must add nothing, since the amount was paid by the first one and the dialog
  // has closed.
  dialog->GetRewards();
  EXPECT_EQ(Player().Gold, 120);
  EXPECT_FALSE(dialog->IsShowing());
  // An amount of 0 pays nothing, but GetRewards still has to close the dialog.
  dialog->Show(0);
  dialog->GetRewards();
  EXPECT_EQ(Player().Gold, 120);
  EXPECT_FALSE(dialog->IsShowing());
}

// Each full hour away earns 20 gold, from 10 hours on and up to 1000. So 9 h 59 min earns 0, 10 h
// earns 200, and 36 h 30 min earns 36 x 20 = 720 with the half hour dropped. The cap is reached at
// 50 h and holds for 400 days. A negative absence, as when the clock was set back, earns 0.
TEST_F(DailyTables, AnAbsenceEarnsHourlyGoldBetweenTheMinimumAndTheCap) {
  using std::chrono::hours;
  using std::chrono::minutes;
  struct Case {
    TimeSpan away;
    int gold;
  };
  const Case cases[] = {
      {TimeSpan(0), 0},
      {std::chrono::duration_cast<TimeSpan>(hours(9) + minutes(59)), 0},
      {std::chrono::duration_cast<TimeSpan>(hours(10)), 200},
      {std::chrono::duration_cast<TimeSpan>(hours(36) + minutes(30)), 720},
      {std::chrono::duration_cast<TimeSpan>(hours(50)), 1000},
      {std::chrono::duration_cast<TimeSpan>(hours(24 * 400)), 1000},
      {std::chrono::duration_cast<TimeSpan>(hours(-30)), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OfflineRewardGold(c.away), c.gold) << std::chrono::duration_cast<minutes>(c.away).count() << " min";
}

}  // namespace
}  // namespace game::dailytabletest
