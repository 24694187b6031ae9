// The events hub and the map challenges through the headless harness with the real
// content: the unlock rule of the hub's tiles, a Sewer run started from its panel,
// lost, and played again through the daily play rule with keys, run starts that
// close the full panels above the main menu, and the daily gold track with pages
// that divide by nothing or hold nothing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/DailyRewardsConfig.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/events/DHS_Widgets.h"
#include "game/screens/events/UIDailyHighScore.h"
#include "game/screens/events/UIDlgSewerRestart.h"
#include "game/screens/events/UIEvent.h"
#include "game/screens/events/UIGoldRewards.h"
#include "game/screens/events/UISewerAdventure.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIHighScore.h"
#include "game/screens/run/UISettlement.h"
#include "tests/support/Harness.h"

namespace game::eventstest {
namespace {

// The instance check comes first because the boot loop polls this before a UISystem need exist;
// without it the first polls would call through Instance() too early.
template <class T>
bool Shows() {
  return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<T>();
}

UISystem& Ui() { return *UISystem::Instance(); }

// A path that finds no node counts as inactive, just like a node switched off by itself or by a
// parent. Asserting false on a path therefore does not prove that the node exists.
bool Active(test::Harness& game, const std::string& path) {
  const engine::Node* node = game.Find(path);
  return node && node->activeInHierarchy();
}

// Taps the centre of a node; copies of a template share its name, so a path cannot tell them apart.
void Tap(test::Harness& game, const engine::Node& node) {
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 200) and (180,
  // 240) give a tap at (140, 220). The const_cast is there because the rect is reached through a
  // non-const transform.
  std::array<glm::vec3, 4> corners;
  engine::AsRect(const_cast<engine::Node&>(node).transform())->GetWorldCorners(corners);
  game.Tap(glm::vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
}

std::string Text(test::Harness& game, const std::string& path) {
  const engine::Node* node = game.Find(path);
  const engine::TextLabel* label = node ? node->GetComponent<engine::TextLabel>() : nullptr;
  return label ? label->text : "<none>";
}

// The record as saved on disk.
PlayerData SavedRecord() {
  // The live record is parked and the static cleared, so what is copied below comes from
  // LoadRecord and not from memory. Putting the same pointer back lets the game go on with its own
  // record; without that, later changes and checks would work on two different objects.
  auto live = RecordManager::NowRecord;
  RecordManager::NowRecord.reset();
  EXPECT_TRUE(RecordManager::LoadRecord());
  PlayerData copy = *RecordManager::NowRecord;
  RecordManager::NowRecord = live;
  return copy;
}

// Each test gets its own harness, but the managers and configs behind it are static. A test that
// replaces config content must put it back itself, since TearDown restores just the map and the
// random source.
class Events : public ::testing::Test {
 protected:
  // The map and the random source are process-wide: later tests start as in a fresh process.
  void TearDown() override {
    GameManager::mapType = MapType::Normal;
    engine::Random::Shared() = engine::Random();
  }

  // The record has to be saved before the boot so that the boot finds a returning player. The
  // limit of 60 * 30 is 1800 steps, or 30 seconds at 60 steps a second.
  void BootToMenu() {
    GameManager::mapType = MapType::Normal;  // as in a fresh process; an earlier test may have left another map
    ASSERT_TRUE(game.SaveReturningPlayer());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return Shows<UIMain>(); }, 60 * 30)) << "no main menu";
    game.Step(5);
  }
  // Runs without input until the run's results show (a new best first closes its screen).
  void RunUntilResults() {
    // Either screen may come first: a new best shows the high score, and Return then uncovers the
    // results. Waiting for the results alone would time out on a new best, because nothing else
    // here presses a key.
    ASSERT_TRUE(game.StepUntil([] { return Shows<UISettlement>() || Shows<UIHighScore>(); }, 60 * 240))
        << "the run never reached its results";
    if (Shows<UIHighScore>()) {
      game.PressKey(engine::KeyCode::Return);
      ASSERT_TRUE(game.StepUntil([] { return Shows<UISettlement>(); }, 120)) << "the results under the high score";
    }
    game.StepSeconds(1.0f);  // the buttons pop in
  }
  // Waits for both the state and the HUD, since one may change some frames before the other. It
  // returns a bool so that the caller can assert with a message of its own; 600 steps are 10
  // seconds.
  bool RunIsOn() {
    return game.StepUntil([] { return GameManager::gameState() == GameState::Play && Shows<UIGamePlay>(); }, 600);
  }

