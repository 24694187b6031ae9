// One headless frame of the runner, its hero animation and the camera rig, running on
// the ground: the ground, ceiling and shadow probes, the animator's run cycle and the
// follow. Target: under 30 µs per frame. Reports the heap allocations per frame once
// warmed up, which must be 0; a second case adds a lane change or a jump every second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/motion/Animator.h"
#include "engine/motion/TweenSystem.h"
#include "engine/physics/Physics.h"
#include "game/GameContent.h"
#include "game/run/CameraController.h"
#include "game/run/GameConfig.h"
#include "game/run/GameManagerRun.h"
#include "game/run/GamePlayer.h"

namespace {
// Counts heap allocations by replacing the global operator new, so the counter covers the whole
// program, and measures one engine step of a small world. RunnerWorld wires up the systems, starts
// a run and lets it settle; the benchmark then reads the counter, steps the engine once per
// iteration and reports the increase per iteration. The run state is global and outlives the
// world, so it is reset at the end of each call.
std::atomic<long> allocations{0};
}  // namespace

void* operator new(size_t size) {
  ++allocations;
  // malloc(0) may return null, which would be taken for running out of memory, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

struct RunnerWorld {
  RunnerWorld() {
    engine.AddSystem(&store);
    engine.AddSystem(&audio);
    engine.AddSystem(&physics);
    engine.AddSystem(&animators);
    engine.AddSystem(&tweens);
    engine::Node* floor = engine.activeScene().CreateNode("Floor");
    floor->SetLayer(game::GameConst::Get().Layer_Land);
    // The box is 1 high and centred at -0.5, so its top lies at y = 0.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {14, 1, 200};
    runner = store.Instantiate("run/Runner", nullptr)->GetComponent<game::GamePlayer>();
    runner->ChangeSkin("Hero_2201");
    rig = store.Instantiate("run/CameraRig", nullptr)->GetComponent<game::CameraController>();
    rig->followTarget = &runner->node();
    game::GameManager::gamePlayer = runner;
    runner->Init(true);
    rig->Init();
    engine.Step(1 / 60.0f);
    rig->OnStart(nullptr);
    for (int i = 0; i < 120; ++i) engine.Step(1 / 60.0f);
    game::GameManager::SetGameState(game::GameState::Play);
    runner->ReStart(false, false);
    // Two more seconds in play, 120 steps of 1/60 s, so that allocations made on first use fall
    // before the measurement.
    for (int i = 0; i < 120; ++i) engine.Step(1 / 60.0f);
  }
  // Runs before the members are destroyed, so the systems added by address still exist while the
  // engine shuts down.
  ~RunnerWorld() { engine.Shutdown(); }

  engine::Engine engine;
  engine::AssetStore store{engine::ContentRoot()};
  engine::AudioSystem audio{engine, engine::AudioBackendKind::Null};
  engine::PhysicsSystem physics{engine};
  engine::AnimatorSystem animators;
  engine::TweenSystem tweens;
  game::GamePlayer* runner = nullptr;
  game::CameraController* rig = nullptr;
};

void Setup() {
  // The library may call a benchmark function several times; the static makes the registration
  // happen once per process.
  static const bool once = [] {
    game::RegisterGameContent(engine::ComponentRegistry::Instance());
    engine::SetStderrLogLevel(engine::LogLevel::Warning);
    return true;
  }();
  (void)once;
}

void BM_RunnerFrame(benchmark::State& state) {
  Setup();
  RunnerWorld world;
  const bool moves = state.range(0) != 0;
  int frame = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    if (moves && ++frame % 60 == 0) {
      // Frame 60 gives 1, a jump; 120 gives 2, a roll; 180 gives 0, a lane change, to the right
      // from lane 0 or below and to the left otherwise. Then the cycle repeats.
      switch ((frame / 60) % 3) {
        case 0: world.runner->numberLane <= 0 ? world.runner->DoRight() : world.runner->DoLeft(); break;
        case 1: world.runner->DoJump(); break;
        default: world.runner->DoRoll(); break;
      }
    }
    world.engine.Step(1 / 60.0f);
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
  game::GameManager::ResetRunState();
}
BENCHMARK(BM_RunnerFrame)->ArgName("moves")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
