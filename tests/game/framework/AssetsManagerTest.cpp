/*
 * Exercises a manager that preloads assets from a store into caches and serves its getters from
 * them. Preloads are asked for by name, by label or as a list of references, and end on an engine
 * frame or, with manual completion, when a test completes a key. A cache entry may be empty, which
 * records a load that failed or gave the wrong kind. The cache lookup is a static call that needs
 * no manager, so TearDown empties the caches to keep one test's entries out of the next.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/framework/AssetsManager.h"

namespace {

namespace fs = std::filesystem;
using game::AssetsManager;

const fs::path kFixtures = fs::path(__FILE__).parent_path() / "fixtures";

class AssetsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem(&store);
    manager = AssetsManager::Init(nullptr);
  }
  void TearDown() override {
    // A test that destroys the manager sets this pointer to null, and the release is then skipped.
    if (manager) manager->ReleaseAll();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1 / 60.0f);
  }
  engine::Engine engine;
  engine::AssetStore store{kFixtures, engine::BuildCatalog(kFixtures)};
  AssetsManager* manager = nullptr;
};

TEST_F(AssetsManagerTest, SpriteGetterRemembersFailuresAndIgnoresEmptyNames) {
  engine::CaptureLog log;
  EXPECT_EQ(manager->GetSprite(""), nullptr);
  EXPECT_TRUE(log.lines().empty());
  // Unlike the empty name, this one is looked up, fails and is remembered as an empty entry, which
  // answers the repeated call below.
  EXPECT_EQ(manager->GetSprite("nothing"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(manager->GetSprite("nothing"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the second call does not load again";
}

TEST_F(AssetsManagerTest, PreloadRequiredGettersComplainWhenNotPreloaded) {
  engine::CaptureLog log;
  // Unlike GetSprite, these calls do not load on demand: a name that was not preloaded gives null
  // and an error that names it.
  EXPECT_EQ(manager->GetAudio("coin"), nullptr);
  EXPECT_EQ(manager->GetMaterial("mat"), nullptr);
  EXPECT_EQ(manager->Instantiate("Effects/Glow", nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "资源没有预加载. Name:coin"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "资源没有预加载. Name:mat"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "资源没有预加载. Name:Effects/Glow"));
}

TEST_F(AssetsManagerTest, PreloadEndIsRaisedOnceAfterTheLastLoadEvenWhenOneFails) {
  store.SetManualCompletion(true);
  int ends = 0;
  manager->OnPreloadingEnd = [&] { ++ends; };
  engine::CaptureLog log;
  manager->PreloadingPrefab("Effects/Glow");
  manager->PreloadingPrefab("Effects/Smoke");
  manager->PreloadingPrefab("Effects/Missing");
  EXPECT_EQ(manager->waitLoadingCount(), 3);
  // The failed load is completed first and counts like the others. If it did not, the waiting
  // count would stay above zero and the end event would never come.
  store.CompletePending("Effects/Missing");
  store.CompletePending("Effects/Smoke");
  EXPECT_EQ(ends, 0);
  store.CompletePending("Effects/Glow");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(manager->waitLoadingCount(), 0);
  EXPECT_NE(manager->Instantiate("Effects/Glow", nullptr), nullptr);
  // The waiting count rises and falls back to zero a second time here, so a handler that was still
  // set would bring ends to 2.
  manager->PreloadingPrefab("Effects/Dust");
  store.CompletePending("Effects/Dust");
  EXPECT_EQ(ends, 1) << "the end event was cleared after it was raised";
}

TEST_F(AssetsManagerTest, LabelPreloadReportsProgressInCompletionOrderThenFinishes) {
  store.SetManualCompletion(true);
  std::vector<float> progress;
  bool finished = false;
  manager->Preloading_Label("Effects", [&] { finished = true; }, [&](float p) { progress.push_back(p); });
  const auto pending = store.PendingKeys();
  ASSERT_EQ(pending.size(), 4u);
  // Completing the keys in reverse shows that progress counts completions and not list positions:
  // 1/4, 2/4, 3/4. The fourth is announced by the finish callback alone, so no 1.0 is reported.
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) store.CompletePending(*it);
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_TRUE(finished);
  EXPECT_TRUE(AssetsManager::IsCached(engine::AssetKind::Template, "Effects/Coin_collect"));
}

TEST_F(AssetsManagerTest, AnEmptyLabelStillFinishes) {
  bool finished = false;
  // No load will complete for a label that matches nothing, so the finish callback has to run
  // inside the call itself, before any frame.
  manager->Preloading_Label("NoSuchLabel", [&] { finished = true; }, nullptr);
  EXPECT_TRUE(finished);
}

TEST_F(AssetsManagerTest, ReferencePreloadCallsBackUpToOne) {
  std::vector<float> calls;
  manager->Preloading_AssetReferences({"Effects/Glow", "Effects/Smoke", "Effects/Dust", "Effects/Coin_collect"},
                                      [&](float p) { calls.push_back(p); });
  Frames(1);
  // Here the last load does report 1.0, since this preload has no separate finish callback.
  EXPECT_EQ(calls, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_FALSE(store.IsLoaded("Effects/Glow")) << "nothing is kept";
}

TEST_F(AssetsManagerTest, AnEmptyReferenceListNeverCallsBack) {
  int calls = 0;
  // An empty list gives no signal at all, unlike an empty label, so a caller that waits for 1.0
  // would wait forever.
  manager->Preloading_AssetReferences({}, [&](float) { ++calls; });
  Frames(2);
  EXPECT_EQ(calls, 0);
}

// The store hands back an asset of another kind than the catalog declares: cached as nothing, and let go.
TEST_F(AssetsManagerTest, AnAssetOfTheWrongKindIsCachedAsNothingAndReleased) {
  engine::AssetPtr glow = store.LoadBlocking("Effects/Glow");
  ASSERT_NE(glow, nullptr);
  // The kind is changed on the asset that the test already holds. The label preload then gets this
  // same asset and meets a sprite where the catalog declares a template.
  glow->kind = engine::AssetKind::Sprite;
  manager->Preloading_Label("Effects", nullptr, nullptr);
  Frames(1);
  EXPECT_TRUE(AssetsManager::IsCached(engine::AssetKind::Template, "Effects/Glow"));
  EXPECT_EQ(manager->GetPrefab("Effects/Glow"), nullptr) << "the cached entry is nothing";
  store.Release("Effects/Glow");  // the test's own reference
  EXPECT_FALSE(store.IsLoaded("Effects/Glow")) << "the preload's reference was given back";
  // This one had the expected kind, so the cache still holds the preload's reference to it.
  EXPECT_TRUE(store.IsLoaded("Effects/Smoke"));
}

TEST_F(AssetsManagerTest, PreloadsThatFinishAfterTheManagerIsGoneReleaseTheirAsset) {
  const struct {
    const char* what;
    std::function<void(AssetsManager&)> preload;
  } cases[] = {
      {"by name", [](AssetsManager& m) { m.PreloadingPrefab("Effects/Glow"); }},
      {"by label", [](AssetsManager& m) { m.Preloading_Label("Effects", nullptr, nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first round uses the manager from SetUp; it is destroyed there, so the second round
    // needs a new one.
    if (!manager) manager = AssetsManager::Init(nullptr);
    store.SetManualCompletion(true);
    c.preload(*manager);
    engine::DestroyImmediate(&manager->node());
    manager = nullptr;
    // These requests outlive the manager that made them. Their completions must give the asset
    // back and leave the caches as they are.
    for (const std::string& key : store.PendingKeys()) store.CompletePending(key);
    EXPECT_FALSE(store.IsLoaded("Effects/Glow"));
    EXPECT_FALSE(AssetsManager::IsCached(engine::AssetKind::Template, "Effects/Glow"));
  }
}

// A manager placed in a scene by hand, with its fields set there.
TEST_F(AssetsManagerTest, AManagerPlacedInASceneReadsItsFields) {
  // The manager from SetUp goes first, so the instance found below can only be the one built from
  // the tree.
  engine::DestroyImmediate(&manager->node());
  manager = nullptr;
  const auto tree = nlohmann::ordered_json::parse(R"({"name": "Managers", "components": [
      {"type": "AssetsManager", "ShowLog": true, "AudioPath": "Sounds/"}]})");
  engine::CaptureLog log;
  ASSERT_NE(engine::InstantiateTree(tree, "by hand", engine.activeScene(), nullptr, &store), nullptr);
  ASSERT_TRUE(AssetsManager::haveInstance());
  manager = AssetsManager::Instance();
  EXPECT_TRUE(manager->ShowLog);
  EXPECT_EQ(manager->AudioPath, "Sounds/");
}

TEST_F(AssetsManagerTest, ReleaseAllEmptiesTheCachesAndGivesReferencesBack) {
  manager->Preloading_Label("Effects", nullptr, nullptr);
  Frames(1);
  manager->GetSprite("nothing");  // a remembered failure: an empty entry
  ASSERT_TRUE(store.IsLoaded("Effects/Glow"));
  manager->ReleaseAll();
  EXPECT_FALSE(AssetsManager::IsCached(engine::AssetKind::Template, "Effects/Glow"));
  EXPECT_FALSE(AssetsManager::IsCached(engine::AssetKind::Sprite, "nothing"));
  EXPECT_FALSE(store.IsLoaded("Effects/Glow"));
}

TEST_F(AssetsManagerTest, AudioAddressUsesThePathPrefix) {
  store.SetManualCompletion(true);
  // The default prefix is put before the name, giving Assets/Res/Audio/coin; once the prefix is
  // emptied, the key is the bare name. The loads are detached because the test looks only at the
  // requested keys and not at the results.
  manager->GetAudioAsync("coin", "").Detach();
  manager->AudioPath = "";
  manager->GetAudioAsync("coin", "").Detach();
  EXPECT_EQ(store.PendingKeys(), (std::vector<std::string>{"Assets/Res/Audio/coin", "coin"}));
  // Automatic completion and one more frame let the two detached loads finish before the fixture
  // is torn down.
  store.SetManualCompletion(false);
  Frames(1);
}

TEST_F(AssetsManagerTest, UnmanagedKindsAreWarnedAbout) {
  engine::CaptureLog log;
  // This label brings in an asset of kind data, which draws a warning that names both the asset
  // and its kind.
  manager->Preloading_Label("data", nullptr, nullptr);
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UnManaged Asset. Name:Extra Type:data"));
}

}  // namespace
