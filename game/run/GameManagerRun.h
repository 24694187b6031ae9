// The run side of the game's static hub: the game-state machine, the run clock with its
// speed steps and slow-down window, the world's speed factor, the run distance and its
// score, starting, pausing and ending runs, power-ups and the in-run consumables.
// The economy side is game/player/GameManager.h; all of it is main-thread only.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/player/GameManager.h"
#include "game/run/GameConfig.h"
#include "game/run/RunTypes.h"

namespace engine {
class Component;
}

namespace game {

class GamePlayer;
struct TbCharacterSkillConfigs;

namespace GameManager {

// Handed over by the game scene driver at start-up.
inline std::shared_ptr<GameConfig> gameConfig;
inline engine::Handle<GamePlayer> gamePlayer;

// The current map set; the track streamer writes it when it changes configuration.
inline MapType mapType = MapType::Normal;

// Read accessors; only the run operations below change these.
GameState gameState();
// Logs "GameState: {0} -> {1}" (also when both are equal), then stores.
void SetGameState(GameState state);
float gameSpeed();            // the world's speed factor: gameSpeedMultiply × the run-speed value
float gameSpeedMultiply();    // a board skill's extra factor
int runSpeedIndex();          // the current speed step
float runTime();              // seconds of play in this run
float changeSpeedInterval();  // seconds since the last step up
double runDistance();         // world units run in this run

// The slow-down window after a slowing hit.
inline bool isSlowSpeed = false;
inline float slowSpeedTime = 0.0f;
// Distance score not yet credited (the fraction carried between frames).
inline float addScoreVal = 0.0f;

// Power-up state.
inline bool IsDoubleScore = false;
inline engine::Handle<engine::Component> rocketBuff;  // the HUD timer bar of the current rocket flight
inline int rocketLevel = 0;                      // 0 = no rocket, else 1 … 3
inline std::vector<const TbCharacterSkillConfigs*> skillList;  // the selected skin's skills, filled on first need

// No save file existed at start-up: the first run is the tutorial run.
inline bool IsNewUse = false;
// The tutorial run and its locks; the track streamer sets all four together.
inline bool IsGuide = false;
inline bool GuideOpLimitLeft = false;
inline bool GuideOpLimitRight = false;
inline bool GuideOpLimitDoubleClick = false;

// Run control.
void Init(bool first, bool isTestScene);
void Start();
void Restart();
// Pauses a run in Play. showUI: with the pause dialog (its owner), else for an item offer.
void GamePause(bool showUI);
// Pauses for `owner`; a run already paused keeps every earlier owner too.
void GamePause(PauseOwner owner);
// Releases the pause dialog (false) or the item offer (true); see the owner form.
void GameContinue(bool useBoard);
// Releases `owner`'s pause. When no owner is left, the 3-2-1 countdown runs and Play
// follows; a board starts after it only when `owner` was the board offer and the
// stock holds one. Nothing when the run is in Play.
void GameContinue(PauseOwner owner);
// Whether `owner` holds the run paused.
bool IsPausedBy(PauseOwner owner);

// The run clock, once a frame of Play.
void AddRunTime(float addTime);
// The run-speed row for the player's level: nullptr when the tuning has no rows.
const RunSpeedByLv* GetCurrentRunSpeedConfig();
void ChangeRunSpeedIndex(int rsIndex);
void ChangeRunSpeed(float newSpeed);
void ChangeRunSpeedMultiply(float multiply);
// A slowing hit: true when the run goes on; a second one inside the window ends the run.
bool SlowSpeed(float keepTime);
// One frame's forward advance, from the track streamer.
void AddRunDistance(float addDis);
// Ends every power-up of the run.
void ClearBuffs();
void OnGuideTrigger(GuideType guideType);

// Revive offer values.
int ReviveNeedKey();
bool CanReviveByKey();
bool CanReviveByAd();

// Start-up: loads or makes the player record; a new player sets IsNewUse.
void InitPlayerData();
// Asset names of the selected hero and board models.
std::string GetSkinPrefabName();
std::string GetBoardPrefabName();
bool HasMagnet();

// Crashes: starts the fail sequence and returns at its first wait.
void GameFail(StumbleType stumbleType);

// Power-ups and consumables. A board (not from a revive) takes one hoverboard from the
// stock and counts as a board use; with none in stock it is refused.
void AddBuff(BuffType buffType, bool fromRevive);
void UseAddMultiple(int addMultipleLv);
// Seconds a power-up runs: the upgrade row's KeepTime at the player's level plus the
// selected skin's bonus; 30 for the board; 10 without a row.
float GetBuffKeepTime(BuffType type);
// The selected character skin's extra seconds for a power-up (0 when it has none).
float ExtraBuffTimeByCharacterSkin(BuffType type);
void UseRocket(int rocketLv);

// Back to the state of a fresh process: for tests and the headless runs.
void ResetRunState();

}  // namespace GameManager
}  // namespace game
