/*
 * Holds the state of one run and moves it from Init through Start or Restart to pause, failure,
 * revive and settlement. The private variables at the top are shared by the functions below. A
 * lost run goes from GameFail to a board rescue, a tutorial rewind, a key revive or GameEnd, as
 * coroutines that wait between their steps. Timed power-ups start in AddBuff or UseRocket and end
 * through the callback given to their timer bar. Screens and track are reached through RunHooks,
 * and the runner, hero and camera helpers may return null, so their results are checked.
 */
#include "game/run/GameManagerRun.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Task.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "engine/render/Camera.h"
#include "game/config/ConfigRecords.h"
#include "game/config/ConfigTables.h"
#include "game/config/RemoteConfig.h"
#include "game/device/VibrationManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/effects/EffectController.h"
#include "game/framework/effects/EffectManager.h"
#include "game/player/GameManager.h"
#include "game/run/BoardSkillSystem.h"
#include "game/run/CameraController.h"
#include "game/run/CheckPlayer.h"
#include "game/run/GamePlayer.h"
#include "game/run/HeroController.h"
#include "game/run/RunFailure.h"
#include "game/run/RunHooks.h"

namespace game::GameManager {
namespace {

GameState _gameState = GameState::Menu;
// The speed in force, with _gameSpeedMultiply already applied. A jetpack or rocket changes this
// value and leaves _runSpeedIndex alone, so the step can be restored after the flight.
float _gameSpeed = 1.0f;
float _gameSpeedMultiply = 1.0f;
int _runSpeedIndex = 0;
float _runTime = 0.0f;
// Seconds since the last step up; AddRunTime sets it back to 0 when it raises the speed.
float _changeSpeedInterval = 0.0f;
double _runDistance = 0.0;

// Who holds the run paused; the countdown starts when the last one lets go.
std::bitset<4> _pauseOwners;
// The board offer let go before its countdown ended: a board starts after it.
bool _boardAfterCountdown = false;
// What the running score doubling added, taken off exactly when it ends.
int _scoreX2Added = 0;

constexpr float kBoardKeepTime = 30.0f;
constexpr float kDefaultKeepTime = 10.0f;
constexpr float kBoardCdTime = 5.0f;
constexpr float kBoardInvincibleMs = 1000;

RunHooks& Hooks() { return RunHooks::Current(); }
GamePlayer* Runner() { return gamePlayer.get(); }
// Null without a runner, and also while the runner has no hero yet.
HeroController* Hero() {
  GamePlayer* runner = Runner();
  return runner ? runner->hero() : nullptr;
}
CameraController* Camera() { return CameraController::haveInstance() ? CameraController::Instance() : nullptr; }
AudioManager* Audio() { return AudioManager::haveInstance() ? AudioManager::Instance() : nullptr; }
void PlaySound(const char* name) {
  if (AudioManager* audio = Audio()) audio->PlayAudio(name);
}
void SetHeroAnimatorSpeed(float speed) {
  if (HeroController* hero = Hero())
    if (engine::Animator* animator = hero->Anim()) animator->speed = speed;
}
void SetTotalVolume(float volume) {
  if (AudioManager* audio = Audio()) audio->SetTotalVolume(volume);
}
int PlayerLevel() { return playerData ? playerData->expData.CurrentLv : 1; }
bool OnBoard() {
  HeroController* hero = Hero();
  return hero && hero->HasBoard();
}

// Logged once per kind for the life of the process, so a broken table does not flood the log.
void WarnOnce(bool& said, const std::string& text) {
  if (said) return;
  said = true;
  engine::LogWarning(text);
}

// Brings the counters to the start of a run at the first speed step. The speed goes through
// ChangeRunSpeed, so the hero gets it too; without a usable row it is 1.
void ResetRunCounters() {
  const RunSpeedByLv* row = GetCurrentRunSpeedConfig();
  ChangeRunSpeed(row && !row->runSpeeds.empty() ? row->runSpeeds.front() : 1.0f);
  _runSpeedIndex = 0;
  _runTime = 0.0f;
  _runDistance = 0.0;
  _changeSpeedInterval = 0.0f;
  // A window left open by the last run would end the new one at its first stumble.
  isSlowSpeed = false;
  slowSpeedTime = 0.0f;
  _pauseOwners.reset();
  _boardAfterCountdown = false;
  playGameData.Reset(playerData ? playerData->ScoreMultiple() : 1);
}

void GameEnd();

// Called when the countdown ends. If the run has left Pause or a new owner has paused it
// meanwhile, nothing happens, and the board request stays for the next countdown.
void EndCountdown() {
  if (_gameState != GameState::Pause || _pauseOwners.any()) return;
  SetGameState(GameState::Play);
  SetHeroAnimatorSpeed(1.0f);
  // The flag is cleared whether or not a board can start, so an old request cannot return after a
  // later pause.
  const bool board = std::exchange(_boardAfterCountdown, false);
  if (board && playerData && playerData->SkateBoard > 0) AddBuff(BuffType::Skateboard, false);
}

// Falls back to the base skin when the selected id has no row. The result can still be null,
// without a player record or without a base row, so callers check it.
const TbCharacterSkin* SelectedSkin() {
  if (!playerData) return nullptr;
  if (const TbCharacterSkin* skin = TbCharacterSkinList::GetData(playerData->selectedSkin)) return skin;
  static bool said = false;
  WarnOnce(said, engine::Format("GameManager: character skin {0} has no row; using {1}", playerData->selectedSkin,
                                RemoteConfig::baseSkin));
  return TbCharacterSkinList::GetData(RemoteConfig::baseSkin);
}

// Filled on first use and kept until ClearBuffs or ResetRunState empties it, which lets a newly
// selected skin take effect in a later run. Skill ids without a row are left out.
const std::vector<const TbCharacterSkillConfigs*>& SkinSkills() {
  if (skillList.empty())
    if (const TbCharacterSkin* skin = SelectedSkin())
      for (int id : skin->SkillIdList)
        if (const TbCharacterSkillConfigs* skill = TbCharacterSkillConfigsList::GetData(id)) skillList.push_back(skill);
  return skillList;
}

// The skin skills that lengthen a power-up, matched by kind: the skill numbering is not
// the power-up numbering (the jetpack's skill is 4, the elastic shoes' power-up is 4).
int SkillTypeFor(BuffType type) {
  switch (type) {
    case BuffType::ScoreX2: return 1;       // AddScoreX2Time
    case BuffType::ElasticShoes: return 2;  // AddElasticShoesTime
    case BuffType::Magnet: return 3;        // AddMagnetTime
    case BuffType::Jetpack: return 4;       // AddJetpack
    default: return 0;
  }
}
constexpr int kAddScoreMultplySkill = 5;

struct UpgradeOf {
  UpgradeItemType type;
  int level;
};
// The power-ups with an upgrade level of their own. The others give nullopt, which GetBuffKeepTime
// turns into the default time.
std::optional<UpgradeOf> UpgradeFor(BuffType type) {
  if (!playerData) return std::nullopt;
  switch (type) {
    case BuffType::ScoreX2: return UpgradeOf{UpgradeItemType::DoubleScore, playerData->DoubleScoreLv};
    case BuffType::Magnet: return UpgradeOf{UpgradeItemType::Magnet, playerData->MagnetLv};
    case BuffType::ElasticShoes: return UpgradeOf{UpgradeItemType::ElasticShoes, playerData->SuperSneakersLv};
    case BuffType::Jetpack: return UpgradeOf{UpgradeItemType::Jetpack, playerData->JetpackLv};
    default: return std::nullopt;
  }
}

// Remembers the amount added instead of halving at the end. With a multiple of 6 it adds 6, making
// 12; if another bonus adds 5 meanwhile, the end takes 6 off 17 and leaves 11. Halving would lose
// part of that bonus.
void AddScoreMutiply(bool isAdd) {
  if (isAdd) {
    _scoreX2Added = playGameData.Multiple();
    playGameData.AddMultiple(_scoreX2Added);
  } else {
    // The exchange leaves 0 behind, so a second removal would take nothing off.
    playGameData.AddMultiple(-std::exchange(_scoreX2Added, 0));
  }
}

// Reads a step's speed without making it the current step, so the jetpack can build on it.
float RunSpeedAt(int index) {
  const RunSpeedByLv* row = GetCurrentRunSpeedConfig();
  if (!row || row->runSpeeds.empty()) return 1.0f;
  return row->runSpeeds[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(row->runSpeeds.size()) - 1))];
}

