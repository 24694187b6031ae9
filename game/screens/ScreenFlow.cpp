/*
 * Starts runs on behalf of the screens and keeps the panel stack, the game state and the track in
 * step while doing so. Each public start first asks whether a run is live, then hides panels, and
 * hands over to GameManager last. A map change adds a wait for the track, so its second half runs
 * in a callback that asks again.
 */
#include "game/screens/ScreenFlow.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ui/UIFullPanel.h"
#include "game/framework/ui/UISystem.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/main/UIMain.h"
#include "game/track/TerrainManager.h"

namespace game::ScreenFlow {

namespace {

// Hides the top full panel while `keep` says so; bounded by the stack's size, so a
// panel whose hide does not pop cannot hold the loop.
template <class Keep>
void HideFullPanelsWhile(Keep keep) {
  if (!UISystem::haveInstance()) return;
  UISystem* ui = UISystem::Instance();
  for (size_t left = ui->uiFullPanels.size(); left > 0 && !ui->uiFullPanels.empty(); --left) {
    UIFullPanel* top = ui->uiFullPanels.back().get();
    // An empty slot has no panel whose Hide could remove it, so it is popped by hand and the loop
    // goes on.
    if (!top) {
      ui->uiFullPanels.pop_back();
      continue;
    }
    if (!keep(*top)) return;
    top->Hide();
  }
}

// Failed is not live, which is what lets a new run start from the results. Revive is, because the
// lost run may still go on.
bool RunIsLive() {
  const GameState state = GameManager::gameState();
  return state == GameState::Play || state == GameState::Pause || state == GameState::Revive;
}

// Returns void so that callers can write "return LogRefused(...)" as their early exit. StartRun
// gives "[ScreenFlow] StartRun refused: a run is live".
void LogRefused(const char* what) {
  engine::LogWarning(engine::Format("[ScreenFlow] {0} refused: a run is live", what));
}

// Does not test for a live run itself; callers must have checked CanStartRun just before.
void StartNow() {
  CloseFullPanelsAboveMain();
  // At a run's end the runner, camera and track go back to the pre-run state first, as the home button does.
  if (GameManager::gameState() == GameState::Failed) GameManager::Init(false, false);
  GameManager::Start();
}

}  // namespace

void CloseFullPanelsAboveMain() {
  // Stays null when there is no UI system or no main menu, and then no panel compares equal to it.
  const UIPanel* main = UISystem::haveInstance() ? UISystem::Instance()->FindUI<UIMain>() : nullptr;
  HideFullPanelsWhile([main](UIFullPanel& top) { return &top != main; });
}

bool CanStartRun() { return !RunIsLive(); }

void StartRun() {
  if (!CanStartRun()) return LogRefused("StartRun");
  StartNow();
}

// A refusal at either check returns before the music changes, so the music already playing stays.
void ChangeMapAndPlay(MapType mapType, std::function<void()> beforeStart) {
  if (!CanStartRun()) return LogRefused("ChangeMapAndPlay");
  auto onReady = [mapType, beforeStart = std::move(beforeStart)] {
    // The state may have changed while the track was loading, so the answer from the first check
    // no longer counts.
    if (!CanStartRun()) return LogRefused("ChangeMapAndPlay");
    if (TerrainManager::haveInstance()) TerrainManager::Instance()->Init(false);
    if (beforeStart) beforeStart();
    StartNow();
    PlayMapBgm(mapType);
  };
  if (!TerrainManager::haveInstance()) {
    // Without a track there is nothing to load: the map type is stored directly and the callback
    // runs at once, skipping its own track step.
    GameManager::mapType = mapType;
    onReady();
    return;
  }
  TerrainManager::Instance()->ChangeTerrian(mapType, std::move(onReady));
}

void RestartRun() {
  if (!CanStartRun()) return LogRefused("RestartRun");
  // The test accepts every panel, so the main menu is hidden too if it is on the stack, unlike in
  // StartRun.
  HideFullPanelsWhile([](UIFullPanel&) { return true; });
  GameManager::Restart();
}

void PlayMapBgm(MapType mapType) {
  if (!AudioManager::haveInstance()) return;
  switch (mapType) {
    case MapType::Normal: AudioManager::Instance()->PlayBgm("BGM"); break;
    case MapType::Sewer: AudioManager::Instance()->PlayBgm("BGM_Sewer"); break;
    case MapType::Roof: AudioManager::Instance()->PlayBgm("BGM_Roof"); break;
  }
}

}  // namespace game::ScreenFlow
