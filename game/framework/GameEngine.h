// The framework root: placed in the boot scene, kept across the scene switch,
// it makes sure one asset manager, one audio manager and one effect manager exist.
#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "game/framework/Singleton.h"

namespace game {

class AssetsManager;
class AudioManager;
class EffectManager;

class GameEngine : public SceneSingleton<GameEngine> {
 public:
  AssetsManager* assetsManager() const;
  AudioManager* audioManager() const;
  EffectManager* effectManager() const;

  // Cameras set in the boot scene; nothing in code sets them.
  engine::Handle<engine::Node> _mainCamera;
  engine::Handle<engine::Node> _uiCamera;
  static engine::Node* MainCamera();
  static engine::Node* UiCamera();

  void OnStarted() override;

 protected:
  void OnCreate() override;

 private:
  engine::Handle<AssetsManager> _assetsManager;
  engine::Handle<AudioManager> _audioManager;
  engine::Handle<EffectManager> _effectManager;
};

// Runs an action after a delay of game time on a routine of `component`; the
// action is lost when the component's node is deactivated or destroyed first.
struct DelayExtend {
  static void DelayDoAction(engine::Component& component, float delaySec, std::function<void()> action);
};

}  // namespace game
