/*
 * Drives the game scene from loading to play. OnStarted loads the tuning, hands the runner to
 * GameManager and starts the track preload, whose end calls LoadFinish to build the hero and open
 * the main menu. From then on Update samples the pointer, TouchCheck turns the samples into at
 * most one command per frame and ApplyTouch passes it to the runner. The button handlers reach the
 * same moves by another way and repeat the checks for play state and tutorial locks. Pausing and
 * quitting go through GameManager's pause owners.
 */
#include "game/run/GameMain.h"

#include <cmath>

#include <glm/gtx/vector_angle.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "game/device/SimulatorUI.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/effects/EffectController.h"
#include "game/player/GameSettings.h"
#include "game/run/CameraController.h"
#include "game/run/GameManagerRun.h"
#include "game/run/GamePlayer.h"
#include "game/run/HeroController.h"
#include "game/run/RunFailure.h"
#include "game/run/RunHooks.h"

namespace game {
namespace {

// Longest gap between two taps of a pair. Taps 0.3 s apart count as a double tap; at 0.5 s or more
// the second tap starts a new pair.
constexpr float kDoubleTapSec = 0.5f;

void SetProgress(int value) { RunHooks::Current().SetLoadingProgress(value); }

bool InPlay() { return GameManager::gameState() == GameState::Play; }

bool QuitDialogShows() { return RunHooks::Current().QuitDialogShows(); }

}  // namespace

// With a half-width of 40, a drag 30 degrees above the right axis is Right. At 60 degrees up,
// angleH is 60 and misses both side cones, while angleV is 30, within 90 - 40 = 50, so it is Jump.
// At 60 degrees down, angleV is 150, past 130, so it is Roll.
TouchCommand ClassifySwipe(glm::vec2 d, float angleLeftRight, bool lockLeft, bool lockRight) {
  const float length = glm::length(d);
  // A drag of almost no length would divide by zero. The zero vector gives 90 degrees for both
  // angles, which at the default half-width lies in no cone and ends as None.
  const glm::vec2 direction = length > 0.00001f ? d / length : glm::vec2(0.0f);
  // The angle is unsigned, 0 to 180, so this one tells right from left but not up from down;
  // angleV settles that.
  const float angleH = glm::degrees(glm::angle(direction, glm::vec2(1.0f, 0.0f)));
  const float angleV = glm::degrees(glm::angle(direction, glm::vec2(0.0f, 1.0f)));
  if (angleH <= angleLeftRight) return lockRight ? TouchCommand::None : TouchCommand::Right;
  if (angleH >= 180.0f - angleLeftRight) return lockLeft ? TouchCommand::None : TouchCommand::Left;
  if (angleV <= 90.0f - angleLeftRight) return TouchCommand::Jump;
  if (angleV >= 90.0f + angleLeftRight) return TouchCommand::Roll;
  engine::LogInfo("None");
  return TouchCommand::None;
}

bool GameMain::IsPointerOverUIObject() const {
  const engine::CanvasSystem* canvases = engine().Get<engine::CanvasSystem>();
  return canvases && canvases->IsPointerOverUI();
}

// A press arms the check through checkOperateEnabled, and a swipe or a completed double tap
// disarms it until the next press. That gives one command per press, however far the finger
// travels on. Frames over the UI return before the timer moves, so they do not count towards the
// double tap gap.
TouchCommand GameMain::TouchCheck(float dtSec, const PointerSample& pointer, bool onBoard, bool lockDoubleClick) {
  const glm::vec3 position(pointer.position, 0.0f);
  if (pointer.overUI) {
    // A press that starts on a HUD button is measured from where it started, not from an
    // older press's origin, when it is dragged off the button.
    if (pointer.down) beginPos = lastPos = position;
    return TouchCommand::None;
  }
  if (checkOperateEnabled) clickDeltaTime += dtSec;
  if (pointer.down) {
    lastPos = beginPos = position;
    if (!checkOperateEnabled) {
      checkOperateEnabled = true;
      clickDeltaTime = 0.0f;
    }
    // On a board a press is not counted as a tap, but it has already armed the check, so swipes
    // still work.
    if (onBoard) return TouchCommand::None;
    if (clickDeltaTime >= kDoubleTapSec) {
      clickDeltaTime = 0.0f;
      clickCount = 1;
      return TouchCommand::None;
    }
    if (++clickCount != 2) return TouchCommand::None;
    // Disarmed even when the double tap is locked, so the rest of the second press cannot turn
    // into a swipe.
    checkOperateEnabled = false;
    return lockDoubleClick ? TouchCommand::None : TouchCommand::Board;
  }
  if (!pointer.held || !checkOperateEnabled) return TouchCommand::None;
  TouchCommand command = TouchCommand::None;
  const glm::vec2 d = glm::vec2(position - beginPos);
  // The distance is measured from where the press began, not from the last frame, so a slow drag
  // adds up until it passes slideDistance.
  if (glm::length(d) > slideDistance) {
    command = ClassifySwipe(d, inputAngleLeftRight, GameManager::GuideOpLimitLeft, GameManager::GuideOpLimitRight);
    beginPos = position;
    checkOperateEnabled = false;
    // A swipe breaks a tap pair: the press that began it must not count as the first tap of a
    // double tap.
    clickCount = 0;
  }
  lastPos = position;
  return command;
}

void GameMain::ApplyTouch(TouchCommand command) {
  GamePlayer* runner = GameManager::gamePlayer.get();
  if (!runner) return;
  switch (command) {
    case TouchCommand::Right: runner->DoRight(); break;
    case TouchCommand::Left: runner->DoLeft(); break;
    case TouchCommand::Jump: runner->DoJump(); break;
    case TouchCommand::Roll: runner->DoRoll(); break;
    case TouchCommand::Board: GameManager::AddBuff(BuffType::Skateboard, false); break;
    case TouchCommand::None: break;
  }
}

// Each missing requirement shows a failure and returns before the preload starts, so LoadFinish
// can rely on the tuning and the runner having been found.
void GameMain::OnStarted() {
  RunHooks& hooks = RunHooks::Current();
  hooks.ShowLoading();
  if (AssetsManager::haveInstance()) AssetsManager::Instance()->AudioPath = "";
  if (AudioManager* audio = AudioManager::haveInstance() ? AudioManager::Instance() : nullptr) {
    audio->SetBgmEnabled(GameSettings::settings.BGMEnabled);
    audio->SetAudioEnabled(GameSettings::settings.AudioEnabled);
  }
  GameManager::gameConfig = GameConfig::Load(gameConfig.key.empty() ? "GameConfig" : gameConfig.key);
  if (!GameManager::gameConfig) {
    ShowRunFailure("the run tuning '" + gameConfig.key + "' could not be loaded");
    return;
  }
  GameManager::gamePlayer = player;
  // The pause-aware effect timers stop while the run is paused.
  EffectController::isGamePaused = [] { return GameManager::gameState() == GameState::Pause; };
  SetProgress(7);
  GamePlayer* runner = player.get();
  if (!runner) {
    ShowRunFailure("the game scene has no runner");
    return;
  }
  engine::AssetStore& store = engine::Assets(&engine());
  engine::Node& runnerNode = runner->node();
  runner->objMagnet = store.Instantiate(magnetAsset.key, &runnerNode);
  runner->objPogostick = store.Instantiate(pogostickAsset.key, &runnerNode);
  runner->objJetpack = store.Instantiate(jetpackAsset.key, &runnerNode);
  // The rig follows the scene's runner.
  if (CameraController::haveInstance())
    if (CameraController* rig = CameraController::Instance(); !rig->followTarget) rig->followTarget = &runnerNode;
  SetProgress(9);
  // A test scene already holds its hero under the runner; otherwise LoadFinish creates one from
  // the selected skin.
  if (IsTestScene) runner->SetHero(runner->node().GetComponentInChildren<HeroController>());
  SetProgress(10);
  if (!IsTestScene && !hooks.HasTrack()) {
    ShowRunFailure("the game scene has no track streamer");
    return;
  }
  // The preload calls back later, when this component may be gone. The handle then gives null and
  // the start-up ends there.
  engine::Handle<GameMain> self(this);
  hooks.PreloadAllTerrains(
      [self] {
        if (GameMain* main = self.get()) main->LoadFinish().Detach();
      },
      [](float p) { SetProgress(static_cast<int>(90.0f * p) + 10); });
}

// The steps build on each other: the player record comes first because the skin, the board and the
// level are read from it, and the menu comes last. A step that returns false ends the sequence.
engine::Task<> GameMain::LoadFinish() {
  constexpr const char* kSequence = "GameMain start-up";
  // Copied before the wait below, so nothing after it reads a member of this component.
  const bool isTestScene = IsTestScene;
  if (!RunStep(kSequence, "progress", [] { SetProgress(100); })) co_return;
  if (!RunStep(kSequence, "player record", [] { GameManager::InitPlayerData(); })) co_return;
  co_await engine::NextFixedStep{};
  // Fetched after the wait rather than before it, as the runner may have gone in between.
  GamePlayer* runner = GameManager::gamePlayer.get();
  if (!runner) co_return;
  if (!isTestScene && !RunStep(kSequence, "hero model", [runner] { runner->ChangeSkin(GameManager::GetSkinPrefabName()); }))
    co_return;
  if (!RunStep(kSequence, "board model", [runner] { runner->ChangeBoard(GameManager::GetBoardPrefabName()); })) co_return;
  if (!RunStep(kSequence, "track configuration",
               [] { RunHooks::Current().TryChangeTerrainConfig(GameManager::playerData->expData.CurrentLv); }))
    co_return;
  if (!RunStep(kSequence, "run state", [isTestScene] { GameManager::Init(true, isTestScene); })) co_return;
  RunStep(kSequence, "main menu", [] {
    RunHooks::Current().ShowMain();
    RunHooks::Current().RemoveLoading();
  });
}

// Returns outside Play, so both input and the run clock stand still in a pause, in the menu and
// after a failure.
void GameMain::Update() {
  if (!InPlay()) return;
  const float dt = time().deltaTimeSec;
  if (const engine::InputSystem* inputSystem = engine().Get<engine::InputSystem>()) {
    const engine::Input& input = inputSystem->input();
    PointerSample pointer;
    // A touch takes precedence over the mouse, and the first touch alone is read.
    if (input.touchCount() > 0) {
      const engine::Touch& touch = input.GetTouch(0);
      pointer.down = touch.phase == engine::TouchPhase::Began;
      // Any phase but Ended counts as held, so the frame of the press sets both down and held, as
      // PointerSample expects.
      pointer.held = touch.phase != engine::TouchPhase::Ended;
      pointer.position = touch.position;
    } else {
      pointer.down = input.GetMouseButtonDown(0);
      pointer.held = input.GetMouseButtonHeld(0);
      pointer.position = input.mousePosition();
    }
    // The UI is asked only while the pointer is down or held, since a resting pointer gives no
    // command.
    pointer.overUI = (pointer.down || pointer.held) && IsPointerOverUIObject();
    GamePlayer* runner = GameManager::gamePlayer.get();
    const bool onBoard = runner && runner->hero() && runner->hero()->HasBoard();
    const bool lockDoubleClick = GameManager::GuideOpLimitDoubleClick || (runner && runner->HasJetpack());
    ApplyTouch(TouchCheck(dt, pointer, onBoard, lockDoubleClick));
  }
  // Runs even without an input system, so speed steps and the slow window keep their timing.
  GameManager::AddRunTime(dt);
}

void GameMain::OnEnabled() { SimulatorUI::AddInputHandler(this); }
void GameMain::OnDisabled() { SimulatorUI::RemoveInputHandler(this); }

void GameMain::OnAppPause(bool paused) {
  // A run paused by a dialog or counting down to resume is caught too, so a run never
  // resumes while the app is in the background.
  const GameState state = GameManager::gameState();
  if (paused && (state == GameState::Play || state == GameState::Pause)) GameManager::GamePause(PauseOwner::PauseDialog);
}

void GameMain::OnUpClick() {
  if (InPlay())
    if (GamePlayer* runner = GameManager::gamePlayer.get()) runner->DoJump();
}
void GameMain::OnDownClick() {
  if (InPlay())
    if (GamePlayer* runner = GameManager::gamePlayer.get()) runner->DoRoll();
}
void GameMain::OnLeftClick() {
  if (InPlay() && !GameManager::GuideOpLimitLeft)
    if (GamePlayer* runner = GameManager::gamePlayer.get()) runner->DoLeft();
}
void GameMain::OnRightClick() {
  if (InPlay() && !GameManager::GuideOpLimitRight)
    if (GamePlayer* runner = GameManager::gamePlayer.get()) runner->DoRight();
}
void GameMain::OnLastClick() {}
// The button form of the double tap, under the same tutorial and jetpack locks. AddBuff itself
// refuses a second board or an empty stock.
void GameMain::OnNextClick() {
  if (!InPlay() || GameManager::GuideOpLimitDoubleClick) return;
  GamePlayer* runner = GameManager::gamePlayer.get();
  if (runner && runner->HasJetpack()) return;
  GameManager::AddBuff(BuffType::Skateboard, false);
}
// Acts as the down button. The result is true even outside Play, where the roll is skipped; it is
// false while the quit dialog shows.
bool GameMain::OnCancelClick() {
  if (QuitDialogShows()) return false;
  OnDownClick();
  return true;
}
bool GameMain::OnSubmitClick() {
  if (QuitDialogShows()) return false;
  OnUpClick();
  return true;
}
bool GameMain::OnButtonStartClick() {
  if (!InPlay()) return false;
  GameManager::GamePause(true);
  return true;
}
bool GameMain::OnButtonPowerClick() {
  const GameState state = GameManager::gameState();
  // Kept for the dialog's answer: a pause was placed only if a run was on, so only then is there
  // one to release.
  const bool inRun = state == GameState::Play || state == GameState::Pause;
  // The quit dialog holds the run paused until it is answered; an earlier countdown stops.
  if (inRun) GameManager::GamePause(PauseOwner::QuitDialog);
  RunHooks::Current().ShowQuitDialog([inRun](bool quit) {
    if (!quit && inRun) GameManager::GameContinue(PauseOwner::QuitDialog);
  });
  return true;
}

}  // namespace game
