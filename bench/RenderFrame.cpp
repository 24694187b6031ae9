// Frame cost of the demo scene (content/scenes/Demo.json: about 300 visible
// objects, particles, a line and a title) at 540 x 960: with the GL backend in a
// real window (software GL under Xvfb here; skipped when no display opens), in ms
// per frame, and headless with the null backend, in µs per frame. The GL target
// is under 16.7 ms.
#include <benchmark/benchmark.h>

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
  if (!headless && !runtime.window()) {
    state.SkipWithError("no display: the GL frame needs a window (run under Xvfb)");
    return;
  }
  if (runtime.window()) runtime.window()->SetVsync(false);
  if (!engine::LoadScene(runtime.engine(), runtime.store(), "Demo")) {
    state.SkipWithError("the Demo scene did not load");
    return;
  }
  for (int i = 0; i < 10; ++i) runtime.Frame(1.0f / 60.0f);  // uploads and glyphs happen in the first frames
  for (auto _ : state) {
    runtime.Frame(1.0f / 60.0f);
    if (!headless) runtime.render().Finish();
  }
  CountVisible(state, runtime.render());
}

void BM_RenderFrameGL(benchmark::State& state) { RunDemo(state, false); }
BENCHMARK(BM_RenderFrameGL)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrameNull(benchmark::State& state) { RunDemo(state, true); }
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace
