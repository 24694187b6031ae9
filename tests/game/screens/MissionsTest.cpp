// The missions and achievements screens through the headless harness with the
// real content: a mission completed in a run and collected on the missions
// screen (the mask up until the top bar's grant ends, the record saved), the
// all-three entry's box, the mask never left up when the top bar goes away, the
// row drawing for ordinary and broken missions, and the achievement rows with
// their trophies and the two-popup claim.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "engine/core/Format.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/player/EconomyHooks.h"
#include "game/player/EveryDayMission.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/main/UITopBar.h"
#include "game/screens/missions/UIAchievement.h"
#include "game/screens/missions/UIAchievement_Item.h"
#include "game/screens/missions/UIEveryDayMission.h"
#include "game/screens/missions/UIMissionItem.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIHighScore.h"
#include "game/screens/run/UISettlement.h"
#include "game/screens/shop/UIGetProp.h"
#include "game/screens/upgrades/UIUpgrade.h"
#include "tests/support/Harness.h"

namespace game::missionstest {
namespace {

// Drives the missions and achievements screens inside a booted game and follows each claim from
// the button to the live record, the redrawn row and the saved file. The fixture boots to the
// menu, and the tests then rig the player's own missions or achievements before opening a panel
// that draws from them. Later changes to that data show only after a redraw. Reward popups pass
// through EconomyHooks, where PopupRecorder can hold them back until a test closes them, while
// experience still reaches the real top bar. The hooks and the run state are static, so TearDown
// restores them.
template <class T>
bool Showing() {
  // The first half lets a wait poll this during boot, before the UI system exists.
  return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<T>();
}

// Empties NowRecord so that LoadRecord has to fill it from the file, copies the result, and then
// puts the live record back, because the running game goes on working with it. Comparing with this
// copy proves that something was saved and not merely changed in memory.
PlayerData SavedPlayer() {
  auto live = RecordManager::NowRecord;
  RecordManager::NowRecord.reset();
  EXPECT_TRUE(RecordManager::LoadRecord());
  PlayerData copy = *RecordManager::NowRecord;
  RecordManager::NowRecord = live;
  return copy;
}

// Records the reward popups the screens ask for, and closes each on request.
class PopupRecorder : public EconomyHooks {
 public:
  // One held request. afterHide is what the screen wants run once the popup has closed, and it may
  // be empty.
  struct Popup {
    std::string prop, caption;
    std::function<void()> afterHide;
  };
  // The next hooks are borrowed, not owned, and must outlive the recorder, which passes everything
  // except ShowGetProp on to them.
  explicit PopupRecorder(EconomyHooks* next) : next_(next) {}
  void UpdateTopBar() override { next_->UpdateTopBar(); }
  void ShowHint(const std::string& text) override { next_->ShowHint(text); }
  void ShowChangeExp(const LvUpData& data, std::function<void()> callBack) override {
    // The callback travels on with the data, so a mask waiting for the real top bar's animation is
    // still released while popups are being recorded.
    next_->ShowChangeExp(data, std::move(callBack));
  }
  void ShowGetProp(const std::string& prop, const std::string& caption, std::function<void()> afterHide) override {
    // Kept and not passed on: no popup opens, and afterHide waits until a test calls Close.
    popups.push_back({prop, caption, std::move(afterHide)});
  }
  void Close(size_t index) {
    // The callback is copied out first because it may ask for another popup. That push_back can
    // move the vector's elements, which would destroy the function while it was running. An index
    // that was never recorded makes at throw.
    if (auto then = popups.at(index).afterHide) then();
  }
  std::vector<Popup> popups;