  test::Harness game;
};

// Tile i opens at level 4 * (i + 1), so at 4, 8 and 12. The table takes both sides of the first
// and last limits: 3 opens nothing and 4 opens tile 0, while 11 still leaves tile 2 locked and 12
// opens it.
TEST_F(Events, TilesUnlockFourLevelsATile) {
  BootToMenu();
  struct Case {
    int level;
    std::vector<bool> unlocked;
  };
  const Case cases[] = {
      {1, {false, false, false}}, {3, {false, false, false}}, {4, {true, false, false}},
      {11, {true, true, false}},  {12, {true, true, true}},   {40, {true, true, true}},
  };
  for (const Case& c : cases) {
    // The level is written before the hub opens, and the hub is hidden at the end of the case, so
    // the tiles are worked out again for the next level by a new show.
    GameManager::playerData->expData.CurrentLv = c.level;
    ASSERT_NE(Ui().ShowPanel<UIEvent>(), nullptr);
    game.Step(2);
    for (int i = 0; i < 3; ++i) {
      const std::string tile = "UISystem/Canvas/UIEvent/Tile" + std::to_string(i);
      // Left holds the open tile's content and Mask covers a locked one. Checking both catches a
      // tile that shows the two together or neither.
      EXPECT_EQ(Active(game, tile + "/Left"), c.unlocked[i]) << "level " << c.level << " tile " << i;
      EXPECT_EQ(Active(game, tile + "/Mask"), !c.unlocked[i]) << "level " << c.level << " tile " << i;
    }
    Ui().HidePanel<UIEvent>();
  }
}

// The two tiles count differently: the Normal one compares the day's score with thresholds times
// the level's multiplier, the Sewer one compares the all-time score with the thresholds of
// highScoreRewards1 as authored.
TEST_F(Events, TheNormalTileScalesFromLevelFourAndShowsTheNextTierOrAllDone) {
  BootToMenu();
  GameManager::playerData->expData.CurrentLv = 12;
  const DailyRewardsConfig& config = DailyRewardsConfig::Instance();
  // Both are references into the live player data, so the writes in the loop are what the hub
  // reads when it is shown.
  HighScoreDataItem& normal = GameManager::playerData->highScoreData.GetHighScoreByMap(MapType::Normal);
  HighScoreDataItem& sewer = GameManager::playerData->highScoreData.GetHighScoreByMap(MapType::Sewer);
  const int multiply = config.GetMutiply(4);  // CurrentDayLv is 1 after a start
  const int tiers = static_cast<int>(config.highScoreRewards.size());
  // With a single tier, "1/1" would be both the first step and the finished state, and the third
  // case could no longer expect an icon for a next tier.
  ASSERT_GT(tiers, 1);
  struct Case {
    int normalDay, sewerAll;
    std::string normalProgress, sewerProgress;
  };
  const int first = config.highScoreRewards[0].score * multiply;
  const int sewerLast = config.highScoreRewards1.back().score;
  // This text is built from the Normal ladder's length but is expected of the Sewer tile too, so
  // the last two cases need both ladders to have the same number of tiers.
  const std::string all = std::to_string(tiers) + "/" + std::to_string(tiers);
  // One point below the scaled first threshold still reads 0, and the exact threshold reads 1, so
  // reaching a tier includes equality. The score of 2000000000 fits an int and is meant to lie
  // past the last tier.
  const Case cases[] = {
      {0, 0, "0/" + std::to_string(tiers), "0/" + std::to_string(config.highScoreRewards1.size())},
      {first - 1, 0, "0/" + std::to_string(tiers), "0/" + std::to_string(config.highScoreRewards1.size())},
      {first, sewerLast, "1/" + std::to_string(tiers), all},
      {2000000000, sewerLast, all, all},
  };
  for (const Case& c : cases) {
    normal.DailyScoreData = c.normalDay;
    sewer.AllScoreData = c.sewerAll;
    Ui().ShowPanel<UIEvent>();
    game.Step(2);
    EXPECT_EQ(Text(game, "UISystem/Canvas/UIEvent/Tile0/Left/Progress"), c.normalProgress) << c.normalDay;
    EXPECT_EQ(Text(game, "UISystem/Canvas/UIEvent/Tile1/Left/Progress"), c.sewerProgress) << c.sewerAll;
    const bool normalDone = c.normalProgress == all;
    // The icon belongs to the next tier to reach. At 1 of several tiers it is still shown, for the
    // second one; with the last tier reached there is no next reward to show.
    EXPECT_EQ(Active(game, "UISystem/Canvas/UIEvent/Tile0/Left/Reward0"), !normalDone) << c.normalDay;
    Ui().HidePanel<UIEvent>();
  }
}

