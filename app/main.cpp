// lanerun: the game's entry point. Picks the window or the headless backends,
// loads the boot scene and runs the loop.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

struct Options {
  bool headless = false;
  long long frames = -1;  // forever
  std::string dataDir;
  std::string contentDir;
  std::string scene = "Boot";
  unsigned long long seed = 0x5EED;
};

void PrintUsage() {
  std::puts(
      "usage: lanerun [options]\n"
      "  --headless        run without a window or sound device\n"
      "  --frames N        stop after N frames (default: run until closed or Ctrl-C)\n"
      "  --data-dir DIR    keep the player's files in DIR\n"
      "  --content DIR     read the game's content from DIR\n"
      "  --scene NAME      start with scene NAME instead of Boot\n"
      "  --seed S          seed the random source with S\n"
      "  --help            show this text");
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "lanerun: %s needs a value\n", name);
        return nullptr;
      }
      return argv[++i];
    };
    auto number = [&](const char* name, auto& out) {
      const char* v = value(name);
      if (!v) return false;
      char* end = nullptr;
      const long long n = std::strtoll(v, &end, 10);
      if (*v == '\0' || *end != '\0' || n < 0) {
        std::fprintf(stderr, "lanerun: %s takes a whole number, not '%s'\n", name, v);
        return false;
      }
      out = static_cast<std::remove_reference_t<decltype(out)>>(n);
      return true;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      if (!number("--frames", options.frames)) return false;
    } else if (arg == "--seed") {
      if (!number("--seed", options.seed)) return false;
    } else if (arg == "--data-dir" || arg == "--content" || arg == "--scene") {
      const char* v = value(arg.c_str());
      if (!v) return false;
      (arg == "--data-dir" ? options.dataDir : arg == "--content" ? options.contentDir : options.scene) = v;
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage();
      std::exit(0);
    } else {
      std::fprintf(stderr, "lanerun: unknown option '%s'\n", arg.c_str());
      PrintUsage();
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Initialization
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  if (!options.dataDir.empty()) engine::SetDataFolder(options.dataDir);
  if (!options.contentDir.empty()) engine::SetContentRoot(options.contentDir);
  engine::Prefs::ResetShared(engine::DataFolder() / "prefs.json");
  engine::Random::Shared().Seed(options.seed);
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);

  if (!options.headless) engine::LogWarning("lanerun: this build has no window yet; running headless");

  {
    engine::Engine engine;
    engine::AssetStore store(engine::ContentRoot());
    engine::AssetStore::SetShared(&store);
    engine.AddSystem(&store);
    engine::UseSceneLoader(engine, store);
    if (!engine::LoadScene(engine, store, options.scene)) {
      engine::LogError("lanerun: cannot load the scene '" + options.scene + "'");
      return 1;
    }
    engine::LogInfo("lanerun: scene '" + options.scene + "' loaded, running headless at 60 frames per second");

    // Main loop
    constexpr float kFixedFrameSec = 1.0f / 60.0f;
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
      if (interrupted || engine.quitRequested()) break;
      engine.Step(kFixedFrameSec);
    }

    // Shutdown
    engine::LogInfo("lanerun: stopped after " + std::to_string(engine.time().frameCount) + " frames");
    engine::AssetStore::SetShared(nullptr);
  }
  return 0;
}