 private:
  EconomyHooks* next_;
};

class MissionsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetRunState();
    // The record is saved before the boot so that the game loads a player who has already played
    // and does not begin with the tutorial.
    ASSERT_TRUE(game.SaveReturningPlayer());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return Showing<UIMain>(); }, 1200));
    // Three missions and the all-three entry. AllEntry relies on index 3, and the tests address
    // the others as 0 to 2.
    ASSERT_EQ(Missions().size(), 4u);
  }
  void TearDown() override {
    // The recorder dies with the fixture, so the static hooks must stop pointing at it first. The
    // pointer is null in tests that never recorded popups.
    if (previousHooks) EconomyHooks::Set(previousHooks);
    GameManager::ResetRunState();
  }

  // The live list by reference: a change made here is what the screens draw and what gets saved.
  MissionMap& Missions() { return GameManager::playerData->everyDayMissions; }
  std::shared_ptr<EveryDayAllMission> AllEntry() { return std::dynamic_pointer_cast<EveryDayAllMission>(Missions().at(3).second); }
  // Puts a mission of this kind with this target first in today's list.
  std::shared_ptr<EveryDayMission> MakeFirst(MissionType type, int target) {
    // The enum's value serves as the index into the configuration list, so the list has to keep
    // the order of MissionType. The configured target is then replaced by the test's own.
    auto mission = std::make_shared<EveryDayMission>(TbMissionConfigsList::List()[static_cast<size_t>(type)]);
    mission->Target = target;
    Missions().at(0) = {type, mission};
    // The all-three entry counts the missions it is linked to. Without a new link it would go on
    // watching the mission that has just been replaced.
    AllEntry()->Link(Missions());
    return mission;
  }
  UIEveryDayMission* OpenMissions() {
    auto* panel = UISystem::Instance()->ShowPanel<UIEveryDayMission>();
    game.Step(2);
    return panel;
  }
  // Slips the recorder in front of the hooks in force. It needs the booted game, whose hooks it
  // forwards to, and is meant to be called once in a test, since previousHooks remembers a single
  // set.
  PopupRecorder& RecordPopups() {
    recorder = std::make_unique<PopupRecorder>(&EconomyHooks::Current());
    previousHooks = EconomyHooks::Set(recorder.get());
    return *recorder;
  }
  // Reads the node's own flag and not its parents', and an unset handle counts as inactive.
  static bool Active(const engine::Handle<engine::Node>& node) { return node.get() && node->activeSelf(); }

  test::Harness game;
  std::unique_ptr<PopupRecorder> recorder;
  EconomyHooks* previousHooks = nullptr;
};

TEST_F(MissionsScreen, AMissionCompletedInARunIsCollectedOnTheMissionsScreen) {
  auto jump = MakeFirst(MissionType::Jump, 2);
  const int expBefore = GameManager::playerData->expData.CurrentExp;
  const int levelBefore = GameManager::playerData->expData.CurrentLv;

  game.PressKey(engine::KeyCode::Return);  // the menu's start button
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play && Showing<UIGamePlay>(); }, 600));
  // Three jumps, a second apart, against a target of 2. Then Escape opens the pause dialog and
  // Backspace ends the run, so the test need not wait for a crash.
  ASSERT_TRUE(game.runtime().input().LoadScriptText("time 0.6 key press UpArrow\ntime 1.6 key press UpArrow\n"
                                                    "time 2.6 key press UpArrow\ntime 3.6 key press Escape\n"
                                                    "time 4.0 key press Backspace\n",
                                                    "jumps"));
  ASSERT_TRUE(game.StepUntil([] { return Showing<UISettlement>() || Showing<UIHighScore>(); }, 60 * 30)) << "no results";
  // A new best lies over the results, and whether one appears depends on the run's score, so both
  // ways are handled.
  if (Showing<UIHighScore>()) {
    game.PressKey(engine::KeyCode::Return);
    ASSERT_TRUE(game.StepUntil([] { return Showing<UISettlement>(); }, 60));
  }
  game.StepSeconds(1.5f);  // the results' own experience animation ends
  ASSERT_TRUE(jump->IsCompeleted()) << "the run's jumps completed the mission: " << jump->Current();
  EXPECT_FALSE(jump->IsCollected);

  UIEveryDayMission* panel = OpenMissions();
  ASSERT_NE(panel, nullptr);
  UIMissionItem& row = *panel->firstMissionItem.get();
  EXPECT_TRUE(Active(row.WaitCollection));
  EXPECT_FALSE(Active(row.InProgress));
  // Three jumps were scripted, yet the text ends at 2/2: progress is shown no higher than the
  // target.
  EXPECT_EQ(row.textMissionProgress->text, "2/2");
  EXPECT_EQ(panel->allMissionItem->textMissionProgress->text, "1/3") << "the all-three row counts the completed mission";
  Missions().at(1).second->AddScore(100000);  // completed behind the screen's back: shown after the next grant
  // Level and experience are folded into one number, because a level-up can lower CurrentExp.
  // Level 2 with 10 gives 200010, above the 100900 of level 1 with 900. It is taken after the run,
  // so the run's own experience does not pass for the mission's.
  const int expAfterRun = GameManager::playerData->expData.CurrentExp + GameManager::playerData->expData.CurrentLv * 100000;

  ASSERT_TRUE(game.Click("UISystem/Canvas/UIEveryDayMission/First/WaitCollection/Btn"));
  // One step delivers the click but leaves the grant still playing, so the collected row and the
  // raised mask can both be seen before the callback.
  game.Step(1);
  EXPECT_TRUE(jump->IsCollected);
  EXPECT_TRUE(Active(row.Compeleted)) << "the row turns to its collected part at once";
  EXPECT_FALSE(Active(row.WaitCollection));
  EXPECT_TRUE(panel->MaskShows()) << "the mask is up while the top bar plays the grant";
  ASSERT_TRUE(game.StepUntil([&] { return !panel->MaskShows(); }, 600)) << "the grant's callback dropped the mask";
  EXPECT_EQ(panel->allMissionItem->textMissionProgress->text, "2/3") << "the grant's callback redrew the all-three row";
  const ExpData& exp = GameManager::playerData->expData;
  EXPECT_GT(exp.CurrentExp + exp.CurrentLv * 100000, expAfterRun) << "the mission's experience was granted";
  EXPECT_TRUE(exp.CurrentLv > levelBefore || exp.CurrentExp > expBefore);

  const PlayerData saved = SavedPlayer();
  const auto* savedJump = saved.everyDayMissions.Find(MissionType::Jump);
  ASSERT_TRUE(savedJump && *savedJump);
  EXPECT_TRUE((*savedJump)->IsCollected) << "the collection is in the saved record";
  // The part of the row that holds this button is hidden by now, so there is nothing to click and
  // Click returns false.
  EXPECT_FALSE(game.Click("UISystem/Canvas/UIEveryDayMission/First/WaitCollection/Btn")) << "no second collection";
}