// Follows one player through three starts: the free play, a retry for 1 key and a retry for 2 keys
// that can't be paid. The steps build on each other, as the key count, the price and the spent
// free play carry over from run to run.
TEST_F(Events, ASewerRunIsPlayedLostAndPlayedAgainForKeys) {
  BootToMenu();
  PlayerData& player = *GameManager::playerData;
  // Level 8 is where the second tile, the Sewer one, opens. The 3 keys pay for the first retry and
  // leave 2.
  player.expData.CurrentLv = 8;
  player.Key = 3;
  Ui().ShowPanel<UIEvent>();
  game.Step(2);
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIEvent/Tile1/Left/BtnGo"));
  ASSERT_TRUE(game.StepUntil([] { return Shows<UISewerAdventure>(); }, 60)) << "the tile opens the Sewer panel";
  const std::string panel = "UISystem/Canvas/UISewerAdventure/";
  // While a free play is left the panel offers it in place of the key button, so a player can't
  // pay by mistake.
  EXPECT_TRUE(Active(game, panel + "BtnCheckPlay"));
  EXPECT_FALSE(Active(game, panel + "BtnKeyPlay"));
  EXPECT_EQ(Text(game, panel + "Plays/Value"), "1/1");

  ASSERT_TRUE(game.Click(panel + "BtnCheckPlay")) << "the free play";
  ASSERT_TRUE(RunIsOn()) << "the free play starts a run";
  EXPECT_EQ(GameManager::mapType, MapType::Sewer);
  EXPECT_FALSE(Shows<UISewerAdventure>());
  EXPECT_FALSE(Shows<UIEvent>());
  EXPECT_FALSE(Shows<UIMain>());
  // playCount holds the plays left, so 0 on disk means that the free play was spent and saved
  // while the run is still going. Quitting in mid-run does not give it back.
  EXPECT_EQ(SavedRecord().highScoreData.GetHighScoreByMap(MapType::Sewer).playCount, 0) << "saved before the run";

  RunUntilResults();
  ASSERT_TRUE(game.Click("UISystem/Canvas/UISettlement/BtnPlay")) << "play again";
  ASSERT_TRUE(game.StepUntil([] { return Shows<UIDlgSewerRestart>(); }, 60)) << "no free play left: the paid retry";
  // The results' play button must go through the same daily limit as the panel. A run started
  // directly from here would be an unlimited free retry.
  EXPECT_NE(GameManager::gameState(), GameState::Play) << "play again did not bypass the limit";
  const std::string dlg = "UISystem/DlgCanvas/UIDlgSewerRestart/Body/";
  EXPECT_FALSE(Active(game, dlg + "BtnCheckPlay"));
  EXPECT_EQ(Text(game, dlg + "BtnKeyPlay/Price"), "1");

  ASSERT_TRUE(game.Click(dlg + "BtnKeyPlay"));
  ASSERT_TRUE(RunIsOn()) << "the key play runs the Sewer again";
  EXPECT_EQ(GameManager::mapType, MapType::Sewer);
  EXPECT_FALSE(Shows<UISettlement>());
  EXPECT_FALSE(Shows<UIDlgSewerRestart>());
  // 3 keys less the price of 1 leave 2, and the next price goes from 1 to 2. Both are read from
  // the live record, and the key count is then compared with the one on disk.
  EXPECT_EQ(player.Key, 2);
  EXPECT_EQ(player.highScoreData.GetHighScoreByMap(MapType::Sewer).keyNeed, 2) << "the price doubles";
  EXPECT_EQ(SavedRecord().Key, 2) << "the payment is saved before the run";

  // The next retry costs 2 keys; with 1 the check fails, nothing is charged and no run starts.
  RunUntilResults();
  // One key is exactly one short of the price of 2, the closest case in which the payment has to
  // fail.
  player.Key = 1;
  ASSERT_TRUE(game.Click("UISystem/Canvas/UISettlement/BtnPlay"));
  ASSERT_TRUE(game.StepUntil([] { return Shows<UIDlgSewerRestart>(); }, 60));
  EXPECT_EQ(Text(game, dlg + "BtnKeyPlay/Price"), "2");
  ASSERT_TRUE(game.Click(dlg + "BtnKeyPlay"));
  // Nothing is expected to happen, so there is no condition to wait for. The 30 frames give a
  // wrongly started run time to show up in the checks below.
  game.Step(30);
  EXPECT_EQ(player.Key, 1);
  EXPECT_NE(GameManager::gameState(), GameState::Play);
  EXPECT_EQ(player.highScoreData.GetHighScoreByMap(MapType::Sewer).keyNeed, 2);
  EXPECT_TRUE(Shows<UISettlement>());
}

