/*
 * Checks what power-ups do to a run: how long they last, what they change in the multiplier, speed
 * or board stock, and that their end takes it back. The hooks supply fake timer bars, so a test
 * looks up a bar with Showing, reads or edits its seconds and calls End itself instead of waiting.
 * Run state sits in GameManager globals, which is why tests reset the score data or set the player
 * record before comparing figures. Where a runner or hero is needed, it is added before StartRun.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/GameEngine.h"
#include "game/framework/effects/EffectController.h"
#include "game/framework/effects/EffectManager.h"
#include "game/run/CheckPlayer.h"
#include "game/run/GameManagerRun.h"
#include "game/run/GamePlayer.h"
#include "game/run/HeroController.h"
#include "tests/game/run/RunTestWorld.h"

namespace {

using game::BuffType;
using game::GameState;
namespace GameManager = game::GameManager;

// Adds the scene objects that some power-ups act on. The scene owns the nodes, and the helpers
// return plain pointers to their components.
class PowerUpTest : public runtest::RunWorld {
 protected:
  game::GamePlayer* AddRunner() {
    engine::Node* node = engine.activeScene().CreateNode("Runner");
    auto* runner = node->AddComponent<game::GamePlayer>();
    // Run code reaches the runner through this global, so a later call would replace the earlier
    // runner.
    GameManager::gamePlayer = runner;
    return runner;
  }
  // A runner wearing a hero model, so it can ride a board.
  game::HeroController* AddHero() {
    game::GamePlayer* runner = AddRunner();
    auto* hero = runner->node().CreateChild("Hero")->AddComponent<game::HeroController>();
    runner->SetHero(hero);
    return hero;
  }
};

// A duration is the upgrade row's seconds plus the bonus of a skin skill of the same kind. Magnet
// level 3 gives 12 s from its row, and skin 2212 makes it 15. With no row the result is a flat 10
// s and the skill is not added: magnet level 9 stays at 10 with that same skin.
TEST_F(PowerUpTest, DurationsComeFromTheUpgradeRowAndTheSkinsSkillMatchedByKind) {
  game::PlayerData& record = *GameManager::playerData;
  struct Case {
    const char* name;
    int skin;
    BuffType type;
    int level;
    float seconds;
  };
  const Case cases[] = {
      {"board", 2201, BuffType::Skateboard, 0, 30.0f},
      {"magnet row", 2201, BuffType::Magnet, 3, 12.0f},
      {"magnet row and skin skill", 2212, BuffType::Magnet, 3, 15.0f},
      {"jetpack skill", 2212, BuffType::Jetpack, 1, 12.0f + 6.0f},
      // The elastic-shoes skill's type is 2, the jetpack power-up's number is 5: no bonus here.
      {"skill of another kind", 2301, BuffType::Jetpack, 0, 10.0f},
      {"elastic shoes skill", 2301, BuffType::ElasticShoes, 2, 14.0f + 4.0f},
      {"score x2 row", 2201, BuffType::ScoreX2, 1, 12.0f},
      {"no row at that level", 2212, BuffType::Magnet, 9, 10.0f},
      {"a type without a row", 2212, BuffType::Pogostick, 0, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record.selectedSkin = c.skin;
    // One level goes into all four records, so a row needs no mapping from its type to the field
    // that type reads.
    record.MagnetLv = record.JetpackLv = record.SuperSneakersLv = record.DoubleScoreLv = c.level;
    // Emptied for each row so that skills gathered for one skin cannot count for the next.
    GameManager::skillList.clear();
    EXPECT_FLOAT_EQ(GameManager::GetBuffKeepTime(c.type), c.seconds);
  }
}

TEST_F(PowerUpTest, ASkinWithNoRowFallsBackToTheBaseCharacterSkinOnce) {
  GameManager::playerData->selectedSkin = 9999;
  engine::CaptureLog log;
  EXPECT_EQ(GameManager::GetSkinPrefabName(), "Hero_2201");
  EXPECT_EQ(GameManager::GetSkinPrefabName(), "Hero_2201");
  GameManager::playerData->selectedBoard = 9999;
  EXPECT_EQ(GameManager::GetBoardPrefabName(), "Board_101");
  // Three lookups but two warnings: one for the skin, whose second lookup is silent, and one for
  // the board.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

// The doubling remembers the amount it added. From 10 it adds 10, the multiplier item then adds 5
// to make 25, and the end takes off 10 to leave 15. Halving at the end would wrongly give 12.
TEST_F(PowerUpTest, ScoreDoublingEndsByTakingOffExactlyWhatItAdded) {
  StartRun();
  GameManager::playGameData.Reset(10);
  GameManager::AddBuff(BuffType::ScoreX2, false);
  EXPECT_EQ(GameManager::playGameData.Multiple(), 20);
  GameManager::AddBuff(BuffType::ScoreX2, false);
  EXPECT_EQ(GameManager::playGameData.Multiple(), 20) << "a second pickup renews the bar only";
  GameManager::UseAddMultiple(1);
  EXPECT_EQ(GameManager::playGameData.Multiple(), 25);
  hooks.Showing(BuffType::ScoreX2)->End();
  EXPECT_EQ(GameManager::playGameData.Multiple(), 15);
  EXPECT_FALSE(GameManager::IsDoubleScore);

  // The multiplier's levels: +5, then +1 and +1.
  GameManager::playGameData.Reset(7);
  GameManager::UseAddMultiple(1);
  GameManager::UseAddMultiple(2);
  GameManager::UseAddMultiple(3);
  EXPECT_EQ(GameManager::playGameData.Multiple(), 14);
  EXPECT_EQ(GameManager::playGameData.UseMultipleNum, 3);
}

TEST_F(PowerUpTest, APowerUpWithoutAFreeBarIsTakenBack) {
  StartRun();
  // A bar's End is what takes the doubling off again, so a doubling without a bar would last for
  // good. With none free, the multiplier has to be back at 6 when AddBuff returns.
  for (runtest::FakeBar* bar : hooks.bars) bar->type = BuffType::Magnet;  // all busy with another power-up
  GameManager::playGameData.Reset(6);
  engine::CaptureLog log;
  GameManager::AddBuff(BuffType::ScoreX2, false);
  EXPECT_EQ(GameManager::playGameData.Multiple(), 6);
  EXPECT_FALSE(GameManager::IsDoubleScore);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no free timer bar"));
}

// Higher levels extend the time left instead of restarting it. With 1 s left, level 2 adds 2 s for
// 3, and level 3 adds another 2 s for 5.
TEST_F(PowerUpTest, RocketLevelsLengthenTheFlightByTheTuningAndEndOnTheirStep) {
  AddRunner();
  StartRun();
  GameManager::UseRocket(1);
  runtest::FakeBar* bar = hooks.Showing(BuffType::Rocket);
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->seconds, 4.0f);
  EXPECT_FLOAT_EQ(GameManager::gameSpeed(), 1.5f);
  bar->seconds = 1.0f;  // three seconds flown
  GameManager::UseRocket(2);
  EXPECT_FLOAT_EQ(bar->seconds, 3.0f);
  GameManager::UseRocket(3);
  EXPECT_FLOAT_EQ(bar->seconds, 5.0f) << "the third level adds 8 - 6 s, past the 4 s the bar started with";
  EXPECT_FLOAT_EQ(GameManager::gameSpeed(), 1.9f);
  EXPECT_EQ(GameManager::playGameData.UseRocketNum, 3);

  // The distance score is tripled at level 3, carry included.
  GameManager::playGameData.Reset(1);
  // Drops any earlier carry, so the sum is exact: 1.5 tripled is 4.5, which credits 4 points at
  // multiplier 1 and carries 0.5.
  GameManager::addScoreVal = 0.0f;
  GameManager::AddRunDistance(1.5f);
  EXPECT_EQ(GameManager::playGameData.Score(), 4);
  EXPECT_NEAR(GameManager::addScoreVal, 0.5f, 1e-5f);

  bar->End();
  EXPECT_EQ(GameManager::rocketLevel, 0);
  // The run took off at step 0, yet a level 3 flight hands it back at step 8.
  EXPECT_EQ(GameManager::runSpeedIndex(), 8);
  EXPECT_FALSE(GameManager::rocketBuff);
}

// Both power-ups fly, and the rocket wins: the jetpack gets no bar, lays no coins and leaves the
// rocket's speed alone.
TEST_F(PowerUpTest, AJetpackTakenDuringARocketFlightIsIgnored) {
  AddRunner();
  StartRun();
  GameManager::UseRocket(1);
  GameManager::AddBuff(BuffType::Jetpack, false);
  EXPECT_EQ(hooks.Showing(BuffType::Jetpack), nullptr);
  EXPECT_EQ(hooks.Count("JetpackCoins"), 0);
  EXPECT_FLOAT_EQ(GameManager::gameSpeed(), 1.5f);
}

TEST_F(PowerUpTest, EndingARunEndsEveryPowerUpOnce) {
  AddRunner();
  StartRun();
  GameManager::playGameData.Reset(4);
  GameManager::AddBuff(BuffType::ScoreX2, false);
  GameManager::AddBuff(BuffType::Magnet, false);
  GameManager::UseRocket(1);
  GameManager::ClearBuffs();
  // The doubling took 4 to 8. Ending it once gives 4 again, while ending it twice would leave 0.
  EXPECT_EQ(GameManager::playGameData.Multiple(), 4);
  EXPECT_EQ(GameManager::rocketLevel, 0);
  for (runtest::FakeBar* bar : hooks.bars) EXPECT_FALSE(bar->showing());
}

TEST_F(PowerUpTest, ABoardStartedInARunComesOutOfTheStockAndIsRefusedWithoutOne) {
  game::HeroController* hero = AddHero();
  StartRun();
  game::PlayerData& record = *GameManager::playerData;
  record.SkateBoard = 2;
  GameManager::AddBuff(BuffType::Skateboard, false);
  EXPECT_TRUE(hero->HasBoard());
  EXPECT_EQ(record.SkateBoard, 1);
  EXPECT_EQ(GameManager::playGameData.UseBoardNum, 1);
  runtest::FakeBar* bar = hooks.Showing(BuffType::Skateboard);
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->seconds, 30.0f);
  EXPECT_EQ(bar->count, 1) << "the bar shows the stock";
  EXPECT_FLOAT_EQ(bar->cdTime, 5.0f);

  // One board is still in stock, so only the showing bar can be the reason for this refusal.
  GameManager::AddBuff(BuffType::Skateboard, false);
  EXPECT_EQ(record.SkateBoard, 1) << "a board while its bar shows is refused";
  bar->End();
  EXPECT_FALSE(hero->HasBoard());

  // The bar has ended by now, so here the empty stock alone refuses. Neither the stock nor the use
  // count may move, or the stock would go negative.
  record.SkateBoard = 0;
  GameManager::AddBuff(BuffType::Skateboard, false);
  EXPECT_FALSE(hero->HasBoard());
  EXPECT_EQ(record.SkateBoard, 0);
  EXPECT_EQ(GameManager::playGameData.UseBoardNum, 1);
}

TEST_F(PowerUpTest, OnlyTheBoardOfferStartsABoardAfterItsCountdown) {
  game::HeroController* hero = AddHero();
  StartRun();
  GameManager::playerData->SkateBoard = 3;
  struct Case {
    game::PauseOwner offer;
    bool board;
  };
  // The order of the rows matters. The item offer leaves the hero on foot with 3 boards, which is
  // what the board offer's row needs to end at 2.
  for (const Case c : {Case{game::PauseOwner::ItemOffer, false}, Case{game::PauseOwner::BoardOffer, true}}) {
    SCOPED_TRACE(static_cast<int>(c.offer));
    GameManager::GamePause(c.offer);
    GameManager::GameContinue(true);
    // The board starts with the end of the countdown, so the checks have to follow it.
    hooks.FinishCountdown();
    EXPECT_EQ(GameManager::gameState(), GameState::Play);
    EXPECT_EQ(hero->HasBoard(), c.board);
    EXPECT_EQ(GameManager::playerData->SkateBoard, c.board ? 2 : 3);
  }
}

TEST_F(PowerUpTest, ACrashOnABoardRevivesInPlaceAndIsInvincibleForASecond) {
  game::HeroController* hero = AddHero();
  StartRun();
  GameManager::playerData->SkateBoard = 1;
  GameManager::AddBuff(BuffType::Skateboard, false);
  ASSERT_TRUE(hero->HasBoard());
  // With a board this call does not lose the run: the board is spent and the state stays Play.
  GameManager::GameFail(game::StumbleType::HitFront);
  EXPECT_FALSE(hero->HasBoard());
  EXPECT_EQ(GameManager::gameState(), GameState::Play);
  EXPECT_EQ(hooks.Count("RemoveBoardBuff"), 1);
  EXPECT_EQ(GameManager::playGameData.BoardReviveNum, 1);
  EXPECT_TRUE(GameManager::gamePlayer->IsInvincible);
  // Slightly more than the second of invincibility, so frame rounding cannot leave it on.
  StepSeconds(1.05f);
  EXPECT_FALSE(GameManager::gamePlayer->IsInvincible);
  // The bar outlives the board. Its End comes for a hero already on foot and must not bring the
  // board back.
  hooks.Showing(BuffType::Skateboard)->End();  // its cooldown runs out later
  EXPECT_FALSE(hero->HasBoard());
}

// The Sewer revive's light strip goes back to its pool in the frame the run is lost, and
// a strip handed out again keeps its one watcher.
TEST_F(PowerUpTest, TheSewerReviveStripHasOneWatcherAndLeavesWhenTheRunIsLost) {
  engine::AssetStore store{engine::ContentRoot()};
  engine.AddSystem(&store);
  engine.activeScene().CreateNode("GameEngine")->AddComponent<game::GameEngine>();
  // The managers exist only after this step, and the lines below use their instances.
  engine.Step(1.0f / 60.0f);  // the managers start
  ASSERT_TRUE(game::EffectManager::haveInstance());
  game::AssetsManager::Instance()->AudioPath = "";  // as the game scene sets it
  game::HeroController* hero = AddHero();
  StartRun();
  GameManager::mapType = game::MapType::Sewer;
  // Enough for the three boards this test starts.
  GameManager::playerData->SkateBoard = 5;
  engine::Node* strip = nullptr;
  for (int crash = 0; crash < 2; ++crash) {
    SCOPED_TRACE(crash);
    // The bar of the previous crash still shows and would refuse the new board. The first pass
    // finds none.
    if (runtest::FakeBar* bar = hooks.Showing(BuffType::Skateboard)) bar->End();
    GameManager::AddBuff(BuffType::Skateboard, false);
    ASSERT_TRUE(hero->HasBoard());
    GameManager::GameFail(game::StumbleType::HitFront);
    // Outlasts the invincibility of the revive, so the next crash counts.
    StepSeconds(1.1f);
    engine::Node* root = game::EffectManager::root.get();
    ASSERT_NE(root, nullptr);
    strip = root->Find("Lightstrip_001");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeSelf());
    std::vector<game::CheckPlayer*> watchers;
    strip->GetComponentsInChildren(watchers, true);
    // The second pass is the telling one: a watcher added at every hand-out would make two here.
    EXPECT_EQ(watchers.size(), 1u);
    // Back to the pool before the next crash hands it out again.
    strip->GetComponent<game::EffectController>()->Remove(true);
    engine.Step(1.0f / 60.0f);
  }
  GameManager::AddBuff(BuffType::Skateboard, false);
  // Ending the bar takes the board away, so the crash below finds the hero on foot and loses the
  // run instead of reviving.
  if (runtest::FakeBar* bar = hooks.Showing(BuffType::Skateboard)) bar->End();
  GameManager::GameFail(game::StumbleType::HitFront);
  StepSeconds(0.1f);
  EXPECT_FALSE(strip->activeSelf());
  // The store is local to this test while the engine belongs to the fixture, so it must be
  // unregistered before it goes out of scope.
  engine.RemoveSystem(&store);
}

}  // namespace