TEST_F(MissionsScreen, TheMaskNeverStaysUpWhenTheTopBarGoesAway) {
  // A target of 1 met by a single AddScore makes the row ready to collect without playing a run.
  auto mission = MakeFirst(MissionType::Roll, 1);
  mission->AddScore(1);
  // The mask waits for the top bar's animation. With no bar the grant would call back at once, and
  // there would be no raised mask to test.
  UISystem::Instance()->ShowPanel<UITopBar>();
  UIEveryDayMission* panel = OpenMissions();
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIEveryDayMission/First/WaitCollection/Btn"));
  game.Step(1);
  ASSERT_TRUE(panel->MaskShows());
  // This cuts the animation short. If the callback were lost with it, the mask would stay over the
  // screen and the player could no longer use it.
  UISystem::Instance()->HidePanel<UITopBar>();  // its level animation stops with it
  game.Step(2);
  EXPECT_FALSE(panel->MaskShows());
  EXPECT_EQ(panel->allMissionItem->textMissionProgress->text, "1/3");

  // Without a top bar the grant calls back at once.
  panel->AddExp(30, true);
  EXPECT_FALSE(panel->MaskShows());
  // Hiding the panel drops a mask that is up.
  UISystem::Instance()->ShowPanel<UITopBar>();
  // The bar is up again, so the mask is still standing right after this call, and it is Hide that
  // has to take it down.
  panel->AddExp(30, true);
  EXPECT_TRUE(panel->MaskShows());
  panel->Hide();
  EXPECT_FALSE(panel->MaskShows());
}