TEST_F(Events, TheRetryDialogOffersTheFreePlayWhileOneIsLeft) {
  BootToMenu();
  // The dialog takes no map argument and reads the current map, so this has to be set before it is
  // shown. Using the Roof proves that the dialog is not tied to the Sewer's counters.
  GameManager::mapType = MapType::Roof;
  GameManager::playerData->highScoreData.GetHighScoreByMap(MapType::Roof).playCount = 1;
  Ui().ShowPanel<UIDlgSewerRestart>();
  game.Step(2);
  const std::string dlg = "UISystem/DlgCanvas/UIDlgSewerRestart/Body/";
  EXPECT_TRUE(Active(game, dlg + "BtnCheckPlay"));
  EXPECT_FALSE(Active(game, dlg + "BtnKeyPlay"));
  EXPECT_FALSE(Active(game, dlg + "BtnAdPlay"));
  EXPECT_EQ(Text(game, dlg + "Plays/Value"), "1/1");
}

TEST_F(Events, KeysSpeakToTheOpenScreenNotToTheMenuUnderIt) {
  BootToMenu();
  // Level 4 opens just the first tile. That fixes the arrow order checked below, first its Go and
  // then the mission button; a higher level would put more Go buttons between them.
  GameManager::playerData->expData.CurrentLv = 4;
  Ui().ShowPanel<UIEvent>();
  game.Step(2);
  game.PressKey(engine::KeyCode::Return);  // the menu's Submit would start a run under the hub
  game.Step(30);
  EXPECT_EQ(GameManager::gameState(), GameState::Start);
  EXPECT_TRUE(Shows<UIEvent>());
  // The arrows highlight the shown buttons only: the open tile's Go comes first, the locked ones are skipped.
  UIEvent* hub = Ui().FindUI<UIEvent>();
  game.PressKey(engine::KeyCode::DownArrow);
  game.Step(2);
  // Without this, a hub with no highlight could pass the next comparison if the expected handle
  // were empty as well, because two null pointers are equal.
  ASSERT_NE(hub->focusedButton(), nullptr);
  EXPECT_EQ(hub->focusedButton(), hub->golstDailyScoreItem[0]->btnToHighScore.get());
  game.PressKey(engine::KeyCode::DownArrow);
  game.Step(2);
  EXPECT_EQ(hub->focusedButton(), hub->btnMission.get());
  // Moves the highlight from the mission button back to Go, so that the Return below opens the
  // high score screen and not the missions.
  game.PressKey(engine::KeyCode::UpArrow);
  game.Step(2);
  game.PressKey(engine::KeyCode::Return);
  ASSERT_TRUE(game.StepUntil([] { return Shows<UIDailyHighScore>(); }, 60)) << "Submit presses the highlighted Go";
  game.PressKey(engine::KeyCode::Backspace);  // Cancel closes the screen in front only
  game.Step(2);
  EXPECT_FALSE(Shows<UIDailyHighScore>());
  EXPECT_TRUE(Shows<UIEvent>());
  // The second Cancel reaches the hub, which is now in front. The menu below it has to stay, and
  // none of the key presses may have started a run.
  game.PressKey(engine::KeyCode::Backspace);
  game.Step(2);
  EXPECT_FALSE(Shows<UIEvent>());
  EXPECT_TRUE(Shows<UIMain>());
  EXPECT_EQ(GameManager::gameState(), GameState::Start);
}

