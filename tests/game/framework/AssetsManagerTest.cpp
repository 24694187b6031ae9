#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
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
    manager->ReleaseAll();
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
  EXPECT_EQ(manager->GetSprite("nothing"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(manager->GetSprite("nothing"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the second call does not load again";
}

TEST_F(AssetsManagerTest, PreloadRequiredGettersComplainWhenNotPreloaded) {
  engine::CaptureLog log;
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
  store.CompletePending("Effects/Missing");
  store.CompletePending("Effects/Smoke");
  EXPECT_EQ(ends, 0);
  store.CompletePending("Effects/Glow");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(manager->waitLoadingCount(), 0);
  EXPECT_NE(manager->Instantiate("Effects/Glow", nullptr), nullptr);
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
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) store.CompletePending(*it);
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_TRUE(finished);
  EXPECT_TRUE(AssetsManager::IsCached(engine::AssetKind::Template, "Effects/Coin_collect"));
}

TEST_F(AssetsManagerTest, AnEmptyLabelStillFinishes) {
  bool finished = false;
  manager->Preloading_Label("NoSuchLabel", [&] { finished = true; }, nullptr);
  EXPECT_TRUE(finished);
}

TEST_F(AssetsManagerTest, ReferencePreloadCallsBackUpToOne) {
  std::vector<float> calls;
  manager->Preloading_AssetReferences({"Effects/Glow", "Effects/Smoke", "Effects/Dust", "Effects/Coin_collect"},
                                      [&](float p) { calls.push_back(p); });
  Frames(1);
  EXPECT_EQ(calls, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_FALSE(store.IsLoaded("Effects/Glow")) << "nothing is kept";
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
  manager->GetAudioAsync("coin", "").Detach();
  manager->AudioPath = "";
  manager->GetAudioAsync("coin", "").Detach();
  EXPECT_EQ(store.PendingKeys(), (std::vector<std::string>{"Assets/Res/Audio/coin", "coin"}));
  store.SetManualCompletion(false);
  Frames(1);
}

TEST_F(AssetsManagerTest, UnmanagedKindsAreWarnedAbout) {
  engine::CaptureLog log;
  manager->Preloading_Label("data", nullptr, nullptr);
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UnManaged Asset. Name:Extra Type:data"));
}

}  // namespace
