// The runner on a stretch of ground: an engine with physics, animators, tweens and the
// real content's store; the runner template with the first hero model, a Land floor,
// the run in Play at speed step 2 of a nine-step row, and helpers that build obstacles
// and feed the runner contacts the way the collision pass reports them.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/motion/Animator.h"
#include "engine/motion/TweenSystem.h"
#include "engine/physics/Physics.h"
#include "game/run/GameConfig.h"
#include "game/run/GameManagerRun.h"
#include "game/run/GamePlayer.h"
#include "game/track/MapBarrierController.h"

namespace runnertest {

class RunnerWorld : public ::testing::Test {
 protected:
  static constexpr float kDtSec = 1.0f / 60.0f;

  RunnerWorld() {
    engine.AddSystem(&store);
    engine.AddSystem(&audio);
    engine.AddSystem(&physics);
    engine.AddSystem(&animators);
    engine.AddSystem(&tweens);
    floor = MakeBox("Floor", {0, -0.5f, 0}, {14, 1, 200}, layers().Layer_Land);
    engine::Node* node = store.Instantiate("run/Runner", nullptr);
    runner = node->GetComponent<game::GamePlayer>();
    runner->ChangeSkin("Hero_2201");
    hero = runner->hero();
    runner->Init(true);
    Frames(1);
    BeginRun();
    Frames(12);  // past the forward sweep's grace after the restart
  }

  // A fresh run in Play at speed step 2, the runner in lane 0 on the ground.
  void BeginRun() {
    game::GameManager::ResetRunState();
    game::GameManager::playGameData.Reset(1);
    auto config = std::make_shared<game::GameConfig>();
    game::RunSpeedByLv row;
    row.level = 999;
    row.AddSpeedInterval = 1000;
    row.runSpeeds = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f};
    config->runSpeedsBylv.push_back(row);
    game::GameManager::gameConfig = config;
    game::GameManager::gamePlayer = runner;
    game::GameManager::SetGameState(game::GameState::Play);
    runner->ReStart(false, false);
    runner->UnDizziness();
    game::GameManager::ChangeRunSpeedIndex(2);
  }
  ~RunnerWorld() override {
    game::GameManager::ResetRunState();
    engine.Shutdown();
  }

  static const game::GameConst& layers() { return game::GameConst::Get(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDtSec);
  }
  template <class Pred>
  int FramesUntil(Pred done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      engine.Step(kDtSec);
      if (done()) return i;
    }
    return -1;
  }

  engine::Node* MakeBox(const char* name, glm::vec3 position, glm::vec3 size, int layer) {
    engine::Node* node = engine.activeScene().CreateNode(name);
    node->SetLayer(layer);
    node->transform().SetPosition(position);
    node->AddComponent<engine::BoxCollider>()->size = size;
    return node;
  }
  // An obstacle of a barrier type; inside a group moving at `groupSpeed` when it is not 0.
  engine::Node* MakeBarrier(game::BarrierType type, glm::vec3 position, glm::vec3 size, float groupSpeed = 0.0f) {
    engine::Node* node = MakeBox("Barrier", position, size, layers().Layer_Barrier);
    if (groupSpeed != 0.0f) {
      engine::Node* group = engine.activeScene().CreateNode("Group");
      group->AddComponent<game::MapBarrierController>()->MoveSpeed = groupSpeed;
      node->SetParent(group, true);
    }
    node->AddComponent<game::MapBarrier>()->barrierType = type;
    return node;
  }

  // A contact with `other` at points given in the runner collider's space.
  void Touch(engine::Node& other, std::initializer_list<glm::vec3> localPoints) {
    engine::Collision collision;
    collision.collider = other.GetComponent<engine::Collider>();
    collision.thisCollider = runner->Collider();
    for (const glm::vec3& p : localPoints)
      collision.contacts[static_cast<size_t>(collision.contactCount++)].point =
          runner->Collider()->transform().TransformPoint(p);
    runner->OnCollisionEnter(collision);
  }

  bool Failed() const { return game::GameManager::gameState() == game::GameState::Failed; }
  float X() const { return runner->transform().position().x; }
  float Y() const { return runner->transform().position().y; }

  engine::ManualClock* clock = new engine::ManualClock;  // the engine owns it
  engine::Engine engine{std::unique_ptr<engine::WallClock>(clock)};
  engine::AssetStore store{engine::ContentRoot()};
  engine::AudioSystem audio{engine, engine::AudioBackendKind::Null};
  engine::PhysicsSystem physics{engine};
  engine::AnimatorSystem animators;
  engine::TweenSystem tweens;
  engine::Node* floor = nullptr;
  game::GamePlayer* runner = nullptr;
  game::HeroController* hero = nullptr;
};

}  // namespace runnertest
