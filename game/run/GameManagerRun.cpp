#include "game/run/GameManagerRun.h"

namespace game::GameManager {
namespace {
GameState _gameState = GameState::Menu;
float _gameSpeed = 1.0f;
float _gameSpeedMultiply = 1.0f;
int _runSpeedIndex = 0;
float _runTime = 0.0f;
float _changeSpeedInterval = 0.0f;
double _runDistance = 0.0;
}  // namespace

GameState gameState() { return _gameState; }
void SetGameState(GameState state) { _gameState = state; }
float gameSpeed() { return _gameSpeed; }
float gameSpeedMultiply() { return _gameSpeedMultiply; }
int runSpeedIndex() { return _runSpeedIndex; }
float runTime() { return _runTime; }
float changeSpeedInterval() { return _changeSpeedInterval; }
double runDistance() { return _runDistance; }

void Init(bool, bool) {}
void Start() {}
void Restart() {}
void GamePause(bool) {}
void GamePause(PauseOwner) {}
void GameContinue(bool) {}
void GameContinue(PauseOwner) {}
bool IsPausedBy(PauseOwner) { return false; }
void AddRunTime(float) {}
const RunSpeedByLv* GetCurrentRunSpeedConfig() { return nullptr; }
void ChangeRunSpeedIndex(int) {}
void ChangeRunSpeed(float) {}
void ChangeRunSpeedMultiply(float) {}
bool SlowSpeed(float) { return true; }
void AddRunDistance(float) {}
void ClearBuffs() {}
void OnGuideTrigger(GuideType) {}
int ReviveNeedKey() { return 0; }
bool CanReviveByKey() { return false; }
bool CanReviveByAd() { return false; }
void InitPlayerData() {}
std::string GetSkinPrefabName() { return {}; }
std::string GetBoardPrefabName() { return {}; }
bool HasMagnet() { return false; }
void GameFail(StumbleType) {}
void AddBuff(BuffType, bool) {}
void UseAddMultiple(int) {}
void UseRocket(int) {}
void ResetRunState() {}

}  // namespace game::GameManager
