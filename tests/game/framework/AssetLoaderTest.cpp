/*
 * Drives a loader component through the life of one load: a frame issues the request, the store
 * completes it, and the new instance is placed in the tree and handed to a callback. Completion is
 * manual, so a test can look at the state while the request is pending, or destroy the loader in
 * between. The helpers share the fixture's engine, store and list of finished instances. Tests set
 * a loader's fields before the frame that starts it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/framework/AssetLoader.h"

namespace {

namespace fs = std::filesystem;
using game::AssetLoader;

const fs::path kFixtures = fs::path(__FILE__).parent_path() / "loader_fixtures";

class AssetLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem(&store);
    store.SetManualCompletion(true);
  }

  // A loader of the marker template on a new root node; it starts on the next frame.
  AssetLoader* Loader(const std::string& key = "Marker") {
    engine::Node* node = engine.activeScene().CreateNode("Loader");
    auto* loader = node->AddComponent<AssetLoader>();
    loader->assetReference = key;
    // Appending to the fixture's list records both how often the callback ran and which node it
    // was given.
    loader->OnLoadFinish = [this](engine::Node* instance) { finished.push_back(instance); };
    return loader;
  }
  void Frame() { engine.Step(1 / 60.0f); }

  engine::Engine engine;
  engine::AssetStore store{kFixtures, engine::BuildCatalog(kFixtures)};
  std::vector<engine::Node*> finished;
};

TEST_F(AssetLoaderTest, WithoutAParentTheInstanceGoesUnderItsOwnNodeAtTheOffsetThenTheLoaderStops) {
  AssetLoader* loader = Loader();
  loader->offset = {1, 2, 3};
  Frame();
  ASSERT_EQ(store.PendingKeys(), std::vector<std::string>{"Marker"});
  EXPECT_EQ(loader->node().childCount(), 0u) << "nothing before the load completes";
  EXPECT_TRUE(loader->enabled());

  ASSERT_TRUE(store.CompletePending("Marker"));
  ASSERT_EQ(finished.size(), 1u);
  engine::Node* instance = finished[0];
  EXPECT_EQ(instance->parent(), &loader->node());
  EXPECT_EQ(instance->name(), "Marker");
  EXPECT_EQ(instance->transform().localPosition(), glm::vec3(1, 2, 3)) << "the offset replaces the template's position";
  // A loader that has delivered is switched off, and the further frames below confirm that it does
  // not load a second time.
  EXPECT_FALSE(loader->enabled());

  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(finished.size(), 1u) << "one instance, handed over once";
  EXPECT_EQ(loader->node().childCount(), 1u);
}

TEST_F(AssetLoaderTest, AGivenParentTakesTheInstanceAsItsFirstChildWhenAsked) {
  engine::Node* parent = engine.activeScene().CreateNode("Parent");
  parent->CreateChild("Older");
  for (bool first : {false, true}) {
    SCOPED_TRACE(first ? "as first sibling" : "appended");
    // Emptied for each round, so that finished[0] is the instance of this round's loader and not
    // the earlier one.
    finished.clear();
    AssetLoader* loader = Loader();
    loader->parent = parent;
    loader->asFirstSibling = first;
    Frame();
    ASSERT_TRUE(store.CompletePending("Marker"));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]->parent(), parent);
    // The parent already holds Older. The first round appends, so the index is 2 - 1 = 1; the
    // second puts its instance at 0, ahead of the other two.
    EXPECT_EQ(finished[0]->GetSiblingIndex(), first ? 0u : parent->childCount() - 1);
    EXPECT_EQ(loader->node().childCount(), 0u);
  }
}

TEST_F(AssetLoaderTest, ALoaderDestroyedWhileLoadingLeavesNoInstanceBehind) {
  engine::Node* parent = engine.activeScene().CreateNode("Parent");
  AssetLoader* loader = Loader();
  loader->parent = parent;
  Frame();
  // The request has been issued but not completed, so the completion below arrives for a loader
  // that no longer exists.
  engine::DestroyImmediate(&loader->node());
  ASSERT_TRUE(store.CompletePending("Marker"));
  Frame();
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(parent->childCount(), 0u);
  EXPECT_FALSE(store.IsLoaded("Marker")) << "the instance's template reference was given back";
}

TEST_F(AssetLoaderTest, AMissingTemplateOrReferenceIsLoggedAndNothingIsHandedOver) {
  engine::CaptureLog log;
  AssetLoader* missing = Loader("NoSuchTemplate");
  AssetLoader* empty = Loader("");
  Frame();
  store.CompletePending("NoSuchTemplate");
  Frame();
  EXPECT_TRUE(finished.empty());
  // A failed load does not switch the loader off, unlike a delivered one.
  EXPECT_TRUE(missing->enabled());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchTemplate"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AssetLoader: " + empty->node().Path() + " has no asset reference"));
}

}  // namespace
