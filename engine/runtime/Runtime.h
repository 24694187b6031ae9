// Everything an engine needs to run a game: the asset store over the content
// folder, and the input, physics, animation, tween, audio, UI and render
// systems, wired into the frame in the order Engine::Step gives. One call per
// frame (Frame) pumps the window, steps the engine and presents. Headless, the
// window, the sound device and the GPU are replaced by their null stand-ins.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AnimatorSystem;
class AssetStore;
class AudioSystem;
class CanvasSystem;
class Engine;
class Input;
class InputSystem;
class PhysicsSystem;
class RenderSystem;
class SdlInputBackend;
class TweenSystem;
class Window;

struct RuntimeOptions {
  bool headless = true;
  int windowWidth = 540;
  int windowHeight = 960;
  int safeTopPx = 0;
  int safeBottomPx = 0;
  int targetFrameRate = 60;
  std::filesystem::path contentRoot;  // empty: ContentRoot()
  std::filesystem::path inputScript;  // empty: none
};

class Runtime {
 public:
  // Opens what the options ask for. A window that cannot open leaves window() empty
  // (one log line) and the runtime runs headless.
  explicit Runtime(const RuntimeOptions& options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // One frame: window events, Engine::Step, then the swap and the frame-rate cap. The
  // frame time is measured on the engine's wall clock in a window; headless it is a
  // fixed 1/60 s, so runs replay exactly.
  void Frame();
  // The same with a given frame time (tests and benchmarks).
  void Frame(float dtSec);
  // Whether the window was closed or the game asked to quit.
  bool quitRequested() const;

  Engine& engine() { return *engine_; }
  AssetStore& store() { return *store_; }
  Input& input() { return *input_; }
  Window* window() { return window_.get(); }
  RenderSystem& render() { return *render_; }
  CanvasSystem& canvas() { return *canvas_; }
  TweenSystem& tweens() { return *tweens_; }
  PhysicsSystem& physics() { return *physics_; }
  // Headless when the options asked for it or no window could be opened.
  bool headless() const { return !window_; }

  static constexpr float kHeadlessFrameSec = 1.0f / 60.0f;

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<AssetStore> store_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<SdlInputBackend> sdlInput_;
  std::unique_ptr<InputSystem> inputSystem_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<AnimatorSystem> animators_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<CanvasSystem> canvas_;
  std::unique_ptr<RenderSystem> render_;
  int64_t lastFrameMs_ = -1;  // wall clock at the last measured frame; -1 before the first
};

}  // namespace engine