TEST_F(MissionsScreen, RowsShowProgressAndStateAndSurviveATargetOfZero) {
  struct Case {
    int target, progress;
    bool collected;
    const char* text;
    float fill;
    const char* part;
  };
  // With a positive target the fill is progress over target, so 3 of 5 is 0.6. A target of zero or
  // less counts as met: the bar is full, where 0 / 0 would give NaN, and the row waits to be
  // collected. The collected flag, not the progress, separates the two 5/5 cases.
  const Case cases[] = {
      {5, 3, false, "3/5", 0.6f, "InProgress"},
      {5, 5, false, "5/5", 1.0f, "WaitCollection"},
      {5, 5, true, "5/5", 1.0f, "Compeleted"},
      {0, 0, false, "0/0", 1.0f, "WaitCollection"},
      {-2, 0, false, "0/-2", 1.0f, "WaitCollection"},
  };
  UIEveryDayMission* panel = OpenMissions();
  UIMissionItem& row = *panel->secondMissionItem.get();
  for (const Case& c : cases) {
    // Opened anew for each case, so the warning from one broken target is not counted against
    // another row.
    engine::CaptureLog log;
    // This mission never enters the player's list. It is handed straight to the row, which leaves
    // the day's own missions as they were.
    auto mission = std::make_shared<EveryDayMission>(TbMissionConfigsList::List()[static_cast<size_t>(MissionType::Jump)]);
    mission->Target = c.target;
    mission->AddScore(c.progress);
    mission->IsCollected = c.collected;
    row.SetData(mission, nullptr);
    game.StepSeconds(0.6f);
    EXPECT_EQ(row.textMissionProgress->text, c.text);
    EXPECT_FALSE(std::isnan(row.imgMissionProgress->fillAmount)) << c.text;
    EXPECT_NEAR(row.imgMissionProgress->fillAmount, c.fill, 1e-3f) << c.text;
    // Each part is compared with the expected name, so the three checks together demand that
    // exactly one part is active.
    EXPECT_EQ(Active(row.InProgress), std::string(c.part) == "InProgress") << c.text;
    EXPECT_EQ(Active(row.WaitCollection), std::string(c.part) == "WaitCollection") << c.text;
    EXPECT_EQ(Active(row.Compeleted), std::string(c.part) == "Compeleted") << c.text;
    // Checked in both directions: a broken target must be logged, and an ordinary one must not be.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.target <= 0) << c.text << ": a broken target is logged";
    EXPECT_NE(row.textMissionDetail->text.find(std::to_string(c.target)), std::string::npos) << row.textMissionDetail->text;
  }
}

TEST_F(MissionsScreen, TheAllThreeEntryOpensABoxAndGrantsNoExperience) {
  // The day's targets differ from mission to mission, so each gets a score meant to exceed them
  // all; the assertion below confirms that it did.
  for (size_t i = 0; i < 3; ++i) Missions().at(i).second->AddScore(100000);
  ASSERT_TRUE(AllEntry()->IsCompeleted());
  PopupRecorder& popups = RecordPopups();
  UIEveryDayMission* panel = OpenMissions();
  const ExpData before = GameManager::playerData->expData;
  // A baseline, since the record may already hold opened boxes: the last check asks for exactly
  // one more.
  const int superBoxes = GameManager::playerData->achievements.Find(AchievementType::GetSuperBox)->CurrentScore;
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIEveryDayMission/All/WaitCollection/Btn"));
  game.Step(2);
  EXPECT_TRUE(AllEntry()->IsCollected);
  EXPECT_TRUE(Active(panel->allMissionItem->Compeleted));
  // With no experience to grant there is no top bar animation to wait for, so the mask must not
  // come up.
  EXPECT_FALSE(panel->MaskShows());
  EXPECT_EQ(GameManager::playerData->expData.CurrentExp, before.CurrentExp) << "the all-three entry pays no experience";
  EXPECT_EQ(GameManager::playerData->expData.CurrentLv, before.CurrentLv);
  const UIGetBox* box = UISystem::Instance()->FindUI<UIGetBox>();
  ASSERT_TRUE(box && box->IsShowing()) << "the box popup shows the won box";
  EXPECT_EQ(box->boxType, BoxType::SuperSecretBox);
  EXPECT_TRUE(popups.popups.empty()) << "the box is not drawn before the player opens it";
  EXPECT_TRUE(SavedPlayer().everyDayMissions.at(3).second->IsCollected) << "saved before the box opens";
  game.PressKey(engine::KeyCode::Return);  // a tap opens the box
  // The box may report completion while it is still up or may have closed by then, and either one
  // ends the wait.
  ASSERT_TRUE(game.StepUntil([&] { return box->isCompeleted || !box->IsShowing(); }, 600)) << "the box never opened";
  EXPECT_EQ(GameManager::playerData->achievements.Find(AchievementType::GetSuperBox)->CurrentScore, superBoxes + 1)
      << "a super secret box was opened";
}

TEST_F(MissionsScreen, MissionsLeadToTheUpgradesAndTheAchievements) {
  OpenMissions();
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIEveryDayMission/BtnAchievement"));
  game.Step(2);
  EXPECT_TRUE(Showing<UIAchievement>());
  // The achievements opened on top, so they are closed to bring the missions screen to the front
  // for its second button.
  UISystem::Instance()->HidePanel<UIAchievement>();
  game.Step(1);
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIEveryDayMission/BtnUpgrade"));
  game.Step(2);
  EXPECT_FALSE(Showing<UIEveryDayMission>());
  EXPECT_TRUE(Showing<UIUpgrade>());
}

