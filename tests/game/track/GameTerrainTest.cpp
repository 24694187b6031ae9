/*
 * Checks how a GameTerrain starts, reveals, clears and restores the coin lines, pickups and
 * barrier groups below its node. The helpers build the tree first and GameTerrain is added last,
 * because it has collected its groups by the time AddComponent returns. Restart then begins a
 * placement, OnUpdate reveals what lies within the given distance, and OnRevive or RestoreAuthored
 * changes that result.
 */
#include <gtest/gtest.h>

#include "game/track/MapBarrierController.h"
#include "game/track/MapCoinLine.h"
#include "game/track/MapItem.h"
#include "tests/game/track/TrackTestWorld.h"

namespace game::testing {
namespace {

// A piece built in code: each helper adds one map object under the piece's root.
class GameTerrainTest : public TrackTestWorld {
 protected:
  engine::Node* Child(const std::string& name, engine::Node* parent, float z = 0.0f) {
    engine::Node* n = engine.activeScene().CreateNode(name, parent);
    n->transform().SetLocalPosition({0.0f, 0.0f, z});
    return n;
  }
  // The sign of moveSpeed decides how the piece treats the group: negative is an oncoming train
  // whose z falls, 0 stands still and positive drives away.
  MapBarrierController* Group(engine::Node* parent, float z, float moveSpeed) {
    auto* group = Child("Group", parent, z)->AddComponent<MapBarrierController>();
    group->MoveSpeed = moveSpeed;
    return group;
  }
  MapCoinLine* Line(engine::Node* parent, float z) {
    engine::Node* node = Child("Line", parent, z);
    auto* line = node->AddComponent<MapCoinLine>();
    line->lstCoins.emplace_back(Child("Coin", node));
    line->lstCoins.back().get()->AddComponent<MapItem>();
    return line;
  }
  MapItem* Item(engine::Node* parent, float z, ItemType type) {
    auto* item = Child("Item", parent, z)->AddComponent<MapItem>();
    item->itemType = type;
    return item;
  }
  engine::Node* root = engine.activeScene().CreateNode("Piece");
};

TEST_F(GameTerrainTest, RevealsLinesAndPickupsInRangeButNeverWhileTheHeroFlies) {
  MapCoinLine* nearLine = Line(root, 50);
  MapCoinLine* flownOver = Line(root, 60);
  MapCoinLine* farLine = Line(root, 150);
  MapItem* magnet = Item(root, 70, ItemType::Magnet);
  MapItem* coin = Item(root, 45, ItemType::Coin);
  auto* piece = root->AddComponent<GameTerrain>();
  piece->Restart(false);
  EXPECT_FALSE(nearLine->IsShowing());
  EXPECT_FALSE(magnet->IsShowing());
  EXPECT_TRUE(coin->IsShowing()) << "a coin placed in the piece itself is never hidden";
  // Moves the line from 60 to 50. At 60 it would stay hidden under a range of 55 simply for being
  // too far away, which would say nothing about flying.
  flownOver->transform().SetLocalPosition({0, 0, 50});
  piece->OnUpdate(true, 55.0f);
  EXPECT_FALSE(flownOver->IsShowing()) << "in range while the hero flies: it stays hidden";
  // The range is the same but the flight is over. Coming into range counts once, so a line passed
  // by during the flight gets no second chance.
  piece->OnUpdate(false, 55.0f);
  EXPECT_FALSE(flownOver->IsShowing()) << "for good";
  EXPECT_FALSE(nearLine->IsShowing()) << "it came into range during the flight too";
  piece->OnUpdate(false, 80.0f);
  EXPECT_TRUE(magnet->IsShowing());
  EXPECT_FALSE(farLine->IsShowing());
  // The range equals the line's distance here, so the limit itself counts as in range.
  piece->OnUpdate(false, 150.0f);
  EXPECT_TRUE(farLine->IsShowing());
}

TEST_F(GameTerrainTest, AGroupsChosenLineThatWasInactiveIsStartedAndRevealed) {
  MapBarrierController* group = Group(root, 40, 0);
  MapCoinLine* first = Line(&group->node(), 0);
  MapCoinLine* second = Line(&group->node(), 0);
  second->node().SetActive(false);  // authored as the hidden alternative
  group->lstRandomCoinLines = {engine::Handle<engine::Node>(&first->node()), engine::Handle<engine::Node>(&second->node())};
  // A train inside an object that is inactive when the piece is made.
  engine::Node* later = Child("Later", root, 100);
  later->SetActive(false);
  MapBarrierController* hiddenTrain = Group(later, 0, -10);
  auto* piece = root->AddComponent<GameTerrain>();
  ASSERT_EQ(piece->mapBarrierControllers.size(), 2u) << "groups inside inactive objects are collected too";
  random.script = {1};  // the group picks its second line
  MakeStreamer("ConfigA");
  piece->Restart(false);
  // Of the group's two lines the piece keeps just the chosen one, so a later update cannot reveal
  // the first as well.
  ASSERT_EQ(piece->lstCoinLines.size(), 1u);
  EXPECT_EQ(piece->lstCoinLines[0].get(), second);
  EXPECT_FALSE(second->IsEnterView) << "started, so the reveal takes it";
  piece->OnUpdate(false, 80.0f);
  EXPECT_TRUE(second->IsShowing());
  piece->TrainsRun();
  EXPECT_TRUE(hiddenTrain->_trainRunning);
}

TEST_F(GameTerrainTest, ARevivingRunnerFindsOncomingTrainsAndWhatIsNearCleared) {
  MapBarrierController* oncomingFar = Group(root, 300, -10);
  MapBarrierController* standingNear = Group(root, 30, 0);
  MapBarrierController* standingFar = Group(root, 150, 0);
  MapBarrierController* leavingFar = Group(root, 150, 10);
  MapCoinLine* nearLine = Line(root, 20);
  MapItem* nearItem = Item(root, 25, ItemType::Jetpack);
  auto* piece = root->AddComponent<GameTerrain>();
  piece->Restart(false);
  piece->OnUpdate(false, 80.0f);
  // Both must be visible first, or the checks after OnRevive would also pass for objects that had
  // not been shown at all.
  ASSERT_TRUE(nearLine->IsShowing() && nearItem->IsShowing());
  // With a range of 80, the objects at 20, 25 and 30 are cleared and the standing and leaving
  // groups at 150 stay. The oncoming train at 300 goes too, since it would still drive towards the
  // runner.
  piece->OnRevive({0, 0, 0}, 80.0f);
  EXPECT_FALSE(oncomingFar->IsShowing()) << "however far away";
  EXPECT_FALSE(standingNear->IsShowing());
  EXPECT_TRUE(standingFar->IsShowing());
  EXPECT_TRUE(leavingFar->IsShowing());
  EXPECT_FALSE(nearLine->IsShowing());
  EXPECT_FALSE(nearItem->IsShowing());
}

TEST_F(GameTerrainTest, APooledPieceComesBackAsItWasAuthored) {
  MapBarrierController* train = Group(root, 100, -10);
  MapItem* coin = Item(root, 20, ItemType::Coin);
  auto* piece = root->AddComponent<GameTerrain>();
  piece->Restart(false);
  train->TrainsRun();
  // One second at speed -10 takes the train from 100 to about 90, which gives RestoreAuthored a
  // change to undo.
  Frames(10, 0.1f);
  coin->node().SetActive(false);  // collected
  ASSERT_LT(train->transform().localPosition().z, 100.0f);
  piece->RestoreAuthored();
  EXPECT_FLOAT_EQ(train->transform().localPosition().z, 100.0f);
  EXPECT_TRUE(coin->node().activeSelf());
}

TEST_F(GameTerrainTest, ACoinCopiedForTheSpeedAndCollectedShowsAgainWithItsLineNextTime) {
  MapCoinLine* line = Line(root, 30);
  line->clType = CoinLineType::DanamicCount;
  // The same count for each of the nine speed steps, so three coins are due at whatever speed the
  // test world runs: the authored coin and two copies.
  line->coinCounts = std::vector<int>(9, 3);
  auto* piece = root->AddComponent<GameTerrain>();
  piece->Restart(false);
  piece->OnUpdate(false, 80.0f);
  ASSERT_EQ(line->lstCoins.size(), 3u);
  for (const auto& coin : line->lstCoins) coin.get()->SetActive(false);  // all collected
  // The copies are not part of the authored tree, so the test runs the whole cycle of restore,
  // restart and reveal before it expects them back.
  piece->RestoreAuthored();
  piece->Restart(false);
  piece->OnUpdate(false, 80.0f);
  for (const auto& coin : line->lstCoins) EXPECT_TRUE(coin.get()->activeSelf());
}

}  // namespace
}  // namespace game::testing
