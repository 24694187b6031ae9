/*
 * Checks the run tuning on its way from JSON to use, and the physics layers the run relies on.
 * Read turns JSON into a GameConfig and refuses unknown or mistyped fields; Validate then judges
 * whether the speed rows can be used; GetRunSpeed picks a row by level and a step within it. Tests
 * of the shipped values load the authored asset, while tests of the rules build small configs with
 * Rows, so retuning the game does not disturb them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/physics/LayerTable.h"
#include "game/run/GameConfig.h"

namespace {

using game::GameConfig;
using game::GameConst;

class GameConfigTest : public ::testing::Test {
 protected:
  // GameConfig::Load takes no store, so one has to be registered with an engine before a test
  // calls it.
  GameConfigTest() { engine.AddSystem(&store); }

  // Keeps the rows in the order given and checks nothing, so it can also build configs that
  // Validate has to refuse. Lookup tests must list their levels in rising order.
  static GameConfig Rows(std::initializer_list<std::pair<int, std::vector<float>>> rows) {
    GameConfig config;
    for (const auto& [level, speeds] : rows) {
      game::RunSpeedByLv row;
      row.AddSpeedInterval = 10;
      row.DiffMapTime = 30;
      row.level = level;
      row.runSpeeds = speeds;
      config.runSpeedsBylv.push_back(std::move(row));
    }
    return config;
  }

  engine::Engine engine;
  engine::AssetStore store{engine::ContentRoot()};
};

TEST_F(GameConfigTest, TheAuthoredTuningLoadsWithNineStepsPerRowInLevelOrder) {
  engine::CaptureLog log;
  const auto config = GameConfig::Load();
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].message;
  ASSERT_FALSE(config->runSpeedsBylv.empty());
  // Starting at 0 with a strict comparison means that the first level is at least 1 and that no
  // level appears twice.
  int previousLevel = 0;
  for (const auto& row : config->runSpeedsBylv) {
    EXPECT_EQ(row.runSpeeds.size(), GameConfig::kMaxSpeedSteps) << "level " << row.level;
    EXPECT_GT(row.level, previousLevel);
    EXPECT_GT(row.AddSpeedInterval, 0);
    EXPECT_TRUE(std::is_sorted(row.runSpeeds.begin(), row.runSpeeds.end()));
    // A brisk jog that reaches about twice its speed after two to three minutes of play.
    EXPECT_NEAR(row.runSpeeds.back() / row.runSpeeds.front(), 2.0f, 0.15f) << "level " << row.level;
    // The first speed applies from the start, so nine steps make eight climbs. The bounds of 100
    // and 180 seconds therefore allow intervals of 13 to 22 seconds.
    const int secondsToTop = row.AddSpeedInterval * static_cast<int>(row.runSpeeds.size() - 1);
    EXPECT_GE(secondsToTop, 100) << "level " << row.level;
    EXPECT_LE(secondsToTop, 180) << "level " << row.level;
    previousLevel = row.level;
  }
  // Every rocket level ends its flight on a speed step that every row has.
  for (int step : config->rocketEndSpeedIndexs) EXPECT_LT(static_cast<size_t>(step), GameConfig::kMaxSpeedSteps);
  // A rocket at level 2.
  EXPECT_FLOAT_EQ(config->rocketSpeeds[1], 1.7f);
  // Index 1 is level 2, as these lists count from 0.
  EXPECT_FLOAT_EQ(config->rocketScoreXs[1], 2.0f);
  EXPECT_EQ(config->rocketEndSpeedIndexs[1], 7);
}

// The row used is the first whose level is not below the one asked for: level 5 still takes row 5,
// level 6 moves on to row 10, and 500 is past the end and takes row 20. Step 1 at level 7 is thus
// 2.1.
TEST_F(GameConfigTest, ARowAppliesUpToItsLevelAndTheLastRowAboveEveryLevel) {
  const GameConfig config = Rows({{5, {1.0f, 1.1f}}, {10, {2.0f, 2.1f}}, {20, {3.0f, 3.1f}}});
  struct Case {
    int level;
    float first;
  };
  for (const Case c : {Case{1, 1.0f}, Case{5, 1.0f}, Case{6, 2.0f}, Case{10, 2.0f}, Case{20, 3.0f}, Case{500, 3.0f}}) {
    SCOPED_TRACE(c.level);
    EXPECT_FLOAT_EQ(config.GetRunSpeed(0, c.level), c.first);
    EXPECT_FLOAT_EQ(config.GetRunSpeedByLv(c.level)->runSpeeds[0], c.first);
  }
  EXPECT_FLOAT_EQ(config.GetRunSpeed(1, 7), 2.1f);
}

// A step past the end gives the last speed and a negative one the first, with one warning each.
// With no rows there is nothing to fall back on: the row is null and the speed 0, and the two
// calls log a single error between them.
TEST_F(GameConfigTest, SpeedsOutsideTheRowsAreWarnedAboutAndKeptInRange) {
  const GameConfig config = Rows({{5, {1.0f, 1.1f, 1.2f}}});
  engine::CaptureLog log;
  EXPECT_FLOAT_EQ(config.GetRunSpeed(9, 1), 1.2f);
  EXPECT_FLOAT_EQ(config.GetRunSpeed(-1, 1), 1.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

  const GameConfig empty;
  EXPECT_EQ(empty.GetRunSpeedByLv(3), nullptr);
  EXPECT_FLOAT_EQ(empty.GetRunSpeed(0, 3), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Reading is strict about what is present and lenient about what is absent. A fraction in a
// whole-number field is refused, not cut down to 1.
TEST_F(GameConfigTest, ReadingKeepsDefaultsForMissingFieldsAndRefusesUnknownOrMistypedOnes) {
  GameConfig config;
  std::string error;
  ASSERT_TRUE(GameConfig::Read(nlohmann::ordered_json::parse(R"({"baseGold": 50, "runSpeedsBylv": [{"level": 3, "runSpeeds": [1]}]})"),
                               "test", config, error))
      << error;
  EXPECT_EQ(config.baseGold, 50);
  EXPECT_EQ(config.baseKey, 100);
  EXPECT_FLOAT_EQ(config.magnetRadius, 15.0f);
  EXPECT_EQ(config.runSpeedsBylv[0].level, 3);

  struct Case {
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"baseGld": 5})", "baseGld"},
      {R"({"baseGold": 1.5})", "baseGold"},
      {R"({"runSpeedsBylv": [{"level": 1, "speed": [1]}]})", "speed"},
      {R"({"rocketSpeeds": "fast"})", "rocketSpeeds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    GameConfig untouched;
    // A marker value: if Read wrote anything to baseGold before refusing, the 7 would be gone.
    untouched.baseGold = 7;
    EXPECT_FALSE(GameConfig::Read(nlohmann::ordered_json::parse(c.json), "test", untouched, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(untouched.baseGold, 7) << "a refused asset changes nothing";
  }

  engine::CaptureLog log;
  // A missing asset gives null and an error naming it, so callers have to check the result.
  EXPECT_EQ(GameConfig::Load("no such tuning"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameConfig: the run tuning asset 'no such tuning' could not be loaded"));
}

// A row may hold one to nine speeds. The messages count rows from 0, so the empty second row is
// reported as runSpeedsBylv[1].
TEST_F(GameConfigTest, TuningTheRunCannotUseIsRefusedWithTheFieldNamed) {
  struct Case {
    const char* name;
    GameConfig config;
    const char* mentions;
  };
  const Case cases[] = {
      {"no rows", GameConfig{}, "runSpeedsBylv: no rows"},
      {"a row without speeds", Rows({{5, {1.0f}}, {10, {}}}), "runSpeedsBylv[1].runSpeeds: 0 speed steps"},
      {"ten steps", Rows({{5, std::vector<float>(10, 1.0f)}}), "runSpeedsBylv[0].runSpeeds: 10 speed steps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(GameConfig::Validate(c.config, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  std::string error;
  // Both limits at once: a row of one step and a row of nine are accepted.
  EXPECT_TRUE(GameConfig::Validate(Rows({{5, {1.0f}}, {10, std::vector<float>(9, 1.0f)}}), error)) << error;
}

// Looks each number up again by name, so constants that were swapped or not found show up. The
// masks are compared whole, which also catches an extra layer: Wall, for instance, belongs to its
// own mask and not to the collision one.
TEST_F(GameConfigTest, LayerConstantsComeFromTheProjectsLayerNames) {
  const GameConst& c = GameConst::Get();
  const std::pair<int, const char*> layers[] = {
      {c.Layer_Slope, "Slope"},     {c.Layer_Land, "Land"},         {c.Layer_Wall, "Wall"},
      {c.Layer_Barrier, "Barrier"}, {c.Layer_Item, "Item"},         {c.Layer_Guider, "Guider"},
      {c.Layer_ArchTop, "ArchTop"}, {c.Layer_TunnelTop, "TunnelTop"}, {c.Layer_Water, "Water"},
  };
  for (const auto& [layer, name] : layers) {
    SCOPED_TRACE(name);
    EXPECT_GE(layer, 0);
    EXPECT_EQ(engine::LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(c.LayerMask_Top, engine::LayerMask::GetMask("ArchTop", "TunnelTop"));
  EXPECT_EQ(c.LayerMask_SlopeAndBarrier, engine::LayerMask::GetMask("Barrier", "Slope"));
  EXPECT_EQ(c.LayerMask_Collision, engine::LayerMask::GetMask("Land", "Barrier", "Slope", "ArchTop", "TunnelTop"));
  EXPECT_EQ(c.LayerMask_CollisionByWater, c.LayerMask_Collision | engine::LayerBit(c.Layer_Water));
  EXPECT_EQ(c.LayerMask_Wall, engine::LayerBit(c.Layer_Wall));
}

// Contacts arrive only for layer pairs that the collision table enables, so switching one of these
// off would silence that contact without any error in the run code.
TEST_F(GameConfigTest, TheRunnerCollidesWithEveryLayerItsContactsRead) {
  const engine::LayerTable& table = engine::PhysicsLayers();
  const int player = table.LayerIndex("Player");
  // The index is used in each lookup below, so the test stops here if the layer is missing.
  ASSERT_GE(player, 0);
  for (const char* name : {"Land", "Slope", "Barrier", "ArchTop", "TunnelTop", "Wall", "Water", "Item", "Guider"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(table.Collides(player, table.LayerIndex(name)));
  }
}

}  // namespace
