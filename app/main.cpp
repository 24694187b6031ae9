// lanerun: the game's entry point. Picks the window or the headless backends,
// loads the boot scene and runs the loop.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "game/framework/AppScreen.h"
#include "game/framework/DevMode.h"
#include "game/player/GameSettings.h"
#include "game/player/LeaderBoard.h"
#include "game/player/RecordManager.h"

namespace {

// Turns the command line into an Options value, applies the process-wide settings from it, then
// builds the runtime, loads one scene and runs frames until a limit, a signal or the runtime
// itself ends the loop. Content is registered before the scene is loaded. The signal handler only
// sets this flag, which the loop polls between frames, so a signalled stop still goes through the
// normal shutdown and the destructors.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

struct Options {
  bool headless = false;
  // The negative value exists only as this default, since --frames refuses negative numbers; the
  // main loop reads it as no limit.
  long long frames = -1;  // forever
  std::string dataDir;
  std::string contentDir;
  std::string scene = "Boot";
  std::string inputScript;
  unsigned long long seed = 0x5EED;
  int windowWidth = 540;
  int windowHeight = 960;
  int safeTop = 0;
  int safeBottom = 0;
  bool dev = false;
};

// "540x960" or "30,20": two whole numbers around a separator.
bool ParsePair(const char* text, char separator, int& a, int& b) {
  char* end = nullptr;
  const long first = std::strtol(text, &end, 10);
  if (end == text || *end != separator) return false;
  const char* second = end + 1;
  const long other = std::strtol(second, &end, 10);
  // Everything is checked before a or b is written, so a refused text leaves the caller's values
  // as they were. For 540x960 the first call stops at x with 540 and the second at the terminator
  // with 960; 540x960p is refused for its trailing p. A number too big for long comes back as the
  // type's limit, which the range test catches.
  if (end == second || *end != '\0' || first < 0 || other < 0 || first > 16384 || other > 16384) return false;
  a = static_cast<int>(first);
  b = static_cast<int>(other);
  return true;
}

void PrintUsage() {
  std::puts(
      "usage: lanerun [options]\n"
      "  --headless        run without a window or sound device\n"
      "  --window WxH      window size in pixels (default 540x960)\n"
      "  --safe-area T,B   simulate a safe area cutting T pixels at the top, B at the bottom\n"
      "  --input-script F  play timed input from file F\n"
      "  --dev             development aids: the frame-rate readout, the screenshot key (P)\n"

      "  --frames N        stop after N frames (default: run until closed or Ctrl-C)\n"
      "  --data-dir DIR    keep the player's files in DIR\n"
      "  --content DIR     read the game's content from DIR\n"
      "  --scene NAME      start with scene NAME instead of Boot\n"
      "  --seed S          seed the random source with S\n"
      "  --help            show this text");
}

// A later option overrides an earlier one of the same name. On false a message has already gone to
// stderr and options may be partly filled, so the caller must not go on with it.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Captures i by reference: taking the value also moves the loop past it, so it is not read as
    // an option in its turn.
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
      // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good
      // number look too big.
      errno = 0;
      const long long n = std::strtoll(v, &end, 10);
      // A number too big for the field is refused like a negative one, not clamped to a run without end.
      if (*v == '\0' || *end != '\0' || errno == ERANGE || n < 0) {
        std::fprintf(stderr, "lanerun: %s takes a whole number, not '%s'\n", name, v);
        return false;
      }
      // The field's own type decides the cast, so one lambda fills both the signed frames and the
      // unsigned seed.
      out = static_cast<std::remove_reference_t<decltype(out)>>(n);
      return true;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      if (!number("--frames", options.frames)) return false;
    } else if (arg == "--seed") {
      if (!number("--seed", options.seed)) return false;
    } else if (arg == "--data-dir" || arg == "--content" || arg == "--scene" || arg == "--input-script") {
      const char* v = value(arg.c_str());
      if (!v) return false;
      (arg == "--data-dir"   ? options.dataDir
       : arg == "--content"  ? options.contentDir
       : arg == "--scene"    ? options.scene
                             : options.inputScript) = v;
    } else if (arg == "--window" || arg == "--safe-area") {
      const char* v = value(arg.c_str());
      if (!v) return false;
      const bool window = arg == "--window";
      // The window minimum is tested after ParsePair has stored the numbers: 540x50 parses, then
      // is refused because 50 is below 64. A safe area has no such minimum, so 0,0 is accepted.
      if (!ParsePair(v, window ? 'x' : ',', window ? options.windowWidth : options.safeTop,
                     window ? options.windowHeight : options.safeBottom) ||
          (window && (options.windowWidth < 64 || options.windowHeight < 64))) {
        std::fprintf(stderr, "lanerun: %s takes %s, not '%s'\n", arg.c_str(), window ? "WxH" : "TOP,BOTTOM", v);
        return false;
      }

    } else if (arg == "--dev") {
      options.dev = true;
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
  // Exit status 2 means a bad command line, 1 a scene that did not load.
  if (!ParseOptions(argc, argv, options)) return 2;
  // Must come before the DataFolder call below, or prefs.json would not be placed in the chosen
  // folder.
  if (!options.dataDir.empty()) engine::SetDataFolder(options.dataDir);
  if (!options.contentDir.empty()) engine::SetContentRoot(options.contentDir);
  const std::filesystem::path prefsFile = engine::DataFolder() / "prefs.json";
  // Saves cut short by a kill leave their temporary files behind; nothing writes yet.
  for (const std::filesystem::path& file :
       {game::RecordManager::RecordFile(), game::GameSettings::FileName(), game::LeaderBoard::cacheFile(), prefsFile})
    engine::RemoveStaleTemporaryFiles(file);
  engine::Prefs::ResetShared(prefsFile);
  engine::Random::Shared().Seed(options.seed);
  if (options.dev) game::DevMode::enabled = true;
  // From here Ctrl-C no longer kills the process outright: a signal during loading only sets the
  // flag, and the loop then stops before its first frame.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  game::RegisterGameContent(engine::ComponentRegistry::Instance());

  {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.headless = options.headless;
    runtimeOptions.windowWidth = options.windowWidth;
    runtimeOptions.windowHeight = options.windowHeight;
    runtimeOptions.safeTopPx = options.safeTop;
    runtimeOptions.safeBottomPx = options.safeBottom;
    runtimeOptions.inputScript = options.inputScript;
    engine::Runtime runtime(runtimeOptions);
    // Declared after runtime and so destroyed before it, while the window and renderer it was
    // given still exist.
    game::AppScreen::Scope appScreen(runtime.window(), &runtime.render());
    engine::Engine& engine = runtime.engine();
    if (!engine::LoadScene(engine, runtime.store(), options.scene)) {
      engine::LogError("lanerun: cannot load the scene '" + options.scene + "'");
      return 1;
    }
    engine::LogInfo("lanerun: scene '" + options.scene + "' loaded" +
                    (runtime.headless() ? ", running headless at 60 frames per second" : ""));

    // Main loop
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
      if (interrupted || runtime.quitRequested()) break;
      runtime.Frame();
    }

    // Shutdown
    engine::LogInfo("lanerun: stopped after " + std::to_string(engine.time().frameCount) + " frames");
  }
  return 0;
}
