// Frame cost of the demo scene (content/scenes/Demo.json: about 200 visible
// objects, particles, a line and a title) at 540 x 960: with the GL backend in a
// real window (software GL under Xvfb here; skipped when no display opens), in ms
// per frame, and headless with the null backend, in µs per frame. The GL target
// is under 16.7 ms, and within 3 times the floor: a bare clear and swap of the
// same window, timed in the same run, frame by frame beside the demo frame so
// that both see the same load on the machine (counters floor_ms, frame_ms, ratio).
// The same in CPU time of the whole process (cpu_ratio), which the software
// rasteriser's threads spend and which other work on the machine hardly moves.
#include <benchmark/benchmark.h>

#include "bench/support/FrameVsFloor.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"

namespace {

void CountVisible(benchmark::State& state, const engine::RenderSystem& render) {
  state.counters["visible"] = static_cast<double>(render.frame().visibleCount);
  state.counters["batches"] = static_cast<double>(render.frame().batches.size());
}


void RunDemo(benchmark::State& state, bool headless) {
  engine::RuntimeOptions options;
  options.headless = headless;
  options.targetFrameRate = 0;
  game::RegisterGameContent(engine::ComponentRegistry::Instance());  // the demo scene names game components
  engine::Runtime runtime(options);
  engine::Window* window = runtime.window();
  if (!headless && !window) {
    state.SkipWithError("no display: the GL frame needs a window (run under Xvfb)");
    return;
  }
  if (window) window->SetVsync(false);
  if (!engine::LoadScene(runtime.engine(), runtime.store(), "Demo")) {
    state.SkipWithError("the Demo scene did not load");
    return;
  }
  for (int i = 0; i < 10; ++i) runtime.Frame(1.0f / 60.0f);  // uploads and glyphs happen in the first frames
  bench::FrameVsFloor timing;
  for (auto _ : state) {
    if (!window) {
      runtime.Frame(1.0f / 60.0f);
      continue;
    }
    timing.Time(*window, runtime, state);
  }
  CountVisible(state, runtime.render());
  if (window) timing.Report(state);
}

// Timed by hand: the reported time is the demo frame alone, without the bare frame beside it.
void BM_RenderFrameGL(benchmark::State& state) { RunDemo(state, false); }
BENCHMARK(BM_RenderFrameGL)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RenderFrameNull(benchmark::State& state) { RunDemo(state, true); }
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace
