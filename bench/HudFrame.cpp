// Frame cost of a run with its HUD at 540 x 960 in the real window (software GL
// under Xvfb here; skipped when no display opens): the game boots with the real
// content, Submit on the main menu starts a run, and once it plays, each run
// frame is timed beside a bare clear and swap of the same window, frame by frame,
// so both see the same load on the machine. Target: the run frame within 4.5
// times the bare one (counters floor_ms, frame_ms, ratio, cpu_ratio). The second
// case switches the HUD's node off once the run plays: the same run frame without
// the HUD, so the difference is what the HUD costs. Counters draws, instances,
// triangles and vertices tell what the last frame sent; with LANERUN_BENCH_SHOTS set
// to a folder, the main menu's frame is saved there as menu.png and the frame after
// the timed ones as run_hud<0|1>.png.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/FrameVsFloor.h"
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
  const char* shots = std::getenv("LANERUN_BENCH_SHOTS");
  if (shots) {
    window->RequestScreenshot(std::filesystem::path(shots) / "menu.png");
    runtime.Frame(1.0f / 60.0f);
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
  bench::FrameVsFloor timing;
  for (auto _ : state) {
    timing.Time(*window, runtime, state);
  }
  state.counters["playing"] = game::GameManager::gameState() == game::GameState::Play ? 1.0 : 0.0;
  timing.Report(state);
  bench::ReportDrawn(state, runtime.render().frame());
  // The picture after the timed frames, to compare what a change to the renderer shows.
  if (shots) {
    window->RequestScreenshot(std::filesystem::path(shots) / ("run_hud" + std::to_string(state.range(0)) + ".png"));
    runtime.Frame(1.0f / 60.0f);
  }
}
// Timed by hand: the reported time is the run frame alone, without the bare frame beside it.
// A crash ends the run after some seconds, so the measured frames are capped below that.
BENCHMARK(BM_RunFrameWithHud)->ArgName("hud")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

}  // namespace
