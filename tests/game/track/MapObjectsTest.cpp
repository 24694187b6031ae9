/*
 * Drives single map objects through their own methods, with no GameTerrain around them: coin line
 * layouts, the jetpack's coin trail, barrier groups, trains and random pickups. Layout tests call
 * one method and read the local positions back at once. Train tests call CallStart, then TrainsRun
 * where the case needs it, then run frames to see movement and lights. Random choices are pinned
 * by seeding the shared generator or by scripting the numbers, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/track/Coins_Jetpack.h"
#include "game/track/MapBarrierController.h"
#include "game/track/MapCoinLine.h"
#include "game/track/MapRandomItem.h"
#include "tests/game/track/TrackTestWorld.h"

namespace game::testing {
namespace {

class MapObjectsTest : public TrackTestWorld {
 protected:
  engine::Node* Node(const std::string& name, engine::Node* parent = nullptr) {
    return engine.activeScene().CreateNode(name, parent);
  }
  // The coins start at the line's origin, so a coin that a layout leaves alone reads back as 0, 0,
  // 0. The scene owns the line; the reference lasts as long as its node.
  MapCoinLine& Line(CoinLineType type, int coins) {
    engine::Node* node = Node("Line");
    auto* line = node->AddComponent<MapCoinLine>();
    line->clType = type;
    for (int i = 0; i < coins; ++i) line->lstCoins.emplace_back(Node("C" + std::to_string(i), node));
    return *line;
  }
  static std::vector<glm::vec3> Positions(const MapCoinLine& line) {
    std::vector<glm::vec3> out;
    for (const auto& coin : line.lstCoins) out.push_back(coin.get()->transform().localPosition());
    return out;
  }
};

TEST_F(MapObjectsTest, CoinLinesAreLaidOutForTheSpeedInEachLayout) {
  struct Case {
    const char* what;
    CoinLineType type;
    int coins;
    std::vector<int> counts;  // per speed step; empty keeps the line's defaults
    // Picks the entry of counts to use: in the growing case step 3 reads the 7, so five coins
    // become seven.
    int speedIndex;
    std::vector<glm::vec3> expected;
  };
  const std::vector<int> seven(9, 7);
  // The Z layouts put n coins 30 / n apart, with coin n / 2, rounded down, at 0. Five coins are 6
  // apart from -12 to 12; four are 7.5 apart from -15 to 7.5, so an even line reaches further back
  // than forward. The parabola has its full height of 2 at the middle coin and 0 at both ends; a
  // single coin is its own middle and sits at the top.
  const Case cases[] = {
      {"DanamicZ, odd", CoinLineType::DanamicZ, 5, {}, 0, {{0, 0, -12}, {0, 0, -6}, {0, 0, 0}, {0, 0, 6}, {0, 0, 12}}},
      {"DanamicZ, even", CoinLineType::DanamicZ, 4, {}, 0, {{0, 0, -15}, {0, 0, -7.5f}, {0, 0, 0}, {0, 0, 7.5f}}},
      {"DanamicCount grows from its first coin", CoinLineType::DanamicCount, 5, {5, 5, 5, 7, 5, 5, 5, 5, 5}, 3,
       {{0, 0, -12.857143f}, {0, 0, -8.571429f}, {0, 0, -4.285714f}, {0, 0, 0}, {0, 0, 4.285714f}, {0, 0, 8.571429f}, {0, 0, 12.857143f}}},
      {"DanamicCount keeps its first coins", CoinLineType::DanamicCount, 5, {4, 4, 4, 4, 4, 4, 4, 4, 4}, 0,
       {{0, 0, -15}, {0, 0, -7.5f}, {0, 0, 0}, {0, 0, 7.5f}}},
      {"DanamicCount of 0 keeps the template coin", CoinLineType::DanamicCount, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, {{0, 0, 0}}},
      {"Parabola", CoinLineType::Parabola, 5, {5, 5, 5, 5, 5, 5, 5, 5, 5}, 0,
       {{0, 0, -8}, {0, 1.15f, -4}, {0, 2, 0}, {0, 1.15f, 4}, {0, 0, 8}}},
      {"Parabola of one coin", CoinLineType::Parabola, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, {{0, 2, 0}}},
      {"None is not laid out", CoinLineType::None, 2, {}, 0, {{0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapCoinLine& line = Line(c.type, c.coins);
    if (!c.counts.empty()) line.coinCounts = c.counts;
    // The layout is called directly with fixed arguments, so the expected numbers do not depend on
    // the current run speed. None has no layout method, and its coins must stay where they were
    // made.
    switch (c.type) {
      case CoinLineType::DanamicZ: line.UpdateCoins_Z(20.0f); break;
      case CoinLineType::DanamicCount: line.UpdateCoins_CountAndZ(20.0f, c.speedIndex); break;
      case CoinLineType::Parabola: line.UpdateCoins_Parabola(2.0f, 20.0f, c.speedIndex); break;
      default: break;
    }
    const std::vector<glm::vec3> got = Positions(line);
    // The sizes must match before the loop below indexes both lists; a wrong coin count ends the
    // test here.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i)
      for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(got[i][axis], c.expected[i][axis], 1e-4f) << "coin " << i;
  }
}

TEST_F(MapObjectsTest, AnEvenParabolaHidesTheCoinItCannotPlaceAndAnEmptyLineIsLeftAlone) {
  MapCoinLine& even = Line(CoinLineType::Parabola, 4);
  even.coinCounts = std::vector<int>(9, 4);
  even.UpdateCoins_Parabola(2.0f, 20.0f, 0);
  // The arc needs a middle coin. Of four coins, indices 0 to 2 form it with index 1 at the top,
  // and index 3 is left over and switched off.
  EXPECT_FALSE(even.lstCoins[3].get()->activeSelf());
  EXPECT_NEAR(even.lstCoins[1].get()->transform().localPosition().y, 2.0f, 1e-5f) << "the arc of the first three";
  MapCoinLine& empty = Line(CoinLineType::DanamicZ, 0);
  // With no coins there is no template to copy and no count to divide the length by, so each
  // layout has to return and leave the list empty.
  empty.UpdateCoins_Z(20.0f);
  empty.UpdateCoins_Parabola(2.0f, 20.0f, 0);
  empty.UpdateCoins_YZ(2.0f, 20.0f, 0);
  EXPECT_TRUE(empty.lstCoins.empty());
}

TEST_F(MapObjectsTest, TheJetpackTrailChangesLaneAtMostEveryFiveCoinsFromTheSixth) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    // A seed of its own for each round means the number in the trace is enough to replay a failing
    // trail.
    engine::Random::Shared().Seed(seed);
    engine::Node* root = Node("Run");
    auto* run = root->AddComponent<Coins_Jetpack>();
    run->coinTemplate = engine::Handle<engine::Node>(Node("Coin", root));
    run->MakeCoins(3.0f, false);
    ASSERT_EQ(run->_coins.size(), 12u) << "20 units a second for 3 s, 5 apart";
    // Far enough below zero that the first change passes the spacing check: a change at index 5
    // gives a distance of 105.
    int lastChange = -100;
    for (size_t i = 0; i < run->_coins.size(); ++i) {
      const glm::vec3 p = run->_coins[i].get()->transform().localPosition();
      EXPECT_FLOAT_EQ(p.z, 5.0f * static_cast<float>(i));
      EXPECT_LE(std::fabs(p.x), 4.0f);
      // Lanes lie at -4, 0 and 4, so an x that is no multiple of 4 marks a coin halfway through a
      // lane change. Such coins are what the two spacing rules are checked on.
      const bool between = std::fmod(std::fabs(p.x), 4.0f) != 0.0f;
      if (!between) continue;
      EXPECT_GE(i, 5u) << "the first change comes at the sixth coin at the earliest";
      EXPECT_GE(static_cast<int>(i) - lastChange, 5) << "changes five coins apart at least";
      lastChange = static_cast<int>(i);
    }
    EXPECT_FALSE(run->coinTemplate.get()->activeSelf());
    // Every seed builds a new run, so the old one is removed instead of piling up over 300 rounds.
    engine::Destroy(root);
    Frames(1);
  }
}

TEST_F(MapObjectsTest, ARocketLaysNoCoinsAndShowsItsPickupsAtTheFlightsEnd) {
  engine::Node* root = Node("Run");
  auto* run = root->AddComponent<Coins_Jetpack>();
  run->coinTemplate = engine::Handle<engine::Node>(Node("Coin", root));
  engine::Node* items = Node("Items", root);
  items->SetActive(false);
  run->objItemsRoot = engine::Handle<engine::Node>(items);
  // The second argument selects the rocket. At 20 units a second a flight of 4 s ends at 80, which
  // is where the pickups have to be.
  run->MakeCoins(4.0f, true);
  EXPECT_TRUE(run->_coins.empty());
  EXPECT_TRUE(items->activeSelf());
  EXPECT_FLOAT_EQ(items->transform().localPosition().z, 80.0f);
}

TEST_F(MapObjectsTest, ShowChancesRollPerPlacementAndLeaveOneRandomCoinLine) {
  engine::Random::Shared().Seed(7);
  engine::Node* parent = Node("Piece");
  engine::Node* groupNode = Node("Group", parent);
  engine::Node* other = Node("Other", parent);
  auto* group = groupNode->AddComponent<MapBarrierController>();
  group->ShowPercent = 30;
  group->otherObj = engine::Handle<engine::Node>(other);
  std::vector<engine::Node*> lines;
  for (int i = 0; i < 3; ++i) {
    lines.push_back(Node("Line" + std::to_string(i), groupNode));
    group->lstRandomCoinLines.emplace_back(lines.back());
  }
  int shown = 0;
  const int placements = 3000;
  for (int i = 0; i < placements; ++i) {
    // The previous round may have hidden the group, so it is switched on again and each roll
    // starts from the same state.
    groupNode->SetActive(true);
    group->CallStart();
    // The group and its otherObj exclude each other: whichever way the roll goes, exactly one of
    // them is active.
    EXPECT_NE(groupNode->activeSelf(), other->activeSelf());
    if (!groupNode->activeSelf()) continue;
    ++shown;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](engine::Node* l) { return l->activeSelf(); }), 1);
  }
  // The chance is a share of many rolls, so it needs a tolerance: 0.26 to 0.34 allows 780 to 1020
  // of the 3000. That is more than four standard deviations either way, while a chance of 25 or 35
  // would still be noticed.
  EXPECT_NEAR(static_cast<double>(shown) / placements, 0.30, 0.04);
  group->ShowPercent = 100;
  groupNode->SetActive(true);
  for (int i = 0; i < 50; ++i) {
    group->CallStart();
    EXPECT_TRUE(groupNode->activeSelf()) << "100 never rolls";
  }
}

TEST_F(MapObjectsTest, TrainsWaitForTheirPieceAndStopOnlyForThePause) {
  struct Case {
    TrainRunType runType;
    bool trainsRun;
    GameState state;
    bool moves;
  };
  // An Enter train moves only after TrainsRun, while a Load train needs no such call. The
  // remaining rows keep the train released and vary the game state; Pause is the one that holds
  // it.
  const Case cases[] = {
      {TrainRunType::Enter, false, GameState::Play, false}, {TrainRunType::Enter, true, GameState::Play, true},
      {TrainRunType::Load, false, GameState::Play, true},   {TrainRunType::Enter, true, GameState::Failed, true},
      {TrainRunType::Enter, true, GameState::Menu, true},   {TrainRunType::Enter, true, GameState::Start, true},
      {TrainRunType::Enter, true, GameState::Revive, true}, {TrainRunType::Enter, true, GameState::Pause, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    engine::Node* node = Node("Train");
    node->transform().SetPosition({0, 0, 300});
    auto* train = node->AddComponent<MapBarrierController>();
    train->MoveSpeed = -10.0f;
    train->trainRunType = c.runType;
    engine::Node* lights = Node("Lights", node);
    train->objLightsRoot = engine::Handle<engine::Node>(lights);
    train->CallStart();
    EXPECT_TRUE(lights->activeSelf()) << "a moving train shows its lights";
    if (c.trainsRun) train->TrainsRun();
    // Set after CallStart and TrainsRun, so the state can affect nothing but the frames that
    // follow.
    GameManager::SetGameState(c.state);
    // At speed -10 these 0.6 s take a moving train from 300 to about 294, while a waiting one
    // stays at exactly 300.
    Frames(6, 0.1f);
    EXPECT_EQ(node->transform().position().z < 300.0f, c.moves);
    engine::Destroy(node);
    Frames(1);
  }
}

TEST_F(MapObjectsTest, StandingTrainsNeverLightUpAndMovingOnesFlashOnceNear) {
  engine::Node* standing = Node("Standing");
  auto* still = standing->AddComponent<MapBarrierController>();
  engine::Node* stillLights = Node("Lights", standing);
  still->objLightsRoot = engine::Handle<engine::Node>(stillLights);
  still->CallStart();
  // Releasing a train with a MoveSpeed of 0 must change nothing: the lights, active when created,
  // stay off after CallStart.
  still->TrainsRun();
  Frames(3);
  EXPECT_FALSE(stillLights->activeSelf());
  EXPECT_FALSE(still->lightFlashing);

  engine::Node* oncoming = Node("Oncoming");
  oncoming->transform().SetPosition({0, 0, 85});
  auto* train = oncoming->AddComponent<MapBarrierController>();
  train->MoveSpeed = -60.0f;
  engine::Node* lights = Node("Lights", oncoming);
  train->objLightsRoot = engine::Handle<engine::Node>(lights);
  train->CallStart();
  train->TrainsRun();
  Frames(1, 0.05f);
  EXPECT_FALSE(train->lightFlashing) << "at 82 the train is still beyond the flash distance";
  // Another 6 units bring the train from 82 to 76, so the flash distance is crossed somewhere
  // between those two.
  Frames(1, 0.1f);
  EXPECT_TRUE(train->lightFlashing);
}

TEST_F(MapObjectsTest, RandomPickupRatesPickOneRangeEachOrNone) {
  MakeStreamer("ConfigA");
  engine::Node* node = Node("Random");
  auto* random = node->AddComponent<MapRandomItem>();
  std::vector<MapItem*> items;
  for (int rate : {300, 200}) {
    engine::Node* itemNode = Node("Item" + std::to_string(rate), node);
    items.push_back(itemNode->AddComponent<MapItem>());
    items.back()->itemType = ItemType::Magnet;
    // The order of the list matters, because the rates are added up: 300 covers 0 to 299, and the
    // next 200 covers 300 to 499. From 500 on no pickup is chosen.
    random->randomNodes.push_back({engine::Handle<MapItem>(items.back()), rate});
  }
  struct Case {
    int r;
    int shown;  // index of the pickup shown, -1 for none
  };
  for (const Case& c : {Case{0, 0}, Case{299, 0}, Case{300, 1}, Case{499, 1}, Case{500, -1}, Case{999, -1}}) {
    SCOPED_TRACE(c.r);
    this->random.script = {c.r};
    // The same two pickups serve all the cases, so each call must also hide what the previous one
    // showed, as when r goes from 299 to 300.
    random->CallStart();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(items[static_cast<size_t>(i)]->IsShowing(), i == c.shown) << "pickup " << i;
  }
}

}  // namespace
}  // namespace game::testing