TEST_F(MissionsScreen, ALanguageSwitchRedrawsTheOpenScreensTexts) {
  UIEveryDayMission* missions = OpenMissions();
  auto* achievements = UISystem::Instance()->ShowPanel<UIAchievement>();
  game.Step(2);
  LocalManager& local = LocalManager::Instance();
  const int before = local.Style();
  // Both refer to entries in the live record, the same ones the open screens draw.
  const auto& first = *Missions().at(0).second;
  const Achievement& achievement = GameManager::playerData->achievements.at(0).second;
  for (int language = 0; language < static_cast<int>(local.AllLanguage().size()); ++language) {
    // Neither screen is shown again inside the loop, so new texts can only come from the switch
    // itself. They are compared with the localisation's own answer, which keeps the test
    // independent of the wording.
    local.SetStyle(language);
    game.Step(1);
    EXPECT_EQ(missions->firstMissionItem->textMissionDetail->text, engine::Format(local.GetLocalText(first.MissionDetail), first.Target))
        << "language " << language;
    EXPECT_EQ(achievements->uIAchievement_Items.at(0)->textAchievementName->text, local.GetLocalText(achievement.AchievementName))
        << "language " << language;
  }
  // The language belongs to a singleton that outlives this test, so the one found at the start is
  // restored.
  local.SetStyle(before);
}

// Keeps the boot, the popup recording and the cleanup of the missions fixture and adds access to
// the achievement data and its rows.
class AchievementsScreen : public MissionsScreen {
 protected:
  UIAchievement* OpenAchievements() {
    auto* panel = UISystem::Instance()->ShowPanel<UIAchievement>();
    game.Step(2);
    return panel;
  }
  // The live entry, so tests can set its level and score directly. A panel that is already open
  // shows the change only after a redraw.
  Achievement& Runner() { return *GameManager::playerData->achievements.Find(AchievementType::Runner); }
  // Rows stand in the order of the record's achievements, so the index found there is also the
  // row's. It throws when the type is absent, because a reference cannot stand for "none".
  UIAchievement_Item& RowOf(UIAchievement& panel, AchievementType type) {
    auto& all = GameManager::playerData->achievements;
    for (size_t i = 0; i < all.size(); ++i)
      if (all.at(i).first == type) return *panel.uIAchievement_Items.at(i).get();
    throw std::runtime_error("no such achievement");
  }
  static bool Shown(const engine::Handle<engine::Image>& image) { return image.get() && image->node().activeSelf(); }
};

TEST_F(AchievementsScreen, OneRowPerAchievementWithItsTrophiesByLevel) {
  Achievement& runner = Runner();
  ASSERT_EQ(runner.TargetScores.size(), 4u);
  // Level 1 means the first target is claimed and TargetScores[1] is the one being worked on. A
  // score one below it keeps the claim button hidden.
  runner.CurrentLevel = 1;
  runner.CurrentScore = runner.TargetScores[1] - 1;
  UIAchievement* panel = OpenAchievements();
  ASSERT_EQ(panel->uIAchievement_Items.size(), GameManager::playerData->achievements.size());
  UIAchievement_Item& row = RowOf(*panel, AchievementType::Runner);
  EXPECT_EQ(row.imgCurrentTrophy->sprite, SpriteOf(row.SpritesTrophy[1]));
  // Trophies light up for the claimed levels, while outlines reach one further, to the level in
  // progress: at level 1 that is one trophy and two outlines.
  const bool outline[] = {true, true, false, false};
  const bool trophy[] = {true, false, false, false};
  for (size_t level = 0; level < 4; ++level) {
    EXPECT_EQ(Shown(row.imgTrophyOutline[level]), outline[level]) << "level " << level;
    EXPECT_EQ(Shown(row.imgTrophy[level]), trophy[level]) << "level " << level;
  }
  EXPECT_FALSE(row.btnGetAchievementReward->node().activeSelf()) << "not reached yet";
  EXPECT_EQ(row.TextScoreToTargetScore->text, std::to_string(runner.CurrentScore) + "/" + std::to_string(runner.TargetScores[1]));
  // The reward belongs to the level in progress: level 1 shows 5 here, while claiming level 0 pays
  // 3 keys in the next test.
  EXPECT_EQ(row.textRewardCount->text, "5");

  // Shown again, the rows are the same ones, redrawn.
  const auto rows = panel->uIAchievement_Items;
  panel->Hide();
  // Level 4 lies past the last of the four targets, so there is no next target to show. The score
  // is still one short of the second target, yet the slider is expected to be full: the level
  // decides, not the score.
  runner.CurrentLevel = 4;
  OpenAchievements();
  // The reference taken before Hide is used again below, which relies on the panel reusing its
  // rows and not building new ones.
  EXPECT_EQ(panel->uIAchievement_Items.size(), rows.size());
  EXPECT_EQ(row.imgCurrentTrophy->sprite, SpriteOf(row.SpritesTrophy.back())) << "complete: the last trophy";
  for (size_t level = 0; level < 4; ++level) EXPECT_TRUE(Shown(row.imgTrophy[level]));
  EXPECT_FLOAT_EQ(row.imgAchievementSlider->fillAmount, 1.0f);
  EXPECT_TRUE(Shown(row.imgCompeletedBG));
  EXPECT_FALSE(row.bottom->activeSelf()) << "no claim area once every level is claimed";
}

