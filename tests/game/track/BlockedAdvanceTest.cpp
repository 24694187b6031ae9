#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/run/GameConfig.h"
#include "game/run/GamePlayer.h"
#include "game/track/MapBarrierController.h"
#include "tests/game/track/TrackTestWorld.h"

namespace game::testing {
namespace {

// The streamer with a runner whose forward sweep meets an obstacle that ends the run.
class BlockedAdvance : public TrackTestWorld {
 protected:
  BlockedAdvance() {
    engine.AddSystem(&physics);
    engine::Node* body = engine.activeScene().CreateNode("Runner");
    body->AddComponent<engine::Rigidbody>();
    engine::Node* capsule = body->CreateChild("Collider");
    capsule->SetLayer(engine::LayerMask::NameToLayer("Player"));
    capsule->transform().SetLocalPosition({0, 1, 0});
    capsule->AddComponent<engine::CapsuleCollider>();
    engine::CaptureLog quiet;  // the fixture store has no run sound
    runner = body->AddComponent<GamePlayer>();
    runner->myCollider = capsule->GetComponent<engine::CapsuleCollider>();
    GameManager::gamePlayer = runner;
  }

  engine::PhysicsSystem physics{engine};
  GamePlayer* runner = nullptr;
};

TEST_F(BlockedAdvance, OnlyTheDistanceTheWorldMovedIsCredited) {
  TerrainManager& track = MakeStreamer("ConfigA");
  track.OnRestart();
  track.isRunning = true;
  Frames(12);  // past the sweep's grace after a restart
  engine::Node* wall = engine.activeScene().CreateNode("Train");
  wall->SetLayer(GameConst::Get().Layer_Barrier);
  wall->transform().SetPosition({0, 1.5f, 2.15f});  // the last advance is cut short
  wall->AddComponent<engine::BoxCollider>()->size = {2, 3, 1};
  wall->AddComponent<MapBarrier>()->barrierType = BarrierType::AlwaysFall;
  wall->SetParent(&track.terrainA.get()->node(), true);  // it comes with the world
  const double distanceBefore = GameManager::runDistance();
  const float zBefore = ZOf(track.terrainA);
  engine::CaptureLog quiet;
  for (int i = 0; i < 30 && GameManager::gameState() == GameState::Play; ++i) Frames(1);
  ASSERT_EQ(GameManager::gameState(), GameState::Failed);
  const float moved = zBefore - ZOf(track.terrainA);
  EXPECT_NEAR(moved, 2.15f - 0.5f - 0.5f, 0.02f) << "the world stops at the obstacle";
  EXPECT_NEAR(GameManager::runDistance() - distanceBefore, moved, 1e-3f);
}

}  // namespace
}  // namespace game::testing
