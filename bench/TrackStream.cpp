// The track streamer over the real content: one hand-over (the piece behind put back
// in the pool, the next drawn, restored, placed and started) against the 1 ms budget,
// and ten minutes of running at the top speed step, frame by frame (the whole headless
// frame with the track and its map objects live), with the slowest and mean frame and
// how many went over 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "game/run/GameConfig.h"
#include "game/run/GameManagerRun.h"
#include "game/track/TerrainManager.h"

namespace {

struct TrackWorld {
  engine::Runtime runtime{[] {
    game::RegisterGameContent(engine::ComponentRegistry::Instance());
    return engine::RuntimeOptions{};
  }()};
  game::TerrainManager* track = nullptr;

  TrackWorld() {
    engine::SetStderrLogLevel(engine::LogLevel::Warning);
    game::GameManager::gameConfig = game::GameConfig::Load("GameConfig");
    game::GameManager::InitPlayerData();
    engine::Node* node = runtime.store().Instantiate("track/TerrainManager", nullptr);
    track = node->GetComponent<game::TerrainManager>();
    bool loaded = false;
    track->PreloadAllTerrains([&] { loaded = true; }, nullptr);
    for (int i = 0; i < 600 && !loaded; ++i) runtime.Frame(1 / 60.0f);
    game::GameManager::SetGameState(game::GameState::Play);
    track->OnRestart();
  }
};

void BM_HandOver(benchmark::State& state) {
  TrackWorld world;
  for (int i = 0; i < 40; ++i) world.track->RandomNextTerrain();  // every piece instanced once
  for (auto _ : state) {
    world.track->RandomNextTerrain();
    state.PauseTiming();
    world.runtime.Frame(1 / 60.0f);  // the released piece is freed at the end of a frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HandOver)->Unit(benchmark::kMicrosecond);

void BM_TenMinutesAtTopSpeed(benchmark::State& state) {
  for (auto _ : state) {
    TrackWorld world;
    game::GameManager::ChangeRunSpeedIndex(8);  // the top speed step
    // The streamer's own step is timed apart: it runs here, just before the frame it belongs to.
    world.track->SetEnabled(false);
    double slowestMs = 0.0;
    double totalMs = 0.0;
    double slowestStepMs = 0.0;
    int over2Ms = 0;
    for (int frame = 0; frame < 60 * 60 * 10; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      world.track->Update();
      const auto stepped = std::chrono::steady_clock::now();
      world.runtime.Frame(1 / 60.0f);
      slowestStepMs = std::max(slowestStepMs, std::chrono::duration<double, std::milli>(stepped - start).count());
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      slowestMs = std::max(slowestMs, ms);
      totalMs += ms;
      if (ms > 2.0) ++over2Ms;
    }
    state.counters["slowest_frame_ms"] = slowestMs;
    state.counters["frames_over_2ms"] = over2Ms;
    state.counters["mean_frame_ms"] = totalMs / (60 * 60 * 10);
    state.counters["slowest_stream_step_ms"] = slowestStepMs;
    state.counters["run_speed"] = world.track->runSpeed();
  }
}
BENCHMARK(BM_TenMinutesAtTopSpeed)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