TEST_F(AchievementsScreen, AClaimShowsTheTrophyThenTheKeys) {
  PopupRecorder& popups = RecordPopups();
  Achievement& runner = Runner();
  runner.CurrentLevel = 0;
  // Exactly the first target: reaching it is enough for a claim, without going past it.
  runner.CurrentScore = runner.TargetScores[0];
  const int keys = GameManager::playerData->Key;
  UIAchievement* panel = OpenAchievements();
  UIAchievement_Item& row = RowOf(*panel, AchievementType::Runner);
  ASSERT_TRUE(row.btnGetAchievementReward->node().activeSelf());
  // The button's event is invoked directly and no frame is stepped afterwards, so the level, the
  // keys, the save and the redrawn row must all be done when it returns.
  row.btnGetAchievementReward->onClick.Invoke();
  EXPECT_EQ(runner.CurrentLevel, 1);
  EXPECT_EQ(GameManager::playerData->Key, keys + 3);
  EXPECT_EQ(SavedPlayer().Key, keys + 3) << "saved at once";
  EXPECT_FALSE(row.btnGetAchievementReward->node().activeSelf()) << "one claim per level";
  ASSERT_EQ(popups.popups.size(), 1u);
  EXPECT_EQ(popups.popups[0].prop, "Prop_Trophy0");
  EXPECT_EQ(popups.popups[0].caption, "");
  // Closing the trophy popup runs its follow-up, which asks for the key popup. Up to here only one
  // request had been made, so the two never overlap.
  popups.Close(0);
  ASSERT_EQ(popups.popups.size(), 2u);
  EXPECT_EQ(popups.popups[1].prop, "Prop_Key") << "the key's own model";
  // The recorder does not draw the popup, so a missing model would go unnoticed; the content store
  // is asked for it directly.
  EXPECT_TRUE(game.runtime().store().Locate("Prop_Key")) << "and the model is there to show";
  EXPECT_EQ(popups.popups[1].caption, "3 Keys");
}

TEST_F(AchievementsScreen, MoreLevelsThanTrophyImagesDrawsWhatItCanAndLogs) {
  Achievement& runner = Runner();
  // Seven levels outnumber the trophy images a row has. At level 5 the row must fall back to the
  // last sprite and log a warning, and not read past the end of its images.
  runner.TargetScores = {1, 2, 3, 4, 5, 6, 7};
  runner.CurrentLevel = 5;
  runner.CurrentScore = 5;
  // Opened before the panel, because the warning is logged while the rows are drawn.
  engine::CaptureLog log;
  UIAchievement* panel = OpenAchievements();
  UIAchievement_Item& row = RowOf(*panel, AchievementType::Runner);
  EXPECT_GT(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(row.imgCurrentTrophy->sprite, SpriteOf(row.SpritesTrophy.back()));
  // Bounded by the images the row has, not by the seven levels; all of them belong to levels
  // already claimed, so all are lit.
  for (size_t level = 0; level < row.imgTrophy.size(); ++level) EXPECT_TRUE(Shown(row.imgTrophy[level])) << level;
  // Level 7 equals the number of targets, so everything is claimed. FlushAchievementItem redraws
  // the open panel in place, without Hide and Show, and the claim area must go.
  runner.CurrentLevel = 7;
  panel->FlushAchievementItem();
  EXPECT_FALSE(row.bottom->activeSelf());
}

}  // namespace
}  // namespace game::missionstest
