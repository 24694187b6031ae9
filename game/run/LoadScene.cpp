#include "game/run/LoadScene.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/config/DatasLoader.h"
#include "game/localisation/LocalManager.h"
#include "game/localisation/UIStrings.h"
#include "game/player/GameSettings.h"
#include "game/run/RunFailure.h"
#include "game/run/RunHooks.h"

namespace game {
namespace {

// The scene load replaces the boot scene at the end of the frame. When the next frame
// still has the boot driver, or an empty scene in its place, the load failed and the
// loading screen would wait for ever.
engine::Task<> WatchSceneLoad(engine::Engine& engine, engine::Handle<LoadScene> driver, std::string key) {
  co_await engine::DelayMs{1};  // a later frame: the load runs at the end of this one
  if (!driver && !engine.activeScene().roots().empty()) co_return;
  ShowRunFailure("the game scene '" + key + "' could not be loaded");
}

}  // namespace

int LanguageIndexFor(engine::SystemLanguage systemLanguage) {
  switch (systemLanguage) {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified: return 0;
    case engine::SystemLanguage::ChineseTraditional: return 1;
    default: return 2;
  }
}

void LoadScene::OnStarted() {
  GameSettings::Load();
  GameSettings::settings.LanIndex = LanguageIndexFor(engine::GetSystemLanguage());
  LocalManager& local = LocalManager::Instance();
  local.OnUpdateEvents.Add([] { UIStrings::UpdateLocalStrings(); });
  local.Init(GameSettings::settings.LanIndex);
  RunHooks& hooks = RunHooks::Current();
  hooks.ShowLoading();
  DatasLoader::LoadAllData();
  hooks.SetLoadingProgress(1);
  engine().RequestSceneLoad(nextScene);
  WatchSceneLoad(engine(), engine::Handle<LoadScene>(this), nextScene).Detach();
  hooks.SetLoadingProgress(5);
}

void LoadScene::Update() {
  const engine::InputSystem* inputSystem = engine().Get<engine::InputSystem>();
  if (!inputSystem) return;
  const engine::Input& input = inputSystem->input();
  if (input.GetKeyDown(engine::KeyCode::Space) || input.GetKeyDown(engine::KeyCode::JoystickButton12) ||
      input.GetKeyDown(engine::KeyCode::Joystick1Button12))
    RunHooks::Current().ShowQuitDialog(nullptr);
}

}  // namespace game
