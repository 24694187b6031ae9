/*
 * Checks that typed collections are read from data assets in a fixture folder, and that a refused
 * load gives an empty result and an error line instead of an exception. Both tests build their own
 * store over that folder, so no loaded state passes between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "game/framework/AssetCollections.h"

namespace {

namespace fs = std::filesystem;
using game::AssetReferenceCollection;
using game::PrefabsCollection;

const fs::path kFixtures = fs::path(__FILE__).parent_path() / "loader_fixtures";

TEST(AssetCollections, ReadFromDataAssetsWithIndexAndCount) {
  engine::AssetStore store{kFixtures, engine::BuildCatalog(kFixtures)};
  auto refs = AssetReferenceCollection::Load(store, "TrackRefs");
  ASSERT_TRUE(refs);
  EXPECT_EQ(refs->Count(), 2);
  EXPECT_EQ((*refs)[1], "pieces/a/Straight01");
  (*refs)[0] = "Other";
  EXPECT_EQ(refs->Assets[0], "Other");
  // Index 2 is one past the two entries, and the access is bounds-checked, so it throws instead of
  // reading outside the vector.
  EXPECT_THROW((*refs)[2], std::out_of_range);
  EXPECT_EQ(refs->groupIndex, 2);
  EXPECT_EQ(refs->Folders, std::vector<std::string>{"pieces/a"});

  auto prefabs = PrefabsCollection::Load(store, "Prefabs");
  ASSERT_TRUE(prefabs);
  EXPECT_EQ(prefabs->Prefabs, std::vector<std::string>{"Marker"});
  EXPECT_EQ(prefabs->groupIndex, 0) << "absent members keep their defaults";
}

TEST(AssetCollections, UnknownMembersMissingAssetsAndOtherKindsAreRefusedWithALogLine) {
  engine::AssetStore store{kFixtures, engine::BuildCatalog(kFixtures)};
  engine::CaptureLog log;
  EXPECT_FALSE(AssetReferenceCollection::Load(store, "Misspelt"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown field 'Asset'"));
  EXPECT_FALSE(AssetReferenceCollection::Load(store, "Nothing"));
  EXPECT_FALSE(PrefabsCollection::Load(store, "Marker"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PrefabsCollection: templates/Marker.json: not a data asset"));
  // Three refused loads and three errors: each refusal logs once, and this total is what covers
  // the missing asset.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

}  // namespace
