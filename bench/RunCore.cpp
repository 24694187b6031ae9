// The run core's start-up and frame, headless, over the real content:
// - boot to the main menu: the boot scene, every table, the language, the game scene
//   and every track piece preloaded, up to the menu showing (target: under 300 ms);
// - one frame of a run at the top speed step with the track streaming and every system
//   on: runner, camera, track, map objects, HUD (target: under 0.2 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "game/GameContent.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/main/UIMain.h"
#include "tests/support/ConfigTableFixtures.h"

namespace {

namespace fs = std::filesystem;
namespace GameManager = game::GameManager;

// A fresh process as far as the game can tell: no tables, no strings, no record, no run.
void ForgetTheLastBoot() {
  using namespace game;
  test::UnloadConfigTables();
  LocalManager::DestroyInstance();
  GameManager::ResetRunState();
  GameManager::playerData.reset();
  RecordManager::NowRecord.reset();
}

class Game {
 public:
  Game() : folder_(fs::temp_directory_path() / ("lanerun-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine::SetDataFolder(folder_);
    engine::Prefs::ResetShared(folder_ / "prefs.json");
    engine::RuntimeOptions options;
    options.headless = true;
    runtime_ = std::make_unique<engine::Runtime>(options);
  }
  ~Game() {
    runtime_.reset();
    fs::remove_all(folder_);
  }

  // Boot scene to the main menu; false when the menu does not show within 30 s of frames.
  bool BootToMenu() {
    if (!engine::LoadScene(runtime_->engine(), runtime_->store(), "Boot")) return false;
    for (int i = 0; i < 1800; ++i) {
      runtime_->Frame(1.0f / 60.0f);
      if (game::UISystem::haveInstance() && game::UISystem::Instance()->CheckUIShow<game::UIMain>()) return true;
    }
    return false;
  }
  // A run at the top speed step, started again when it ends.
  bool EnsureRunAtTopSpeed() {
    if (GameManager::gameState() == game::GameState::Play) return true;
    if (GameManager::gameState() == game::GameState::Start) {
      GameManager::Start();
      for (int i = 0; i < 600 && GameManager::gameState() != game::GameState::Play; ++i) runtime_->Frame(1.0f / 60.0f);
    } else {
      GameManager::Restart();
    }
    GameManager::ChangeRunSpeedIndex(8);
    return GameManager::gameState() == game::GameState::Play;
  }
  void Frame() { runtime_->Frame(1.0f / 60.0f); }

 private:
  fs::path folder_;
  std::unique_ptr<engine::Runtime> runtime_;
};

void Setup() {
  static const bool registered = [] {
    game::RegisterGameContent(engine::ComponentRegistry::Instance());
    return true;
  }();
  (void)registered;
  engine::SetStderrLogLevel(engine::LogLevel::Error);
}

void BM_BootToMainMenu(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    state.PauseTiming();
    ForgetTheLastBoot();
    auto game = std::make_unique<Game>();
    state.ResumeTiming();
    if (!game->BootToMenu()) state.SkipWithError("the main menu never showed");
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  ForgetTheLastBoot();
}
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RunFrameAtTopSpeed(benchmark::State& state) {
  Setup();
  ForgetTheLastBoot();
  Game game;
  if (!game.BootToMenu() || !game.EnsureRunAtTopSpeed()) {
    state.SkipWithError("no run could be started");
    return;
  }
  for (int i = 0; i < 120; ++i) game.Frame();  // the stream and the pools warm up
  int restarts = 0;
  for (auto _ : state) {
    if (GameManager::gameState() != game::GameState::Play) {
      state.PauseTiming();
      game.EnsureRunAtTopSpeed();
      ++restarts;
      state.ResumeTiming();
    }
    game.Frame();
  }
  state.counters["restarts"] = restarts;
  ForgetTheLastBoot();
}
BENCHMARK(BM_RunFrameAtTopSpeed)->Unit(benchmark::kMicrosecond);

}  // namespace
