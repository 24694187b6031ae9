// Frame cost of a run with its HUD at 540 x 960 in the real window (software GL
// under Xvfb here; skipped when no display opens): the game boots with the real
// content, Submit on the main menu starts a run, and once it plays, each run
// frame is timed beside a bare clear and swap of the same window, frame by frame,
// so both see the same load on the machine. Target: the run frame within 4.5
// times the bare one (counters floor_ms, frame_ms, ratio, cpu_ratio). The second
// case switches the HUD's node off once the run plays: the same run frame without
// the HUD, so the difference is what the HUD costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include <epoxy/gl.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "game/framework/ui/UISystem.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/run/UIGamePlay.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The least a frame of this window costs: clear colour and depth, swap, wait for the GPU.
void BareFrame(engine::Window& window) {
  const glm::ivec2 size = window.drawableSize();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size.x, size.y);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  window.Present();
  glFinish();
}

template <class Done>
bool FramesUntil(engine::Runtime& runtime, Done done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    runtime.Frame(1.0f / 60.0f);
  }
  return done();
}

bool HudShows() {
  if (!game::UISystem::haveInstance()) return false;
  const game::UIGamePlay* hud = game::UISystem::Instance()->FindUI<game::UIGamePlay>();
  return hud && hud->IsShowing() && game::GameManager::gameState() == game::GameState::Play;
}

void BM_RunFrameWithHud(benchmark::State& state) {
  engine::RuntimeOptions options;
  options.headless = false;
  options.targetFrameRate = 0;
  game::RegisterGameContent(engine::ComponentRegistry::Instance());
  engine::Runtime runtime(options);
  engine::Window* window = runtime.window();
  if (!window) {
    state.SkipWithError("no display: the GL frame needs a window (run under Xvfb)");
    return;
  }
  window->SetVsync(false);
  if (!engine::LoadScene(runtime.engine(), runtime.store(), "Boot")) {
    state.SkipWithError("the Boot scene did not load");
    return;
  }
  const auto menuShows = [] {
    return game::UISystem::haveInstance() && game::UISystem::Instance()->CheckUIShow<game::UIMain>();
  };
  if (!FramesUntil(runtime, menuShows, 1200)) {
    state.SkipWithError("the main menu never showed");
    return;
  }
  runtime.input().PushKey(engine::KeyCode::Return, true);
  runtime.Frame(1.0f / 60.0f);
  runtime.input().PushKey(engine::KeyCode::Return, false);
  if (!FramesUntil(runtime, HudShows, 600)) {
    state.SkipWithError("Submit on the menu started no run with its HUD");
    return;
  }
  if (state.range(0) == 0) game::UISystem::Instance()->FindUI<game::UIGamePlay>()->node().SetActive(false);
  for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60.0f);  // glyphs and uploads of the HUD's first frames
  double floorSec = 0.0, frameSec = 0.0, floorCpuSec = 0.0, frameCpuSec = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    BareFrame(*window);
    const Clock::time_point mid = Clock::now();
    const double cpuMid = ProcessCpuSeconds();
    runtime.Frame(1.0f / 60.0f);
    runtime.render().Finish();
    const Clock::time_point end = Clock::now();
    const double cpuEnd = ProcessCpuSeconds();
    floorSec += Seconds(mid - start);
    frameSec += Seconds(end - mid);
    floorCpuSec += cpuMid - cpuStart;
    frameCpuSec += cpuEnd - cpuMid;
    state.SetIterationTime(Seconds(end - mid));
  }
  state.counters["playing"] = game::GameManager::gameState() == game::GameState::Play ? 1.0 : 0.0;
  if (state.iterations() > 0) {
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSec / n * 1e3;
    state.counters["frame_ms"] = frameSec / n * 1e3;
    state.counters["ratio"] = floorSec > 0.0 ? frameSec / floorSec : 0.0;
    state.counters["cpu_ratio"] = floorCpuSec > 0.0 ? frameCpuSec / floorCpuSec : 0.0;
  }
}
// Timed by hand: the reported time is the run frame alone, without the bare frame beside it.
// A crash ends the run after some seconds, so the measured frames are capped below that.
BENCHMARK(BM_RunFrameWithHud)->ArgName("hud")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

}  // namespace