TEST_F(Events, ARunStartedFromAPanelClosesTheFullPanelsAboveTheMenu) {
  BootToMenu();
  GameManager::playerData->expData.CurrentLv = 4;
  Ui().ShowPanel<UIHighScore>();  // a full panel over the menu, as the skins screen would be
  game.Step(2);
  // The two are the main menu and the high score. The count is taken before the hub opens, so it
  // proves that a full panel besides the menu is there for the run start to close.
  ASSERT_EQ(Ui().uiFullPanels.size(), 2u);
  Ui().ShowPanel<UIEvent>();
  game.Step(2);
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIEvent/Tile0/Left/BtnGo"));
  ASSERT_TRUE(game.StepUntil([] { return Shows<UIDailyHighScore>(); }, 60));
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIDailyHighScore/BtnPlay"));
  ASSERT_TRUE(RunIsOn());
  EXPECT_EQ(GameManager::mapType, MapType::Normal);
  EXPECT_FALSE(Shows<UIHighScore>());
  EXPECT_FALSE(Shows<UIMain>());
  EXPECT_FALSE(Shows<UIDailyHighScore>());
  EXPECT_FALSE(Shows<UIEvent>());
  // The HUD is on screen by now and the list is still empty, so the HUD does not count as a full
  // panel here.
  EXPECT_TRUE(Ui().uiFullPanels.empty());

  // A live run refuses another start.
  ScreenFlow::StartRun();
  // If this call were accepted it would switch the map to the Sewer. The map still being Normal
  // afterwards shows that the refusal comes before the map is changed, not just before the run
  // starts.
  ScreenFlow::ChangeMapAndPlay(MapType::Sewer);
  game.Step(10);
  EXPECT_EQ(GameManager::mapType, MapType::Normal);
  EXPECT_EQ(GameManager::gameState(), GameState::Play);
}

TEST_F(Events, TheLadderScalesReachesAndClaimsEachTierOnce) {
  BootToMenu();
  PlayerData& player = *GameManager::playerData;
  const DailyRewardsConfig& config = DailyRewardsConfig::Instance();
  const std::vector<HighScoreReward>& tiers = config.highScoreRewards;
  ASSERT_GE(tiers.size(), 2u);
  struct Case {
    int dayLv;
    int levelForScale;
  };
  // Day levels below 4 are scaled as level 4: both 1 and 3 use GetMutiply(4). From there on the
  // level counts as it is, so 20 uses GetMutiply(20).
  const Case cases[] = {{1, 4}, {3, 4}, {20, 20}};
  const std::string ladder = "UISystem/Canvas/UIDailyHighScore/";
  for (const Case& c : cases) {
    // The day level goes in before the score, so the score set below stands whatever the refresh
    // does to the day's data.
    player.highScoreData.ReFlushData(c.dayLv);
    const int multiply = config.GetMutiply(c.levelForScale);
    // Just enough for the second tier: the first is reached on its own threshold as well.
    player.highScoreData.GetHighScoreByMap(MapType::Normal).DailyScoreData = tiers[1].score * multiply;
    UIDailyHighScore* panel = Ui().ShowPanel<UIDailyHighScore>();
    ASSERT_NE(panel, nullptr);
    game.Step(2);
    ASSERT_EQ(panel->lstNodes.size(), tiers.size());
    for (size_t i = 0; i < tiers.size(); ++i) {
      const DHS_RewardItem* tile = panel->lstNodes[i].item.get();
      const DHS_ScaleItem* mark = panel->lstNodes[i].scale.get();
      ASSERT_TRUE(tile && mark);
      EXPECT_EQ(mark->txtScore->text, GameManager::KMToString(static_cast<float>(tiers[i].score * multiply)))
          << "day level " << c.dayLv << " tier " << i;
      // With rising thresholds this expects tiers 0 and 1 to be finished and the later ones not.
      // Both sides carry the same multiplier, so the expected pattern is the same for each day
      // level.
      EXPECT_EQ(tile->_finished, tiers[i].score * multiply <= tiers[1].score * multiply) << "tier " << i;
    }
    panel->Hide();
  }

  // Claiming a reached tier grants it once; an unreached one ignores the tap.
  player.highScoreData.ReFlushData(1);
  player.highScoreData.GetHighScoreByMap(MapType::Normal).DailyScoreData = tiers[0].score * config.GetMutiply(4);
  UIDailyHighScore* panel = Ui().ShowPanel<UIDailyHighScore>();
  game.Step(2);
  const int goldBefore = player.Gold;
  int goldReward = 0;
  // Item 1 is gold. Other items of the tier are left out of the sum, since they don't change
  // player.Gold: {1, 100} together with {2, 1} would add 100.
  for (const RewardItem& r : tiers[0].rewards) goldReward += r.ItemId == 1 ? r.Count : 0;
  DHS_RewardItem* first = panel->lstNodes[0].item.get();
  Tap(game, first->node());
  game.Step(2);
  EXPECT_EQ(player.Gold, goldBefore + goldReward);
  // Each tier has its own bit in the flag, and the first tier is bit 0. The later comparison with
  // exactly 1 also proves that tapping the second tier did not set bit 1.
  EXPECT_EQ(player.highScoreData.GetHighScoreByMap(MapType::Normal).RewardsGetFlag & 1, 1);
  EXPECT_TRUE(first->objTaked->activeSelf());
  EXPECT_FALSE(first->btnAd->node().activeSelf()) << "a claimed tier has no advert double";
  Tap(game, first->node());
  game.Step(2);
  Tap(game, panel->lstNodes[1].item->node());
  game.Step(2);
  EXPECT_EQ(player.Gold, goldBefore + goldReward) << "a claimed or unreached tier grants nothing";
  EXPECT_EQ(player.highScoreData.GetHighScoreByMap(MapType::Normal).RewardsGetFlag, 1);
  EXPECT_EQ(SavedRecord().Gold, goldBefore + goldReward) << "the claim is saved";
}

TEST_F(Events, ATierWithoutRewardsShowsNoIconsAndTheAdvertDoubleSkipsSkins) {
  BootToMenu();
  DailyRewardsConfig& config = DailyRewardsConfig::Instance();
  // A full copy, because the config is one shared object: it is overwritten next and restored at
  // the end, so that later tests see the authored tiers again.
  const std::vector<HighScoreReward> authored = config.highScoreRewards;
  // The tiers are one without rewards, one with a skin and one with 10 gold, which makes 0, 1 and
  // 1 icons. Only the gold may offer the advert double.
  config.highScoreRewards = {{100, {}}, {200, {{2202, 1}}}, {300, {{1, 10}}}};
  GameManager::playerData->expData.CurrentLv = 4;
  // Removing, unlike hiding, drops a panel that was built from the authored tiers, so the next
  // show has to build its tiles from the three above.
  Ui().RemovePanel<UIDailyHighScore>();
  game.Step(1);
  UIDailyHighScore* panel = Ui().ShowPanel<UIDailyHighScore>();
  ASSERT_NE(panel, nullptr);
  game.Step(2);
  ASSERT_EQ(panel->lstNodes.size(), 3u);
  auto activeProps = [](const DHS_RewardItem& tile) {
    int n = 0;
    // The comparison adds 1 or 0. An empty handle adds 0, and activeSelf looks at the icon's own
    // switch, whatever its parents do.
    for (const engine::Handle<UIPropItem>& p : tile.lstProps) n += p.get() && p->node().activeSelf();
    return n;
  };
  EXPECT_EQ(activeProps(*panel->lstNodes[0].item.get()), 0) << "a tier without rewards";
  EXPECT_EQ(activeProps(*panel->lstNodes[1].item.get()), 1);
  EXPECT_FALSE(panel->lstNodes[1].item->btnAd->node().activeSelf()) << "a skin is never doubled";
  EXPECT_TRUE(panel->lstNodes[2].item->btnAd->node().activeSelf());
  panel->Hide();

  // The hub's tile with that tier next shows the progress and no icons.
  Ui().ShowPanel<UIEvent>();
  game.Step(2);
  // No score has been made, so the next tier is the first one, the tier without rewards. Both
  // icons have to be off even though the tile itself is open.
  EXPECT_EQ(Text(game, "UISystem/Canvas/UIEvent/Tile0/Left/Progress"), "0/3");
  EXPECT_FALSE(Active(game, "UISystem/Canvas/UIEvent/Tile0/Left/Reward0"));
  EXPECT_FALSE(Active(game, "UISystem/Canvas/UIEvent/Tile0/Left/Reward1"));
  Ui().HidePanel<UIEvent>();
  config.highScoreRewards = authored;
  Ui().RemovePanel<UIDailyHighScore>();
}

