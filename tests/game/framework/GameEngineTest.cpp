/*
 * Checks how a GameEngine root gathers its managers during its first frame, and how a delayed
 * action depends on the node it was started on. A manager already in the scene is adopted without
 * being moved, while the others are created as children of the root.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/effects/EffectManager.h"
#include "game/framework/GameEngine.h"

namespace {

using game::AssetsManager;
using game::AudioManager;
using game::EffectManager;
using game::GameEngine;

TEST(GameEngine, StartUsesManagersInTheSceneAndCreatesTheRestInOrder) {
  engine::Engine engine;
  AudioManager* placed = engine.activeScene().CreateNode("Audio")->AddComponent<AudioManager>();
  GameEngine* root = engine.activeScene().CreateNode("GameEngine")->AddComponent<GameEngine>();
  EXPECT_EQ(root->node().scene(), &engine.persistentScene()) << "the root survives scene switches";
  engine.Step(1 / 60.0f);
  EXPECT_EQ(root->audioManager(), placed);
  EXPECT_EQ(placed->node().parent(), nullptr) << "a manager placed by hand stays where it stands";
  ASSERT_NE(root->assetsManager(), nullptr);
  ASSERT_NE(root->effectManager(), nullptr);
  EXPECT_EQ(root->assetsManager()->node().parent(), &root->node());
  EXPECT_EQ(root->effectManager()->node().parent(), &root->node());
  EXPECT_EQ(root->node().GetChild(0), &root->assetsManager()->node()) << "the asset manager comes first";
  EXPECT_EQ(AssetsManager::Instance(), root->assetsManager());
  EXPECT_EQ(EffectManager::Instance(), root->effectManager());
}

// An empty component, there only to give a delayed action an owner whose node can be deactivated.
class Holder : public engine::Component {};

TEST(DelayExtend, TheActionRunsAfterTheDelayUnlessTheNodeIsDeactivatedFirst) {
  engine::Engine engine;
  auto* kept = engine.activeScene().CreateNode("kept")->AddComponent<Holder>();
  auto* dropped = engine.activeScene().CreateNode("dropped")->AddComponent<Holder>();
  int keptRuns = 0, droppedRuns = 0;
  game::DelayExtend::DelayDoAction(*kept, 0.5f, [&] { ++keptRuns; });
  game::DelayExtend::DelayDoAction(*dropped, 0.5f, [&] { ++droppedRuns; });
  // Twenty frames are about 0.33 s, short of the 0.5 s delay, so both actions are still pending
  // when one node is switched off. Twenty more bring the total to about 0.67 s, past the time at
  // which both would have run.
  for (int i = 0; i < 20; ++i) engine.Step(1 / 60.0f);
  dropped->node().SetActive(false);
  for (int i = 0; i < 20; ++i) engine.Step(1 / 60.0f);
  EXPECT_EQ(keptRuns, 1);
  EXPECT_EQ(droppedRuns, 0);
}

}  // namespace
