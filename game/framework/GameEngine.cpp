/*
 * Gathers the managers under one persistent node and offers them, the two cameras and a delayed
 * call to other code. OnCreate marks the node to outlive scene loads; OnStarted then fills the
 * handles the manager accessors read, so these have nothing to give until it has run.
 */
#include "game/framework/GameEngine.h"

#include "engine/core/Routine.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/effects/EffectManager.h"

namespace game {
namespace {

template <class T>
engine::Handle<T> FindOrCreate(engine::Node& root) {
  // A manager placed in a scene by hand is used where it stands.
  if (T::haveInstance()) return engine::Handle<T>(T::Instance());
  return engine::Handle<T>(T::Init(&root));
}

// Both parameters are taken by value so that the coroutine's frame owns them; a reference could
// dangle by the time the wait ends.
engine::Routine IE_DelayDoAction(float delaySec, std::function<void()> action) {
  co_await engine::WaitSeconds{delaySec};
  if (action) action();
}

}  // namespace

AssetsManager* GameEngine::assetsManager() const { return _assetsManager.get(); }
AudioManager* GameEngine::audioManager() const { return _audioManager.get(); }
EffectManager* GameEngine::effectManager() const { return _effectManager.get(); }

void GameEngine::OnCreate() {
  SceneSingleton<GameEngine>::OnCreate();
  node().DontDestroyOnLoad();
}

void GameEngine::OnStarted() {
  _assetsManager = FindOrCreate<AssetsManager>(node());
  _audioManager = FindOrCreate<AudioManager>(node());
  _effectManager = FindOrCreate<EffectManager>(node());
}

engine::Node* GameEngine::MainCamera() {
  // Checked first, so asking for a camera before the root exists yields null.
  GameEngine* root = haveInstance() ? Instance() : nullptr;
  return root ? root->_mainCamera.get() : nullptr;
}

engine::Node* GameEngine::UiCamera() {
  GameEngine* root = haveInstance() ? Instance() : nullptr;
  return root ? root->_uiCamera.get() : nullptr;
}

void DelayExtend::DelayDoAction(engine::Component& component, float delaySec, std::function<void()> action) {
  component.StartRoutine(IE_DelayDoAction(delaySec, std::move(action)));
}

}  // namespace game
