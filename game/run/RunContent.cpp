/*
 * Describes the run's tuning records and components to the engine's asset layer, so that their
 * fields can be addressed by name. Each table pairs a string with a pointer to member; C++ keeps
 * no member names at run time, so the string is the only name a field has there. The two plain
 * records come first, then the components of the run itself, and the runner's own components
 * follow through RegisterRunnerContent. No game object is created here and no game state is read.
 */
#include "game/run/RunContent.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataRef.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerTable.h"
#include "game/framework/effects/EffectController.h"
#include "game/run/CheckPlayer.h"
#include "game/run/CoinAttractor.h"
#include "game/run/GameConfig.h"
#include "game/run/GameMain.h"
#include "game/run/GamePlayer.h"
#include "game/run/LoadScene.h"
#include "game/run/RunnerContent.h"

namespace game {

// RegisterStruct takes no registry while RegisterComponent does, so the two records are not tied
// to the registry passed in. The lambdas capture nothing and work on the table they are given
// alone.
void RegisterRunContent(engine::ComponentRegistry& registry) {
  // One record of the speed tuning. Renaming a member in C++ leaves its string as it was, so
  // existing data still matches until the string changes too.
  engine::RegisterStruct<RunSpeedByLv>([](engine::FieldTable<RunSpeedByLv>& f) {
    f.Field("AddSpeedInterval", &RunSpeedByLv::AddSpeedInterval);
    f.Field("DiffMapTime", &RunSpeedByLv::DiffMapTime);
    f.Field("level", &RunSpeedByLv::level);
    f.Field("CurrentterrainStyle", &RunSpeedByLv::CurrentterrainStyle);
    f.Field("runSpeeds", &RunSpeedByLv::runSpeeds);
  });
  // The rows carry a name and a member and nothing else: no range and no default is set in this
  // table. The rocket lists are separate rows, and nothing here compares them with one another.
  engine::RegisterStruct<GameConfig>([](engine::FieldTable<GameConfig>& f) {
    f.Field("runSpeedsBylv", &GameConfig::runSpeedsBylv);
    f.Field("magnetRadius", &GameConfig::magnetRadius);
    f.Field("magnetLimitY", &GameConfig::magnetLimitY);
    f.Field("magnetSpeed", &GameConfig::magnetSpeed);
    f.Field("rocketKeepTimes", &GameConfig::rocketKeepTimes);
    f.Field("rocketSpeeds", &GameConfig::rocketSpeeds);
    f.Field("rocketScoreXs", &GameConfig::rocketScoreXs);
    f.Field("rocketEndSpeedIndexs", &GameConfig::rocketEndSpeedIndexs);
    f.Field("jetpackSpeed", &GameConfig::jetpackSpeed);
    f.Field("baseGold", &GameConfig::baseGold);
    f.Field("baseKey", &GameConfig::baseKey);
    f.Field("baseSkate", &GameConfig::baseSkate);
    f.Field("baseMultiple", &GameConfig::baseMultiple);
    f.Field("baseRocket", &GameConfig::baseRocket);
    f.Field("reviveKeyNum", &GameConfig::reviveKeyNum);
    f.Field("reviveAdNum", &GameConfig::reviveAdNum);
    f.Field("revivePlaneTime", &GameConfig::revivePlaneTime);
    f.Field("reviveRoofHeightNum", &GameConfig::reviveRoofHeightNum);
  });
  // OnStarted passes nextScene to RequestSceneLoad, so the field must be filled before the
  // component starts. The same text goes into the failure message: a value of "Game" would give
  // "the game scene 'Game' could not be loaded".
  engine::RegisterComponent<LoadScene>(registry, "LoadScene", [](engine::FieldTable<LoadScene>& f) {
    f.Field("nextScene", &LoadScene::nextScene);
  });
  engine::RegisterComponent<GameMain>(registry, "GameMain", [](engine::FieldTable<GameMain>& f) {
    f.Field("gameConfig", &GameMain::gameConfig);
    f.Field("IsTestScene", &GameMain::IsTestScene);
    f.Field("player", &GameMain::player);
    f.Field("magnetAsset", &GameMain::magnetAsset);
    f.Field("pogostickAsset", &GameMain::pogostickAsset);
    f.Field("jetpackAsset", &GameMain::jetpackAsset);
    f.Field("inputAngleLeftRight", &GameMain::inputAngleLeftRight);
    f.Field("slideDistance", &GameMain::slideDistance);
  });
  engine::RegisterComponent<CoinAttractor>(registry, "CoinAttractor", [](engine::FieldTable<CoinAttractor>& f) {
    f.Field("AttractItem", &CoinAttractor::AttractItem);
  });
  engine::RegisterComponent<CheckPlayer>(registry, "CheckPlayer", [](engine::FieldTable<CheckPlayer>& f) {
    f.Field("target", &CheckPlayer::target);
    f.Field("effectController", &CheckPlayer::effectController);
  });
  // The runner's tables go into the same registry, so a caller of RegisterRunContent need not call
  // RegisterRunnerContent as well.
  RegisterRunnerContent(registry);
}

}  // namespace game