// The end callback of the bars AddBuff starts, also called directly when no bar is free. Each case
// undoes what AddBuff did for that kind, so a new timed power-up needs a case in both.
void OnBuffEnd(BuffType type) {
  GamePlayer* runner = Runner();
  switch (type) {
    case BuffType::Skateboard:
      // A crash already took the board: its bar ends later, and the hero dismounts once.
      if (runner && OnBoard()) runner->RemoveBoard(false);
      break;
    case BuffType::ScoreX2:
      if (IsDoubleScore) AddScoreMutiply(false);
      IsDoubleScore = false;
      break;
    case BuffType::Magnet:
      if (runner) runner->RemoveMagnet();
      break;
    case BuffType::ElasticShoes:
      if (runner) runner->RemoveElasticShoes();
      break;
    case BuffType::Jetpack:
      if (runner) runner->RemoveJetpack(false);
      // The flight changed the speed but not the index, so setting the same index again brings the
      // running speed back.
      ChangeRunSpeedIndex(_runSpeedIndex);
      Hooks().RemoveJetpackCoins();
      break;
    default: break;
  }
}

// Ends the flight at the speed step set for its level: with the default list, level 2 goes on at
// step 7. The level is cleared last because it picks the step, and while it is 1 or more AddBuff
// ignores jetpacks.
void OnRocketEnd(BuffType) {
  if (GamePlayer* runner = Runner()) runner->RemoveJetpack(false);
  // The conditional yields a temporary vector, which the const reference keeps alive to the end of
  // the function.
  const std::vector<int>& ends = gameConfig ? gameConfig->rocketEndSpeedIndexs : std::vector<int>{};
  const int level = std::max(rocketLevel, 1);
  if (static_cast<size_t>(level) <= ends.size()) ChangeRunSpeedIndex(ends[static_cast<size_t>(level - 1)]);
  rocketBuff.Reset();
  rocketLevel = 0;
}

// Levels count from 1 and the lists from 0: level 2 of {4, 6, 8} gives 6. Level 0, or a level past
// the end of the list, gives the fallback.
template <class T>
T ConfigAt(const std::vector<T>& values, int level, T fallback) {
  return level >= 1 && static_cast<size_t>(level) <= values.size() ? values[static_cast<size_t>(level - 1)] : fallback;
}

