// What the run core asks of the track streamer and the screens, which sit above it:
// the track's run control and flight coin runs, the loading screen, the menu, the HUD
// with its timer bars and countdown, the pause, quit and system dialogs and the run-end
// screens. The game's top level installs the real ones; the null default does nothing
// (a countdown calls back at once, no timer bar is handed out), so the run never asks
// whether a screen or the track exists.
#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Task.h"
#include "game/player/PlayerTypes.h"
#include "game/run/RunTypes.h"

namespace engine {
class Component;
class Node;
}

namespace game {

class RunHooks {
 public:
  virtual ~RunHooks() = default;

  // The installed hooks, or the null ones.
  static RunHooks& Current();
  // Installs hooks (nullptr restores the null ones); returns the previous hooks.
  static RunHooks* Set(RunHooks* hooks);

  // Track streamer (TerrainManager).
  virtual bool HasTrack() { return false; }
  virtual void TrackInit(bool guide) {}
  virtual void TrackRestart() {}
  virtual void TrackRevive(const glm::vec3& playerPos) {}
  virtual void TrackDoBack(std::function<void()> callback) {}
  virtual void SetTrackRunning(bool running) {}
  // The run's start after the camera intro: the track runs and is not rewinding.
  virtual void TrackStart() {}
  virtual void PreloadAllTerrains(std::function<void()> onFinish, std::function<void(float)> onProgress) {
    if (onFinish) onFinish();
  }
  virtual void TryChangeTerrainConfig(int level) {}
  virtual void MakeJetpackCoins(float keepTime, bool fromRocket) {}
  virtual void RemoveJetpackCoins() {}
  virtual void MakePogostickCoins() {}
  // A pickup touched by the magnet's volume flies to the player: a coin always, any other
  // pickup with `anyItem`. Nothing for an object that is no pickup.
  virtual void AttractToMagnet(engine::Node& other, bool anyItem) {}

  // Loading screen, menu, top bar.
  virtual void ShowLoading() {}
  virtual void SetLoadingProgress(int value) {}
  virtual void RemoveLoading() {}
  virtual void ShowMain() {}
  virtual void HideMain() {}
  virtual void HideTopBar() {}

  // Run HUD (UIGamePlay).
  virtual void ShowGamePlay() {}
  virtual void HideGamePlay() {}
  virtual void ShowOnRevive() {}
  virtual void HideReviveDialog() {}
  virtual void RemoveBoardBuff() {}
  virtual void ControlSpeedPs(bool on) {}
  // The 3-2-1 countdown; `onEnd` runs when it ends (not when it is stopped).
  virtual void ShowCountDown(std::function<void()> onEnd) {
    if (onEnd) onEnd();
  }
  virtual void HideCountDown() {}
  // A timer bar for `buffType` (the running one of that type, else a free one), or
  // nullptr when the HUD has none to give. `onFinish` runs once when the bar ends.
  virtual engine::Component* AddBuffTimer(BuffType buffType, float seconds, std::function<void(BuffType)> onFinish) {
    return nullptr;
  }
  // The showing bar of that type, or nullptr.
  virtual engine::Component* GetBuffTimer(BuffType buffType) { return nullptr; }
  // Seconds left on a bar (0 for none); a bar's count label; a board bar's cooldown.
  virtual float BuffTimeLeft(engine::Component* bar) { return 0.0f; }
  virtual void SetBuffCount(engine::Component* bar, int count) {}
  virtual void SetBuffCdTime(engine::Component* bar, float cdTime) {}
  // Hides one bar (its end callback runs) or every bar.
  virtual void HideBuffTimer(engine::Component* bar) {}
  virtual void ClearBuffTimers() {}

  // Dialogs. Each callback gets the answer (true = yes).
  virtual void ShowPauseDialog(std::function<void(bool)> callback) {}
  virtual bool PauseDialogShows() { return false; }
  virtual void ShowQuitDialog(std::function<void(bool)> callback) {}
  virtual bool QuitDialogShows() { return false; }
  // The system dialog with a message that stays until the player closes it.
  virtual void ShowError(const std::string& message) {}

  // The revive offer of a lost run: `onUseKey` runs on each use-key answer (the offer
  // stays until a revive hides it), `onEnd` when the offer ends without one. Without
  // screens there is no offer: it ends at once.
  virtual void ShowReviveDialog(std::function<void()> onUseKey, std::function<void()> onEnd) {
    if (onEnd) onEnd();
  }

  // Run end.
  virtual void ShowSceneChange(float seconds) {}
  // Loads the selected hero into the results preview; false when it could not.
  virtual engine::Task<bool> LoadActor(std::string prefab) { co_return false; }
  virtual void ShowSettlement(bool showPreview) {}
  virtual void ShowHighScore(MapType mapType) {}
};

}  // namespace game