TEST_F(Events, AReachedGoldBoxOpensOnceAndAnUnreachedOneShowsItsHint) {
  BootToMenu();
  PlayerData& player = *GameManager::playerData;
  DailyRewardsConfig& config = DailyRewardsConfig::Instance();
  const std::vector<HighGoldReward> authored = config.highGoldRewards;
  // The near box is reached at 200 gold and gives 100. The far one needs 1000 and holds two
  // rewards, so its hint has to show a second icon.
  HighGoldReward near, far;
  near.gold = 200, near.index = 0, near.rewards = {{1, 100}};
  far.gold = 1000, far.index = 1, far.rewards = {{2, 1}, {1, 300}};
  config.highGoldRewards = {near, far};
  player.dailyTotalGold = 200;  // exactly the near target
  Ui().RemovePanel<UIDailyHighScore>();
  game.Step(1);
  UIDailyHighScore* panel = Ui().ShowPanel<UIDailyHighScore>();
  ASSERT_NE(panel, nullptr);
  game.Step(40);  // the page settles
  UIGoldRewardsBar* bar = panel->lstGoldRewardsBars.front().get();
  ASSERT_EQ(bar->lstTargets.size(), 2u);
  UIGoldRewardsTarget* reached = bar->lstTargets[0].get();
  UIGoldRewardsTarget* unreached = bar->lstTargets[1].get();
  EXPECT_TRUE(reached->isFinished);
  EXPECT_FALSE(unreached->isFinished);
  const int gold = player.Gold;
  Tap(game, reached->node());
  game.Step(2);
  EXPECT_EQ(player.Gold, gold + 100);
  // The box with index 0 is recorded as bit 0, hence 1. The same value after the tap on the far
  // box proves that an unreached box is not marked as taken.
  EXPECT_EQ(player.DTG_RewardsTakeFlags, 1);
  EXPECT_TRUE(reached->objBoxOpen->activeSelf());
  EXPECT_FALSE(reached->objBoxNormal->activeSelf());
  Tap(game, reached->node());
  game.Step(2);
  EXPECT_EQ(player.Gold, gold + 100) << "an opened box gives nothing more";

  Tap(game, unreached->node());
  game.Step(2);
  const UIGoldRewardsHint* hint = panel->uiGoldRewardsHint.get();
  ASSERT_TRUE(hint->IsShowing());
  EXPECT_NE(hint->txtRewardsHint->text.find('1'), std::string::npos) << hint->txtRewardsHint->text;
  EXPECT_TRUE(hint->uiReward2->node().activeSelf()) << "two rewards, two icons";
  EXPECT_EQ(player.DTG_RewardsTakeFlags, 1);
  config.highGoldRewards = authored;
  Ui().RemovePanel<UIDailyHighScore>();
}