// --- The fail sequence -------------------------------------------------------------------

// The lost run's camera backs off along the track: local z -7 in 1 s. The camera under
// the rig moves, as the rig itself follows the runner every frame.
void MoveCameraBack(CameraController& rig) {
  if (engine::Camera* camera = rig.Camera())
    engine::Tween::LocalMoveZ(camera->transform(), -7.0f, 1.0f).SetEase(engine::Ease::OutQuad);
}

// The runner is looked up again after the wait, since it may be gone by then.
engine::Task<> BoardInvincibility() {
  if (GamePlayer* runner = Runner()) runner->IsInvincible = true;
  co_await engine::DelayMs{static_cast<int>(kBoardInvincibleMs)};
  if (GamePlayer* runner = Runner()) runner->IsInvincible = false;
}

void GameRevive(bool useBoard);

// The lost run's last steps: the fade, then the settlement.
engine::Task<> FadeAndEnd() {
  if (!RunStep("GameFail", "fade", [] { Hooks().ShowSceneChange(0.6f); })) co_return;
  co_await engine::DelayMs{500};
  GameEnd();
}

// Offers a revive for keys; the offer's end goes on to the fade and the settlement.
void OfferRevive() {
  // One outcome per offer: a time-out after a paid revive must not end the revived run,
  // and a second end must not settle the run twice.
  auto decided = std::make_shared<bool>(false);
  // The first callback pays for a revive and the second ends the offer; both share `decided`. A
  // payment that is refused leaves it false, so the player can try again or let the offer end.
  Hooks().ShowReviveDialog(
      [decided] {
        // Checked again at the moment of payment, as the state may have changed since the dialog
        // opened.
        if (*decided || _gameState != GameState::Failed || !playerData || !CanReviveByKey()) return;
        // Taken before ReviveByKeyNum goes up, because the price depends on that count. After two
        // paid revives it is 4 keys; read after the increment it would be 8.
        const int need = ReviveNeedKey();
        if (!CheckHaveKey(need, true)) return;  // the check shows the shortfall; the offer stays
        *decided = true;
        playGameData.ReviveByKeyNum += 1;
        ChangeKey(-need, true);
        GameRevive(false);
      },
      [decided] {
        if (std::exchange(*decided, true)) return;
        FadeAndEnd().Detach();
      });
}

// Takes one of three ways. With a board the run goes on at once and the state is not set to Failed
// here. In the tutorial the track runs back and play resumes. Otherwise the run is lost, and a key
// revive is offered or the settlement follows.
engine::Task<> FailSequence(StumbleType stumbleType) {
  constexpr const char* kSequence = "GameFail";
  if (!RunStep(kSequence, "hide the HUD", [] {
        if (!IsGuide) Hooks().HideGamePlay();
      }))
    co_return;
  if (!RunStep(kSequence, "crash feedback", [stumbleType] {
        PlaySound("impact");
        engine::LogInfo("GameFail:" + std::string(engine::EnumToName(stumbleType)));
        if (CameraController* camera = Camera()) camera->DoShakePosition(0.15f);
        VibrationManager::Vibrate(80, 240);
        if (GamePlayer* runner = Runner()) runner->UnDizziness();
      }))
    co_return;
  // The board is spent in place of the run: it is removed, the run is revived where it stands, and
  // the runner is marked invincible for one second.
  if (OnBoard()) {
    if (!RunStep(kSequence, "board crash", [] {
          if (GamePlayer* runner = Runner()) runner->RemoveBoard(false);
          GameRevive(true);
        }))
      co_return;
    co_await BoardInvincibility();
    co_return;
  }
  // OnGameFail may replace the type, so the result is kept here for the fall effect two seconds
  // later.
  StumbleType finalType = stumbleType;
  if (!RunStep(kSequence, "lost run", [&finalType] {
        // Leaving Play stops GameMain's input and run clock, and CheckPlayer reads Failed to
        // remove the revive light strip.
        SetGameState(GameState::Failed);
        Hooks().SetTrackRunning(false);
        if (GamePlayer* runner = Runner()) finalType = runner->OnGameFail(finalType);
        if (CameraController* camera = Camera()) MoveCameraBack(*camera);
      }))
    co_return;
  co_await engine::DelayMs{2000};
  if (!RunStep(kSequence, "fall effect", [finalType] {
        if (finalType != StumbleType::FallDown || mapType != MapType::Sewer) return;
        GamePlayer* runner = Runner();
        if (!runner || !EffectManager::haveInstance()) return;
        if (auto* effect = EffectManager::Instance()->MakeEffect<EffectController>("Fall into", &runner->node()))
          effect->Show(2.0f, false);
      }))
    co_return;
  // The tutorial costs no keys and has no settlement. Play starts again in the callback, once the
  // track has run back.
  if (IsGuide) {
    RunStep(kSequence, "tutorial rewind", [] {
      if (HeroController* hero = Hero()) hero->DoTrigger("BackRun");
      Hooks().TrackDoBack([] {
        SetGameState(GameState::Play);
        Hooks().SetTrackRunning(true);
        if (GamePlayer* runner = Runner()) runner->ReStart(false, true);
        if (CameraController* camera = Camera()) camera->OnRestart(true);
      });
    });
    co_return;
  }
  // With the paid revives used up, the run goes straight to the fade and the settlement.
  if (CanReviveByKey()) {
    RunStep(kSequence, "revive offer", [] { OfferRevive(); });
    co_return;
  }
  FadeAndEnd().Detach();
}

