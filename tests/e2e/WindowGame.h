// The real game booted in a window for a screens test: its own data folder with a given
// record, the boot scene loaded, and frames, waits and screenshots. The folder and the run
// state are put back when it goes.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Paths.h"
#include "engine/platform/Window.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "game/framework/AppScreen.h"
#include "game/run/GameManagerRun.h"
#include "tests/e2e/Screenshot.h"

namespace e2e {

class WindowGame {
 public:
  // `name` tells this test's folder and screenshots apart ("<name>_<W>x<H>_<shot>.png").
  WindowGame(const std::string& name, int width, int height, const std::string& record)
      : name_(name + "_" + std::to_string(width) + "x" + std::to_string(height)),
        data_(std::filesystem::temp_directory_path() / (name_ + "-e2e-" + std::to_string(::getpid()))),
        previous_(engine::DataFolder()) {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    engine::SetDataFolder(data_);
    std::ofstream(data_ / "record.data") << record;
    engine::RuntimeOptions options;
    options.headless = false;
    options.targetFrameRate = 0;
    options.windowWidth = width;
    options.windowHeight = height;
    game::RegisterGameContent(engine::ComponentRegistry::Instance());
    game::GameManager::ResetRunState();
    runtime_ = std::make_unique<engine::Runtime>(options);
    if (!runtime_->window()) return;
    screen_ = std::make_unique<game::AppScreen::Scope>(runtime_->window(), &runtime_->render());
    booted_ = engine::LoadScene(runtime_->engine(), runtime_->store(), "Boot");
  }
  ~WindowGame() {
    screen_.reset();
    runtime_.reset();
    game::GameManager::ResetRunState();
    engine::SetDataFolder(previous_);
    std::filesystem::remove_all(data_);
  }
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  engine::Runtime& runtime() { return *runtime_; }
  engine::Window* window() { return runtime_->window(); }  // nullptr without a display
  bool booted() const { return booted_; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Frame(1.0f / 60.0f);
  }
  // Steps until `done` holds, at most `maxFrames` frames; whether it holds.
  template <class Done>
  bool Until(Done done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) runtime_->Frame(1.0f / 60.0f);
    return done();
  }
  // The next frame as the window shows it, kept in the e2e output folder.
  Picture Shot(const std::string& shot) {
    const std::filesystem::path file = std::filesystem::path(LANERUN_E2E_OUTPUT_DIR) / (name_ + "_" + shot + ".png");
    std::filesystem::remove(file);
    window()->RequestScreenshot(file);
    Frames(1);
    return ReadPng(file);
  }

 private:
  std::string name_;
  std::filesystem::path data_;
  std::filesystem::path previous_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::AppScreen::Scope> screen_;
  bool booted_ = false;
};

}  // namespace e2e
