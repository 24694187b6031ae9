/*
 * Checks how layer names and the collision matrix are loaded from JSON, queried, and used by the
 * LayerMask helpers. Loading either replaces the table or, on bad input, logs one error and leaves
 * it as it was. Most tests use a table of their own; the LayerMask test works on the shared
 * project table and puts its saved copy back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/physics/LayerTable.h"

namespace {

using engine::LayerBit;
using engine::LayerTable;

// Indices may have gaps. Player lists Land but Land does not list Player, which lets the test show
// that one entry sets both directions.
constexpr const char* kTable = R"({
  "layers": { "0": "Default", "3": "Player", "4": "Land", "31": "Water" },
  "collisions": { "Player": ["Land", "Water"], "Land": ["Land"] }
})";

TEST(LayerTableTest, NamesByIndexAndSymmetricMatrix) {
  LayerTable table;
  ASSERT_TRUE(table.LoadFromJson(kTable, "test"));
  EXPECT_EQ(table.LayerName(3), "Player");
  EXPECT_EQ(table.LayerIndex("Water"), 31);
  EXPECT_EQ(table.LayerIndex("Nothing"), -1);
  // An index without a name and an index past 31 both give an empty string, not an error.
  EXPECT_EQ(table.LayerName(7), "");
  EXPECT_EQ(table.LayerName(32), "");

  EXPECT_TRUE(table.Collides(3, 4));
  EXPECT_TRUE(table.Collides(4, 3));
  EXPECT_TRUE(table.Collides(31, 3));
  EXPECT_TRUE(table.Collides(4, 4));
  EXPECT_FALSE(table.Collides(3, 3));   // not listed
  EXPECT_FALSE(table.Collides(0, 0));   // not listed, even for Default
  EXPECT_FALSE(table.Collides(4, 31));
  EXPECT_EQ(table.CollisionMask(3), LayerBit(4) | LayerBit(31));
  // LayerIndex returns -1 for an unknown name, so passing that result on gives a mask that matches
  // no layer.
  EXPECT_EQ(table.CollisionMask(-1), 0u);
}

TEST(LayerTableTest, DefaultTableLetsEverythingCollide) {
  // A table that has loaded nothing starts with the full matrix, whereas a loaded one allows only
  // the pairs it lists.
  const LayerTable table;
  EXPECT_EQ(table.LayerName(0), "Default");
  EXPECT_TRUE(table.Collides(0, 31));
  EXPECT_TRUE(table.Collides(17, 17));
}

TEST(LayerTableTest, BadFilesAreRejectedWholeWithOneLineNamingThePlace) {
  struct Case {
    const char* json;
    const char* where;
  };
  // The second text must appear in the log line and leads to the faulty entry: collisions/A/1 is
  // the second item, counted from 0, in A's list. Layer 32 fails because 31 is the last index.
  const Case cases[] = {
      {"{ not json", "not valid JSON"},
      {R"([1, 2])", "top level"},
      {R"({"layers": {"0": "A"}, "matrix": {}})", "unknown member 'matrix'"},
      {R"({"collisions": {}})", "'layers'"},
      {R"({"layers": {"32": "A"}})", "layers/32"},
      {R"({"layers": {"x": "A"}})", "layers/x"},
      {R"({"layers": {"1": ""}})", "layers/1"},
      {R"({"layers": {"1": "A", "2": "A"}})", "used twice"},
      {R"({"layers": {"1": "A"}, "collisions": {"B": ["A"]}})", "collisions/B"},
      {R"({"layers": {"1": "A"}, "collisions": {"A": ["A", "C"]}})", "collisions/A/1"},
      {R"({"layers": {"1": "A"}, "collisions": {"A": "A"}})", "collisions/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LayerTable table;
    // The name on layer 5 and the untouched matrix, where 1 and 2 collide, reveal a load that
    // changed something before it failed.
    table.SetLayerName(5, "Kept");
    engine::CaptureLog log;
    EXPECT_FALSE(table.LoadFromJson(c.json, "bad.json"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PHYSICS: bad.json"));
    EXPECT_TRUE(log.Contains(c.where));
    EXPECT_EQ(table.LayerName(5), "Kept");
    EXPECT_TRUE(table.Collides(1, 2));
  }
}

TEST(LayerTableTest, LayerMaskLooksNamesUpInTheProjectTable) {
  const LayerTable saved = engine::PhysicsLayers();
  ASSERT_TRUE(engine::PhysicsLayers().LoadFromJson(kTable, "test"));
  EXPECT_EQ(engine::LayerMask::NameToLayer("Land"), 4);
  EXPECT_EQ(engine::LayerMask::LayerToName(31), "Water");
  EXPECT_EQ(engine::LayerMask::GetMask("Player", "Water"), LayerBit(3) | LayerBit(31));
  EXPECT_EQ(engine::LayerMask::GetMask({"Land"}), LayerBit(4));
  {
    engine::CaptureLog log;
    EXPECT_EQ(engine::LayerMask::NameToLayer("Lava"), -1);
    // An unknown name is logged and left out, and the names that are known still count. With
    // NameToLayer above, that makes two errors.
    EXPECT_EQ(engine::LayerMask::GetMask("Land", "Lava"), LayerBit(4));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("PHYSICS: no layer named 'Lava'"));
  }
  engine::PhysicsLayers() = saved;
}

// The shipped table must name every layer the run looks up, and let the runner
// meet what its contact rules handle, with pickups and guides reachable as triggers.
TEST(LayerTableTest, ShippedTableHasTheRunLayers) {
  LayerTable table;
  engine::CaptureLog log;
  ASSERT_TRUE(table.LoadFromFile(engine::ContentRoot() / "physics" / "layers.json"));
  EXPECT_TRUE(log.lines().empty());
  const int player = table.LayerIndex("Player");
  // The index goes into Collides below, so the test stops here if the name is missing and the
  // lookup gave -1.
  ASSERT_GE(player, 0);
  for (const char* name : {"Land", "Slope", "Wall", "Barrier", "ArchTop", "TunnelTop", "Water", "Item", "Guider"}) {
    SCOPED_TRACE(name);
    const int layer = table.LayerIndex(name);
    ASSERT_GE(layer, 0);
    EXPECT_TRUE(table.Collides(player, layer));
  }
  EXPECT_TRUE(table.Collides(table.LayerIndex("Magnet"), table.LayerIndex("Item")));
  EXPECT_FALSE(table.Collides(table.LayerIndex("Magnet"), table.LayerIndex("Land")));
  EXPECT_FALSE(table.Collides(table.LayerIndex("Land"), table.LayerIndex("Barrier")));
}

}  // namespace