// Puts the runner, camera and track back while the state reads Revive, then returns to Play within
// the same call. The effects and the map's own way back into the run follow after that.
void GameRevive(bool useBoard) {
  Hooks().HideReviveDialog();
  Hooks().ShowOnRevive();
  GamePlayer* runner = Runner();
  // Read before ReStart, which may move the runner; the Roof case needs the height at the crash.
  const float y0 = runner ? runner->transform().position().y : 0.0f;
  SetGameState(GameState::Revive);
  if (runner) {
    runner->ReStart(false, true);
    runner->isLanding = false;
  }
  Hooks().RemoveBoardBuff();
  if (CameraController* camera = Camera()) camera->OnRestart(true);
  Hooks().TrackRevive(runner ? runner->transform().position() : glm::vec3(0.0f));
  SetGameState(GameState::Play);
  // A paid revive counts in its own counter, not as a board's.
  if (useBoard) playGameData.BoardReviveNum += 1;
  engine::LogInfo(engine::Format("Revive height:{0}", y0));
  if (!runner) return;
  EffectManager* effects = EffectManager::haveInstance() ? EffectManager::Instance() : nullptr;
  const auto smoke = [runner, effects](const char* name) {
    if (!effects) return;
    if (auto* effect = effects->MakeEffect<EffectController>(name))
      effect->Show(runner->transform().position() + glm::vec3(0.0f, 1.0f, 1.0f), 2.0f, false);
  };
  const auto reviveEffects = [runner, effects, smoke] {
    smoke("resurrection_smoke");
    if (effects)
      if (auto* glow = effects->MakeEffect<EffectController>("resurrection_glow", runner->transCenterPoint.get(), true, nullptr))
        glow->DelayShow(0.5f, 5.0f, false);
    PlaySound("resurrection");
  };
  if (mapType == MapType::Sewer && effects) {
    if (auto* strip = effects->MakeEffect<EffectController>("Lightstrip_001")) {
      strip->ShowSyncPause(glm::vec3(0.0f), static_cast<float>(gameConfig ? gameConfig->revivePlaneTime : 10), false);
      // A pooled strip keeps its watcher: one per strip, never a second.
      CheckPlayer* watcher = strip->GetComponent<CheckPlayer>();
      if (!watcher) watcher = strip->node().AddComponent<CheckPlayer>();
      // Set on each revive, so a strip used again watches the present runner.
      watcher->SetTarget(&runner->node(), strip);
    }
  }
  // A board revive jumps back in, while a paid one shows the resurrection effects. On the Roof the
  // runner must also regain height: a board adds back the height of the crash and jumps with 2.0,
  // and a paid revive lifts the runner by reviveRoofHeightNum and opens the parachute.
  switch (mapType) {
    case MapType::Normal:
    case MapType::Sewer:
      if (useBoard) {
        runner->DoJump();
        smoke("Impact_smoke");
      } else {
        reviveEffects();
      }
      break;
    case MapType::Roof:
      if (useBoard) {
        runner->transform().SetPosition(runner->transform().position() + glm::vec3(0.0f, y0, 0.0f));
        runner->DoJump(2.0f);
        smoke("Impact_smoke");
      } else {
        runner->transform().SetPosition(runner->transform().position() +
                                        glm::vec3(0.0f, static_cast<float>(gameConfig ? gameConfig->reviveRoofHeightNum : 25), 0.0f));
        if (HeroController* hero = Hero()) hero->OpenParachute();
        reviveEffects();
      }
      break;
  }
}

// Settles the run first, then waits for the hero's preview model and shows the results. The
// settlement does not depend on the model, so a failed load costs the preview alone.
engine::Task<> EndSequence() {
  constexpr const char* kSequence = "GameEnd";
  ScoreType scoreType = ScoreType::None;
  if (!RunStep(kSequence, "settlement", [&scoreType] {
        SetGameState(GameState::Failed);
        _pauseOwners.reset();
        ClearBuffs();
        // Without a player record the type stays None and the ordinary results show.
        if (playerData) scoreType = SettleRun(mapType, _runDistance);
        Hooks().HideGamePlay();
      }))
    co_return;
  // Without the preview model the results still come, only without the hero.
  bool loaded = false;
  // The wait has its own try block, since RunStep takes a plain function and cannot await inside
  // it.
  try {
    loaded = co_await Hooks().LoadActor(GetSkinPrefabName());
  } catch (const std::exception& e) {
    engine::LogError(std::string(kSequence) + ": step 'preview model' failed: " + e.what());
  }
  if (!loaded) engine::LogWarning("GameEnd: the results show without the hero preview");
  RunStep(kSequence, "results", [scoreType, loaded] {
    // The preview is asked for only when the model loaded and the result is not Top; a Top result
    // opens the high score screen as well.
    Hooks().ShowSettlement(scoreType != ScoreType::Top && loaded);
    if (scoreType == ScoreType::Top) Hooks().ShowHighScore(mapType);
  });
}

void GameEnd() { EndSequence().Detach(); }