// The gold track's pages with authored data that divides by nothing or holds nothing.
TEST_F(Events, TheGoldTrackShowsWhatItCanWithAwkwardPages) {
  BootToMenu();
  DailyRewardsConfig& config = DailyRewardsConfig::Instance();
  const std::vector<HighGoldReward> authored = config.highGoldRewards;
  // Builds one box on the given page. The page's base gold is where its bar starts to fill, and
  // the reward is a fixed 50 gold, as this test looks at the layout and not at the claims.
  auto reward = [](int page, int base, int gold, int index) {
    HighGoldReward r;
    r.pageIndex = page;
    r.pageBaseGold = base;
    r.gold = gold;
    r.index = index;
    r.rewards = {{1, 50}};
    return r;
  };
  struct Case {
    const char* name;
    std::vector<HighGoldReward> rewards;
    int dayGold;
    std::string page;
    bool up;
    int activeTargets;
    float progress;
  };
  // Progress is (gold - base) / (largest - base), held between 0 and 1: 500 of 1000 gives 0.5 and
  // 5000 of 100 gives 1. When the largest equals the base the range is 0, so the bar is either
  // empty or full. Pages 1 and 2 without a page 0 count as three; the first holds no box, so its
  // progress is 0, where page 1 would have 50 / 100.
  const Case cases[] = {
      {"plain", {reward(0, 0, 200, 0), reward(0, 0, 1000, 1)}, 500, "1/1", false, 2, 0.5f},
      {"largest equals base", {reward(0, 300, 300, 0)}, 100, "1/1", false, 1, 0.0f},
      {"largest equals base, reached", {reward(0, 300, 300, 0)}, 300, "1/1", false, 1, 1.0f},
      {"gap in page indexes", {reward(1, 0, 100, 0), reward(2, 100, 200, 1)}, 50, "1/3", true, 2, 0.0f},
      {"no pages", {}, 500, "0/0", false, 0, 0.0f},
      {"gold past the page", {reward(0, 0, 100, 0)}, 5000, "1/1", false, 1, 1.0f},
  };
  const std::string track = "UISystem/Canvas/UIDailyHighScore/GoldTrack/";
  for (const Case& c : cases) {
    config.highGoldRewards = c.rewards;
    GameManager::playerData->dailyTotalGold = c.dayGold;
    Ui().RemovePanel<UIDailyHighScore>();
    game.Step(1);
    UIDailyHighScore* panel = Ui().ShowPanel<UIDailyHighScore>();
    ASSERT_NE(panel, nullptr) << c.name;
    game.Step(2);
    EXPECT_EQ(Text(game, track + "Page"), c.page) << c.name;
    EXPECT_EQ(Active(game, track + "BtnPageUp"), c.up) << c.name;
    // The track opens on its first page or has no pages, so there is no earlier page to go back to
    // in these cases.
    EXPECT_FALSE(Active(game, track + "BtnPageDown")) << c.name;
    int targets = 0;
    for (const engine::Handle<UIGoldRewardsBar>& handle : panel->lstGoldRewardsBars) {
      UIGoldRewardsBar* bar = handle.get();
      ASSERT_NE(bar, nullptr) << c.name;
      EXPECT_TRUE(std::isfinite(bar->progress())) << c.name;
      for (const engine::Handle<UIGoldRewardsTarget>& t : bar->lstTargets) {
        const UIGoldRewardsTarget* target = t.get();
        // Targets are counted over the bars of all pages, not just the page in view. That is why
        // the case with the gap expects 2 although its first page is empty.
        if (!target || !target->node().activeInHierarchy()) continue;
        ++targets;
        // A target's place on the bar comes from the same kind of ratio as the progress, so an
        // empty range could turn it into NaN or infinity even when the progress itself is guarded.
        const glm::vec2 at = engine::AsRect(target->transform())->anchoredPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << c.name;
      }
    }
    EXPECT_EQ(targets, c.activeTargets) << c.name;
    // Without pages there is no bar whose progress means anything, so the progress given for that
    // case is not compared.
    if (!panel->lstGoldRewardsBars.empty() && c.page != "0/0") {
      EXPECT_FLOAT_EQ(panel->lstGoldRewardsBars.front()->progress(), c.progress) << c.name;
    }
    panel->Hide();
  }
  // Restores the shared config and drops the panel built from the last case, so neither reaches a
  // later test.
  config.highGoldRewards = authored;
  Ui().RemovePanel<UIDailyHighScore>();
}

}  // namespace
}  // namespace game::eventstest
