// The collision pass with a track's worth of colliders moving every frame, plus the
// capsule casts a runner makes in a frame. Target: under 1 ms per frame.
// Reports the heap allocations per frame (ours and Bullet's) once warmed up.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace {

std::atomic<long> allocations{0};

void* CountedBulletAlloc(size_t size) {
  ++allocations;
  return std::malloc(size);
}
void CountedBulletFree(void* p) { std::free(p); }

}  // namespace

void* operator new(size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kPieces = 2;
constexpr int kGroupsPerPiece = 5;
constexpr int kCollidersPerGroup = 50;  // 2 × 5 × 50 = 500 moving colliders
constexpr float kPieceLength = 200.0f;
constexpr int kCastsPerFrame = 20;

// Two track pieces of ground strips, obstacles and coins, and a runner with a magnet.
struct Track {
  Track() {
    engine::Scene& scene = engine.activeScene();
    const int land = engine::LayerMask::NameToLayer("Land");
    const int barrier = engine::LayerMask::NameToLayer("Barrier");
    const int item = engine::LayerMask::NameToLayer("Item");
    for (int p = 0; p < kPieces; ++p) {
      engine::Node* piece = scene.CreateNode("Piece");
      piece->transform().SetPosition({0, 0, p * kPieceLength});
      pieces[p] = piece;
      for (int g = 0; g < kGroupsPerPiece; ++g) {
        engine::Node* group = piece->CreateChild("Group");
        group->transform().SetLocalPosition({0, 0, g * kPieceLength / kGroupsPerPiece});
        for (int i = 0; i < kCollidersPerGroup; ++i) {
          engine::Node* n = group->CreateChild("Collider");
          const float lane = static_cast<float>(i % 3 - 1) * 4.0f;
          const float z = static_cast<float>(i) * (kPieceLength / kGroupsPerPiece / kCollidersPerGroup);
          if (i % 5 == 0) {  // ground strip under all three lanes
            n->SetLayer(land);
            n->transform().SetLocalPosition({0, -0.5f, z});
            n->AddComponent<engine::BoxCollider>()->size = {12, 1, 4.2f};
          } else if (i % 5 == 1) {  // an obstacle in a lane
            n->SetLayer(barrier);
            n->transform().SetLocalPosition({lane, 1, z});
            n->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
          } else {  // coins
            n->SetLayer(item);
            n->transform().SetLocalPosition({lane, 0.8f, z});
            auto* coin = n->AddComponent<engine::SphereCollider>();
            coin->isTrigger = true;
            coin->radius = 0.4f;
          }
        }
      }
    }
    runner = scene.CreateNode("Runner");
    runner->AddComponent<engine::Rigidbody>();
    engine::Node* body = runner->CreateChild("Body");
    body->SetLayer(engine::LayerMask::NameToLayer("Player"));
    capsule = body->AddComponent<engine::CapsuleCollider>();
    capsule->center = {0, 1, 0};
    engine::Node* magnet = runner->CreateChild("Magnet");
    magnet->SetLayer(engine::LayerMask::NameToLayer("Magnet"));
    magnet->AddComponent<engine::Rigidbody>();
    auto* field = magnet->AddComponent<engine::SphereCollider>();
    field->isTrigger = true;
    field->radius = 6.0f;
    collisionMask = engine::LayerMask::GetMask("Land", "Barrier");
  }

  // The world moves towards -z at 20 units per second; a piece behind the runner goes to the front.
  void Advance(float dtSec) {
    for (engine::Node* piece : pieces) {
      glm::vec3 p = piece->transform().position();
      p.z -= 20.0f * dtSec;
      if (p.z < -kPieceLength) p.z += kPieces * kPieceLength;
      piece->transform().SetPosition(p);
    }
  }

  int Casts() {
    int found = 0;
    for (int i = 0; i < kCastsPerFrame; ++i) {
      const float x = static_cast<float>(i % 3 - 1) * 4.0f;
      const glm::vec3 direction = i % 2 ? glm::vec3(0, 0, 1) : glm::vec3(0, -1, 0);
      found += physics.CapsuleCastAll({x, 0.55f, 0}, {x, 1.45f, 0}, 0.45f, direction, hits, 0.5f + 0.1f * i,
                                      collisionMask);
    }
    return found;
  }

  engine::Engine engine;
  engine::PhysicsSystem physics{engine};
  engine::Node* pieces[kPieces] = {};
  engine::Node* runner = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  uint32_t collisionMask = 0;
  engine::RaycastHit hits[3];
};

void BM_PhysicsPass(benchmark::State& state) {
  btAlignedAllocSetCustom(CountedBulletAlloc, CountedBulletFree);
  {
    Track track;
    const float dt = engine::Time::kFixedDeltaSec;
    for (int i = 0; i < 200; ++i) {  // warm up: every pair and buffer has been seen once
      track.Advance(dt);
      track.physics.AfterFixedStep();
      track.Casts();
    }
    const long before = allocations.load();
    for (auto _ : state) {
      track.Advance(dt);
      track.physics.AfterFixedStep();
      benchmark::DoNotOptimize(track.Casts());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["colliders"] = static_cast<double>(track.physics.colliderCount());
  }
  btAlignedAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_PhysicsPass)->Unit(benchmark::kMicrosecond);

}  // namespace