// Yes releases the dialog's hold and leads to the countdown. No abandons the run, and as no
// countdown follows, the animation speed and volume that GamePause set to 0 are restored here.
void ShowPauseDialog() {
  Hooks().ShowPauseDialog([](bool yes) {
    if (yes) {
      GameContinue(PauseOwner::PauseDialog);
      return;
    }
    SetHeroAnimatorSpeed(1.0f);
    SetTotalVolume(1.0f);
    ClearBuffs();
    GameEnd();
  });
}

}  // namespace

GameState gameState() { return _gameState; }
// Logs and stores the state without checking the change, so the callers must keep a sensible
// order.
void SetGameState(GameState state) {
  engine::LogInfo(engine::Format("GameState: {0} -> {1}", engine::EnumToName(_gameState), engine::EnumToName(state)));
  _gameState = state;
}
float gameSpeed() { return _gameSpeed; }
float gameSpeedMultiply() { return _gameSpeedMultiply; }
int runSpeedIndex() { return _runSpeedIndex; }
float runTime() { return _runTime; }
float changeSpeedInterval() { return _changeSpeedInterval; }
double runDistance() { return _runDistance; }

// Needs InitPlayerData first, as that sets IsNewUse, which the track receives here. A test scene
// skips the track.
void Init(bool first, bool isTestScene) {
  SetGameState(GameState::Start);
  if (!isTestScene) Hooks().TrackInit(IsNewUse);
  if (GamePlayer* runner = Runner()) runner->Init(first);
  if (CameraController* camera = Camera()) camera->Init();
}

void Start() {
  // Init has already passed the flag to the track, so later runs do not count as a first use.
  IsNewUse = false;
  Hooks().HideMain();
  ResetRunCounters();
  if (GamePlayer* runner = Runner()) runner->ReStart(true, false);
  // Given to the camera's OnStart, or run at once without a camera. The state stays out of Play
  // until this runs, so GameMain takes no moves and counts no time before it.
  const auto begin = [] {
    Hooks().TrackStart();
    Hooks().ShowGamePlay();
    SetGameState(GameState::Play);
  };
  if (CameraController* camera = Camera())
    camera->OnStart(begin);
  else
    begin();
  PlaySound("Blow his whistle");
}

// Unlike Start, goes to Play at once, without handing the beginning of the run to the camera.
void Restart() {
  SetGameState(GameState::Play);
  ResetRunCounters();
  Hooks().TrackRestart();
  if (GamePlayer* runner = Runner()) runner->ReStart(false, false);
  if (CameraController* camera = Camera()) camera->OnRestart(false);
  Hooks().HideTopBar();
  Hooks().ShowGamePlay();
  PlaySound("Blow his whistle");
}

void GamePause(bool showUI) { GamePause(showUI ? PauseOwner::PauseDialog : PauseOwner::ItemOffer); }

// Each owner holds one bit. If the pause dialog opens over an item offer, both bits are set and
// the run stays paused until both are released. States other than Play and Pause ignore the
// request.
void GamePause(PauseOwner owner) {
  const size_t bit = static_cast<size_t>(owner);
  if (_gameState == GameState::Play) {
    SetGameState(GameState::Pause);
    if (GamePlayer* runner = Runner())
      if (engine::AudioSource* run = runner->runAudio.get()) run->Stop();
    SetHeroAnimatorSpeed(0.0f);
  } else if (_gameState == GameState::Pause) {
    // The same owner pausing twice changes nothing, so a second pause dialog is not opened.
    if (_pauseOwners.test(bit)) return;
    // A countdown under way stops: the run stays paused for the new owner.
    if (_pauseOwners.none()) Hooks().HideCountDown();
  } else {
    return;
  }
  _pauseOwners.set(bit);
  // Repeated on every new hold, because GameContinue turns the volume up when a countdown starts
  // and that countdown may just have been stopped.
  SetTotalVolume(0.0f);
  if (owner == PauseOwner::PauseDialog) ShowPauseDialog();
}

void GameContinue(bool useBoard) {
  if (!useBoard) {
    GameContinue(PauseOwner::PauseDialog);
    return;
  }
  // Of the two offers, the board offer is released if it holds the run, otherwise the item offer.
  GameContinue(IsPausedBy(PauseOwner::BoardOffer) ? PauseOwner::BoardOffer : PauseOwner::ItemOffer);
}

// Ignores an owner that does not hold the run, so a late or repeated answer cannot start a second
// countdown. The state stays Pause until EndCountdown.
void GameContinue(PauseOwner owner) {
  const size_t bit = static_cast<size_t>(owner);
  if (_gameState != GameState::Pause || !_pauseOwners.test(bit)) return;
  _pauseOwners.reset(bit);
  // Noted even if another owner still holds the run; EndCountdown uses it whenever the pause
  // finally ends.
  if (owner == PauseOwner::BoardOffer) _boardAfterCountdown = true;
  if (_pauseOwners.any()) return;
  SetTotalVolume(1.0f);
  Hooks().ShowCountDown(EndCountdown);
}

bool IsPausedBy(PauseOwner owner) { return _pauseOwners.test(static_cast<size_t>(owner)); }

