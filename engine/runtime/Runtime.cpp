/*
 * Builds the engine and its systems, drives them one frame at a time and takes them down again.
 * The constructor decides once whether there is a window, and that choice selects the real or null
 * backends and how frame time is found. Frame pumps events, steps the engine and presents. Systems
 * hold pointers to one another, so the order of creation, of adding to the engine and of
 * destruction all matter.
 */
#include "engine/runtime/Runtime.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/motion/Animator.h"
#include "engine/motion/TweenSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/EngineContent.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

Runtime::Runtime(const RuntimeOptions& options) {
  RegisterEngineContent(ComponentRegistry::Instance());
  engine_ = std::make_unique<Engine>();
  store_ = std::make_unique<AssetStore>(options.contentRoot.empty() ? ContentRoot() : options.contentRoot);
  UseSceneLoader(*engine_, *store_);

  if (!options.headless) {
    WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.targetFrameRate = options.targetFrameRate;
    window_ = Window::Open(windowOptions);
    if (window_) {
      window_->SetSimulatedSafeArea(options.safeTopPx, options.safeBottomPx);
      // The listeners capture this, so the runtime must stay at one address; its deleted copy
      // operations also rule out moving.
      window_->SetPauseListener([this](bool paused) { engine_->NotifyAppPause(paused); });
    } else {
      LogError("PLATFORM: no window could be opened; running headless");
    }
  }

  input_ = std::make_unique<Input>();
  if (window_) {
    // The backend is built on a reference to input_, so input_ has to exist first and be destroyed
    // later.
    sdlInput_ = std::make_unique<SdlInputBackend>(*input_);
    window_->SetEventListener([this](const SDL_Event& e) { sdlInput_->HandleEvent(e); });
  }
  if (!options.inputScript.empty()) input_->LoadScript(options.inputScript);
  inputSystem_ = std::make_unique<InputSystem>(*input_, engine_->time());
  physics_ = std::make_unique<PhysicsSystem>(*engine_);
  animators_ = std::make_unique<AnimatorSystem>();
  tweens_ = std::make_unique<TweenSystem>();
  // Tests window_ instead of options.headless, so a window that failed to open also selects the
  // null backend here and for rendering below.
  audio_ = std::make_unique<AudioSystem>(*engine_, window_ ? AudioBackendKind::Device : AudioBackendKind::Null);
  canvas_ = std::make_unique<CanvasSystem>();
  canvas_->SetInput(input_.get());

  // The frame's phases run systems in the order they are added: the UI fills the
  // screen batch before the render system draws it, so the render system (which
  // adds itself when created) comes after the canvas system.
  engine_->AddSystem(inputSystem_.get());
  engine_->AddSystem(canvas_.get());
  engine_->AddSystem(physics_.get());
  engine_->AddSystem(store_.get());
  engine_->AddSystem(animators_.get());
  engine_->AddSystem(tweens_.get());
  render_ = RenderSystem::Create(*engine_, window_ ? BackendKind::GL : BackendKind::Null, window_.get());
  engine_->AddSystem(render_.get());
  engine_->AddSystem(audio_.get());
  canvas_->SetRenderSystem(render_.get());
  if (!window_) canvas_->SetScreenSize({options.windowWidth, options.windowHeight});
}

Runtime::~Runtime() {
  // Objects go before the systems they use, and the systems before the engine.
  engine_->Shutdown();
  // The canvas system goes first because it points at both the render system and the input.
  // Rendering in turn was given the window, and the SDL backend refers to input_, so each is
  // destroyed before what it uses.
  canvas_.reset();
  render_.reset();
  audio_.reset();
  tweens_.reset();
  animators_.reset();
  physics_.reset();
  inputSystem_.reset();
  sdlInput_.reset();
  input_.reset();
  window_.reset();
  store_.reset();
  engine_.reset();
}

// The first windowed frame has no earlier time to subtract and takes the fixed 1/60 s. After that,
// clock readings of 1000 and 1016 ms give 0.016 s. Headless, the clock is not read at all.
void Runtime::Frame() {
  float dtSec = kHeadlessFrameSec;
  if (!headless()) {
    const int64_t now = engine_->clock().NowMs();
    if (lastFrameMs_ >= 0) dtSec = static_cast<float>(now - lastFrameMs_) / 1000.0f;
    lastFrameMs_ = now;
  }
  Frame(dtSec);
}

void Runtime::Frame(float dtSec) {
  // Events are pumped before the step, so that input arriving now is there for the systems in this
  // frame and not the next.
  if (window_) window_->PumpEvents();
  engine_->Step(dtSec);
  if (window_) window_->Present();
}

bool Runtime::quitRequested() const { return engine_->quitRequested() || (window_ && window_->quitRequested()); }

}  // namespace engine
