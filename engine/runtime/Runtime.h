// Everything an engine needs to run a game: the asset store over the content
// folder, and the input, physics, animation, tween, audio, UI and render
// systems, wired into the frame in the order Engine::Step gives. One call per
// frame (Frame) pumps the window, steps the engine and presents. Headless, the
// window, the sound device and the GPU are replaced by their null stand-ins.
#pragma once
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

  // One frame: window events, Engine::Step(dtSec), then the swap and the frame-rate cap.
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
  bool headless() const { return !window_; }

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
};

}  // namespace engine