// Raises the speed one step at a time. With an AddSpeedInterval of 20, the step comes in the first
// frame past 20 s and the count starts again from 0.
void AddRunTime(float addTime) {
  _runTime += addTime;
  if (isSlowSpeed) {
    slowSpeedTime -= addTime;
    // The end of the window does not give the lost step back; it returns through the normal steps
    // up.
    if (slowSpeedTime <= 0.0f) isSlowSpeed = false;
  }
  _changeSpeedInterval += addTime;
  const RunSpeedByLv* row = GetCurrentRunSpeedConfig();
  if (!row) return;
  GamePlayer* runner = Runner();
  // The count goes on while the runner is slowed or flying, so a step that falls due then is taken
  // in the first frame after.
  if (_changeSpeedInterval > static_cast<float>(row->AddSpeedInterval) && !isSlowSpeed && !(runner && runner->HasJetpack())) {
    ChangeRunSpeedIndex(_runSpeedIndex + 1);
    _changeSpeedInterval = 0.0f;
  }
}

const RunSpeedByLv* GetCurrentRunSpeedConfig() {
  const RunSpeedByLv* row = gameConfig ? gameConfig->GetRunSpeedByLv(PlayerLevel()) : nullptr;
  if (!row) {
    static bool said = false;
    WarnOnce(said, "GameManager: the run tuning has no speed rows; the run keeps its speed");
  }
  return row;
}

void ChangeRunSpeedIndex(int rsIndex) {
  const RunSpeedByLv* row = GetCurrentRunSpeedConfig();
  if (!row || row->runSpeeds.empty()) return;
  const int last = static_cast<int>(row->runSpeeds.size()) - 1;
  // Clamping means a step past the last keeps the top speed, and a step below 0 keeps the first.
  _runSpeedIndex = std::clamp(rsIndex, 0, last);
  ChangeRunSpeed(row->runSpeeds[static_cast<size_t>(_runSpeedIndex)]);
}

// Takes a speed without the multiplier and applies it here, so callers must not pass one that is
// already multiplied.
void ChangeRunSpeed(float newSpeed) {
  const float speed = _gameSpeedMultiply * newSpeed;
  engine::LogInfo(engine::Format("SpeedChange:{0} => {1}", _gameSpeed, speed));
  _gameSpeed = speed;
  if (HeroController* hero = Hero()) hero->SetSpeed(_gameSpeed);
}

void ChangeRunSpeedMultiply(float multiply) {
  const float old = _gameSpeedMultiply;
  _gameSpeedMultiply = multiply;
  // On the way back to 1 the old multiplier is divided out first. A speed of 1.5 with a multiplier
  // of 2 becomes 3, and going back gives 3 / 2 = 1.5. An old value of 0 cannot be divided out, so
  // the speed is passed on unchanged.
  ChangeRunSpeed(multiply == 1.0f && old != 0.0f ? _gameSpeed / old : _gameSpeed);
}

// The first stumble drops one step, say from 4 to 3, and opens a window of keepTime seconds; a
// second one within it loses the run and returns false. At step 0 there is nothing to drop, so no
// window opens and the result is true.
bool SlowSpeed(float keepTime) {
  if (isSlowSpeed) {
    GameFail(StumbleType::HitFront);
    return false;
  }
  if (_runSpeedIndex > 0) {
    ChangeRunSpeedIndex(_runSpeedIndex - 1);
    slowSpeedTime = keepTime;
    isSlowSpeed = true;
  }
  return true;
}

void AddRunDistance(float addDis) {
  _runDistance += addDis;
  addScoreVal += addDis;
  if (OnBoard()) playGameData.AddOnBoardScore(addDis);
  if (rocketLevel >= 1 && gameConfig) addScoreVal *= ConfigAt(gameConfig->rocketScoreXs, rocketLevel, 1.0f);
  // Whole points go to the score and the fraction waits for the next frame. A carry of 0.6 plus
  // 0.7 makes 1.3: 1 point is added and 0.3 is kept. Without the carry, short frames would score
  // nothing.
  const float whole = std::floor(addScoreVal);
  playGameData.AddScore(static_cast<int>(whole));
  addScoreVal -= whole;
}

void ClearBuffs() {
  Hooks().ClearBuffTimers();
  rocketBuff.Reset();
  rocketLevel = 0;
  // The flag keeps the doubling from being taken off when none is running.
  if (IsDoubleScore) {
    AddScoreMutiply(false);
    IsDoubleScore = false;
  }
  skillList.clear();
}

// The tutorial frees one command at a time, and End lifts every lock and leaves the tutorial.
void OnGuideTrigger(GuideType guideType) {
  switch (guideType) {
    case GuideType::Arrow_Left: GuideOpLimitLeft = false; break;
    case GuideType::Arrow_Right: GuideOpLimitRight = false; break;
    case GuideType::DoubleClick: GuideOpLimitDoubleClick = false; break;
    case GuideType::End: IsGuide = GuideOpLimitLeft = GuideOpLimitRight = GuideOpLimitDoubleClick = false; break;
    default: break;
  }
}

bool CanReviveByKey() { return gameConfig && playGameData.ReviveByKeyNum < gameConfig->reviveKeyNum; }
bool CanReviveByAd() { return gameConfig && playGameData.ReviveByAdNum < gameConfig->reviveAdNum; }
// The price doubles with each paid revive: 1, 2, 4, 8 keys and so on, so with the default limit of
// 10 the last costs 512. The cap of 30 keeps the shift within an int. The result is 0 when no
// revive is left.
int ReviveNeedKey() { return CanReviveByKey() ? 1 << std::min(playGameData.ReviveByKeyNum, 30) : 0; }

void InitPlayerData() {
  static const GameConfig defaults;
  // Calls the overload that takes the tuning; the defaults stand in when no tuning is loaded.
  IsNewUse = GameManager::InitPlayerData(gameConfig ? *gameConfig : defaults);
}

std::string GetSkinPrefabName() {
  const TbCharacterSkin* skin = SelectedSkin();
  return skin ? skin->Prefab : std::string();
}

std::string GetBoardPrefabName() {
  const int id = playerData ? playerData->selectedBoard : RemoteConfig::baseBoard;
  if (const TbBoardSkin* board = TbBoardSkinList::GetData(id)) return board->Prefab;
  static bool said = false;
  WarnOnce(said, engine::Format("GameManager: board skin {0} has no row; using {1}", id, RemoteConfig::baseBoard));
  const TbBoardSkin* base = TbBoardSkinList::GetData(RemoteConfig::baseBoard);
  return base ? base->Prefab : std::string();
}

bool HasMagnet() {
  GamePlayer* runner = Runner();
  return runner && runner->HasMagnet();
}

// Detached, so the caller does not wait for the sequence, which goes on over several seconds.
void GameFail(StumbleType stumbleType) { FailSequence(stumbleType).Detach(); }

float ExtraBuffTimeByCharacterSkin(BuffType type) {
  const int skillType = SkillTypeFor(type);
  if (skillType == 0) return 0.0f;
  // The first skill of the matching kind decides; several of one kind do not add up.
  for (const TbCharacterSkillConfigs* skill : SkinSkills())
    if (skill->SkillType == skillType) return static_cast<float>(skill->SkillNum);
  return 0.0f;
}

// A board has a fixed time. For the upgradable kinds, a row of 15 s with a skin skill of 5 gives
// 20 s. Without a matching row the default applies, without the skill's extra.
float GetBuffKeepTime(BuffType type) {
  if (type == BuffType::Skateboard) return kBoardKeepTime;
  const std::optional<UpgradeOf> upgrade = UpgradeFor(type);
  if (!upgrade) return kDefaultKeepTime;
  const TbUpgradeItem* row = TbUpgradeItemList::FindItem(static_cast<int>(upgrade->type), upgrade->level);
  if (!row) return kDefaultKeepTime;
  return static_cast<float>(row->KeepTime) + ExtraBuffTimeByCharacterSkin(type);
}

// Starts the power-up on the runner first and asks for its timer bar afterwards. The early returns
// come before anything is taken from the player, and a refused bar undoes the start.
void AddBuff(BuffType buffType, bool fromRevive) {
  GamePlayer* runner = Runner();
  RunHooks& hooks = Hooks();
  const float keepTime = GetBuffKeepTime(buffType);
  bool tookBoard = false;
  switch (buffType) {
    case BuffType::Skateboard: {
      // A board from a revive is free and replaces a running bar, while an ordinary one is refused
      // as long as a bar runs.
      if (fromRevive)
        if (engine::Component* bar = hooks.GetBuffTimer(BuffType::Skateboard)) hooks.HideBuffTimer(bar);
      if (!fromRevive && hooks.GetBuffTimer(BuffType::Skateboard)) return;
      // A board started in a run comes out of the stock, which must hold one.
      if (!fromRevive && (!playerData || playerData->SkateBoard <= 0)) return;
      // The runner must accept the board before one is taken from the stock.
      if (!runner || !runner->GetOnBoard()) return;
      if (playerData) BoardSkillSystem::Instance().AutoControlBoardSkill(playerData->selectedBoard, true);
      PlaySound("get_props");
      if (!fromRevive) {
        ChangeBoardNum(-1, false);
        playGameData.UseBoardNum += 1;
        // Remembered so that the refund below returns a board only if one was taken.
        tookBoard = true;
      }
      break;
    }
    case BuffType::ScoreX2:
      // A second pickup during the doubling asks for a new timer below but does not double the
      // multiple again.
      if (!IsDoubleScore) {
        AddScoreMutiply(true);
        IsDoubleScore = true;
      }
      break;
    case BuffType::Magnet:
      if (runner) runner->GetMagnet();
      break;
    case BuffType::ElasticShoes:
      if (runner) runner->GetElasticShoes();
      playGameData.AddJumpShoeTime(static_cast<int>(keepTime));
      break;
    case BuffType::Jetpack: {
      // A rocket flight is a jetpack flight: a jetpack taken during one is ignored.
      if (rocketLevel >= 1 || !runner) return;
      runner->GetJetpack();
      // Built from the step's own speed, so a step of 1.2 with a jetpackSpeed of 2 flies at 2.4
      // whatever speed was in force before.
      ChangeRunSpeed(RunSpeedAt(_runSpeedIndex) * (gameConfig ? gameConfig->jetpackSpeed : 2.0f));
      hooks.MakeJetpackCoins(keepTime - runner->jetpackStartTime, false);
      break;
    }
    case BuffType::Pogostick:
      if (!runner || runner->HasJetpack()) return;
      runner->GetPogostick();
      hooks.MakePogostickCoins();
      // Returns before the timer bar, as this power-up has no timed end here.
      return;
    default: break;
  }
  engine::Component* bar = hooks.AddBuffTimer(buffType, keepTime, OnBuffEnd);
  if (!bar) {
    // Without a bar nothing would ever end it: the power-up is taken back at once.
    static bool said = false;
    WarnOnce(said, "GameManager: no free timer bar; a power-up was refused");
    // Uses the ordinary end, so the runner, the score multiple and the speed go back the same way
    // as when the time runs out.
    OnBuffEnd(buffType);
    if (tookBoard) {
      ChangeBoardNum(1, false);
      playGameData.UseBoardNum -= 1;
    }
    return;
  }
  if (buffType == BuffType::Skateboard) {
    // Read after the stock was reduced, so the bar shows what is left.
    hooks.SetBuffCount(bar, playerData ? playerData->SkateBoard : 0);
    hooks.SetBuffCdTime(bar, kBoardCdTime);
  }
}

void UseAddMultiple(int addMultipleLv) {
  playGameData.UseMultipleNum = addMultipleLv;
  // Level 1 adds 5 to the multiple and any other level adds 1.
  playGameData.AddMultiple(addMultipleLv == 1 ? 5 : 1);
  GamePlayer* runner = Runner();
  if (runner && EffectManager::haveInstance()) {
    // Levels 1 to 3 pick the effects ending in 000, 001 and 002; the clamp keeps other levels on
    // an existing name of that range.
    const std::string name = engine::Format("Pickup_glow00{0}", std::clamp(addMultipleLv - 1, 0, 2));
    if (auto* glow = EffectManager::Instance()->MakeEffect<EffectController>(name))
      glow->Show(runner->centerPoint(), 1.5f, false);
  }
  if (addMultipleLv == 3)
    if (CameraController* camera = Camera()) camera->DoShakePosition(0.15f);
  PlaySound("get_props");
}

// Level 1 starts the flight, and higher levels extend the one under way, so the levels are meant
// to come in order.
void UseRocket(int rocketLv) {
  GamePlayer* runner = Runner();
  if (!runner || !gameConfig) return;
  RunHooks& hooks = Hooks();
  if (rocketLv == 1 && runner->HasJetpack()) {
    // The rocket takes over a jetpack flight, so two flights never overlap.
    if (engine::Component* jetpackBar = hooks.GetBuffTimer(BuffType::Jetpack)) hooks.HideBuffTimer(jetpackBar);
    // Asked again because hiding the bar may already have ended the flight; the end must not run
    // twice.
    if (runner->HasJetpack()) OnBuffEnd(BuffType::Jetpack);
  }
  // Set before the bar is requested, since OnRocketEnd reads the level if the request fails.
  rocketLevel = rocketLv;
  playGameData.UseRocketNum = rocketLv;
  const std::vector<float>& keep = gameConfig->rocketKeepTimes;
  if (rocketLv == 1) {
    runner->GetJetpack();
    rocketBuff = hooks.AddBuffTimer(BuffType::Rocket, ConfigAt(keep, 1, 4.0f), OnRocketEnd);
    if (!rocketBuff) {
      static bool said = false;
      WarnOnce(said, "GameManager: no free timer bar for the rocket; the flight ends at once");
      OnRocketEnd(BuffType::Rocket);
      return;
    }
  } else {
    if (HeroController* hero = Hero()) hero->JetpackRight();
    // The time left grows by the difference between the two levels: with 1.5 s left at level 1,
    // level 2 gives 1.5 + 6 - 4 = 3.5 s. With no bar running there is nothing to extend.
    if (engine::Component* bar = rocketBuff.get()) {
      // Restarting the bar with the longer time lets it hold more than it started with.
      const float left = hooks.BuffTimeLeft(bar) + ConfigAt(keep, rocketLv, 0.0f) - ConfigAt(keep, rocketLv - 1, 0.0f);
      rocketBuff = hooks.AddBuffTimer(BuffType::Rocket, left, OnRocketEnd);
    }
  }
  // Comes after the early return above, so a flight that could not start keeps the speed
  // OnRocketEnd gave it. The rocket's speed replaces the step's speed rather than multiplying it.
  ChangeRunSpeed(ConfigAt(gameConfig->rocketSpeeds, rocketLv, 1.0f));
  PlaySound("get_props");
}

// Returns the run's state to its starting values and lets go of the runner and the tuning. The
// fields are written directly, so no hook is called and no hero is given a speed. A new run needs
// gamePlayer and gameConfig set again, as GameMain::OnStarted does.
void ResetRunState() {
  _gameState = GameState::Menu;
  _gameSpeed = 1.0f;
  _gameSpeedMultiply = 1.0f;
  _runSpeedIndex = 0;
  _runTime = 0.0f;
  _changeSpeedInterval = 0.0f;
  _runDistance = 0.0;
  _pauseOwners.reset();
  _boardAfterCountdown = false;
  _scoreX2Added = 0;
  isSlowSpeed = false;
  slowSpeedTime = 0.0f;
  addScoreVal = 0.0f;
  IsDoubleScore = false;
  rocketBuff.Reset();
  rocketLevel = 0;
  skillList.clear();
  IsNewUse = IsGuide = GuideOpLimitLeft = GuideOpLimitRight = GuideOpLimitDoubleClick = false;
  mapType = MapType::Normal;
  gamePlayer.Reset();
  gameConfig.reset();
  playGameData.Reset(1);
}

}  // namespace game::GameManager
