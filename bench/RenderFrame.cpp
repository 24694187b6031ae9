// Frame cost of the demo scene (about 300 visible objects, particles, a line and
// a title) at 540 x 960: with the GL backend in a real window (software GL under
// Xvfb here; skipped when no display opens), in ms per frame, and headless with
// the Null backend, in µs per frame. The GL target is under 16.7 ms.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "tests/e2e/DemoScene.h"

namespace {

void CountVisible(benchmark::State& state, const engine::RenderSystem& render) {
  state.counters["visible"] = static_cast<double>(render.frame().visibleCount);
  state.counters["batches"] = static_cast<double>(render.frame().batches.size());
}

void BM_RenderFrameGL(benchmark::State& state) {
  auto window = engine::Window::Open({.width = 540, .height = 960, .vsync = false, .targetFrameRate = 0});
  if (!window) {
    state.SkipWithError("no display: the GL frame needs a window (run under Xvfb)");
    return;
  }
  engine::Engine engine;
  auto render = engine::RenderSystem::Create(engine, engine::BackendKind::GL, window.get());
  demo::BuildDemoScene(engine, *render);
  for (int i = 0; i < 10; ++i) {  // uploads and glyphs happen in the first frames
    engine.Step(1.0f / 60.0f);
    window->Present();
  }
  for (auto _ : state) {
    window->PumpEvents();
    engine.Step(1.0f / 60.0f);
    render->Finish();
    window->Present();
  }
  CountVisible(state, *render);
}
BENCHMARK(BM_RenderFrameGL)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrameNull(benchmark::State& state) {
  engine::Engine engine;
  auto render = engine::RenderSystem::Create(engine, engine::BackendKind::Null);
  render->SetScreenSize({540, 960});
  demo::BuildDemoScene(engine, *render);
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  CountVisible(state, *render);
}
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace
