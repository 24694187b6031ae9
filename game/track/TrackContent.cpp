/*
 * Tells the engine how to fill the track's data assets and components from content: each field
 * line pairs a text key with a pointer to the C++ member that takes the value.
 * RegisterTrackContent registers the data assets first, then the components, which go into the
 * registry it is handed. ReadStyle supplies the longest asset table, and MapObjectFields adds the
 * field that several map components share. No track object is created here; the tables only
 * describe the types.
 */
#include "game/track/TrackContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataRef.h"
#include "game/run/GamePlayer.h"
#include "game/track/Coins_Jetpack.h"
#include "game/track/Coins_Pogostick.h"
#include "game/track/GameTerrain.h"
#include "game/track/GuideTrigger.h"
#include "game/track/MapBarrierController.h"
#include "game/track/MapCoinLine.h"
#include "game/track/MapItem.h"
#include "game/track/MapRandomItem.h"
#include "game/track/PoliceController.h"
#include "game/track/TerrainConfig.h"
#include "game/track/TerrainManager.h"
#include "game/track/TerrainStyle.h"

namespace game {
namespace {

// TerrainStyle's pools are worked out once, as the style is read.
void ReadStyle(engine::FieldTable<TerrainStyle>& f) {
  // The compiler checks the member pointers but not the key strings: renaming a member breaks the
  // build, while a mistyped key still compiles. A key changed here must change in the content that
  // uses it too.
  f.Field("Folder", &TerrainStyle::Folder);
  f.Field("FolderStatic", &TerrainStyle::FolderStatic);
  f.Field("FolderDynamic", &TerrainStyle::FolderDynamic);
  f.Field("Folder2", &TerrainStyle::Folder2);
  f.Field("Folder2Static", &TerrainStyle::Folder2Static);
  f.Field("Folder2Dynamic", &TerrainStyle::Folder2Dynamic);
  f.Field("Folder3", &TerrainStyle::Folder3);
  f.Field("Folder3Static", &TerrainStyle::Folder3Static);
  f.Field("Folder3Dynamic", &TerrainStyle::Folder3Dynamic);
  f.Field("StartFolder", &TerrainStyle::StartFolder);
  // The key repeats the member's spelling letter for letter, and content has to match it.
  f.Field("IgoneRepeatCount", &TerrainStyle::IgoneRepeatCount);
  f.Field("Assets", &TerrainStyle::Assets);
  f.Field("StartAssets", &TerrainStyle::StartAssets);
  f.Field("FirstAssets", &TerrainStyle::FirstAssets);
  f.Field("ClassA_Assets", &TerrainStyle::ClassA_Assets);
  // Dynamic_Assets takes a setter instead of a plain field because storing the list must also call
  // ReadyUse, which a plain field would not do. The assignment comes first so that ReadyUse sees
  // the new list and not the previous one. Each time the setter runs, ReadyUse runs again on the
  // same style.
  f.Setter<std::vector<std::string>>(
      "Dynamic_Assets",
      [](TerrainStyle& s, const std::vector<std::string>& v) {
        s.Dynamic_Assets = v;
        s.ReadyUse();
      },
      &TerrainStyle::Dynamic_Assets);
}

// Adds the field that map objects share to the table of one concrete component. It is a template
// because each component has a FieldTable of its own type; T has to derive from MapObject for the
// member pointer to apply. Registrations call it first and then add their own fields, so a field
// added here reaches each component that makes the call.
template <class T>
void MapObjectFields(engine::FieldTable<T>& f) {
  f.Field("IsEnterView", &MapObject::IsEnterView);
}

}  // namespace

void RegisterTrackContent(engine::ComponentRegistry& registry) {
  // A data asset takes two calls: RegisterStruct gives the type its field table, then
  // RegisterDataAsset makes it known as an asset. Neither receives the registry, unlike the
  // component calls further down. The same pair follows for TerrainConfig and LevelConfig.
  engine::RegisterStruct<TerrainStyle>(ReadStyle);
  engine::RegisterDataAsset<TerrainStyle>();
  engine::RegisterStruct<TerrainConfig>([](engine::FieldTable<TerrainConfig>& f) {
    f.Field("guideStyle", &TerrainConfig::guideStyle);
    f.Field("allStyles", &TerrainConfig::allStyles);
    f.Field("allStylesScore", &TerrainConfig::allStylesScore);
    f.Field("nextTerrain", &TerrainConfig::nextTerrain);
    f.Field("nextLevel", &TerrainConfig::nextLevel);
  });
  engine::RegisterDataAsset<TerrainConfig>();
  engine::RegisterStruct<LevelConfig>([](engine::FieldTable<LevelConfig>& f) {
    f.Field("addSpeedScores", &LevelConfig::addSpeedScores);
    f.Field("terrainConfigs", &LevelConfig::terrainConfigs);
  });
  engine::RegisterDataAsset<LevelConfig>();

  // The string is the component's type name for content and is separate from the C++ class name,
  // so renaming the class alone leaves the content name as it was.
  engine::RegisterComponent<GameTerrain>(registry, "GameTerrain", [](engine::FieldTable<GameTerrain>& f) {
    f.Field("Length", &GameTerrain::Length);
    f.Field("HideDistance", &GameTerrain::HideDistance);
    f.Field("IsStart", &GameTerrain::IsStart);
    f.Field("InFirst", &GameTerrain::InFirst);
    f.Field("IsDynamic", &GameTerrain::IsDynamic);
    f.Field("Class", &GameTerrain::Class);
    f.Field("NextTerrains", &GameTerrain::NextTerrains);
    f.Field("NextStyle", &GameTerrain::NextStyle);
  });
  engine::RegisterComponent<MapItem>(registry, "MapItem", [](engine::FieldTable<MapItem>& f) {
    MapObjectFields(f);
    f.Field("itemType", &MapItem::itemType);
    f.Field("objShowMesh", &MapItem::objShowMesh);
    f.Field("rotateSpeed", &MapItem::rotateSpeed);
    f.Field("flyToPlayer", &MapItem::flyToPlayer);
  });
  engine::RegisterComponent<MapBarrierController>(
      registry, "MapBarrierController", [](engine::FieldTable<MapBarrierController>& f) {
        MapObjectFields(f);
        f.Field("objColliders", &MapBarrierController::objColliders);
        f.Field("ShowPercent", &MapBarrierController::ShowPercent);
        f.Field("otherObj", &MapBarrierController::otherObj);
        f.Field("showDistance", &MapBarrierController::showDistance);
        f.Field("hideDistance", &MapBarrierController::hideDistance);
        f.Field("MoveSpeed", &MapBarrierController::MoveSpeed);
        f.Field("objLightsRoot", &MapBarrierController::objLightsRoot);
        f.Field("lstRandomCoinLines", &MapBarrierController::lstRandomCoinLines);
        f.Field("trainRunType", &MapBarrierController::trainRunType);
      });
  // Unlike the controller above, this table does not call MapObjectFields, so it has no
  // IsEnterView key; barrierType is its single field.
  engine::RegisterComponent<MapBarrier>(registry, "MapBarrier", [](engine::FieldTable<MapBarrier>& f) {
    f.Field("barrierType", &MapBarrier::barrierType);
  });
  // RandomNode is a plain struct, not a component: it gets a field table but no name and no place
  // in the registry. It is registered just ahead of MapRandomItem, whose randomNodes field comes
  // next.
  engine::RegisterStruct<RandomNode>([](engine::FieldTable<RandomNode>& f) {
    f.Field("mapItem", &RandomNode::mapItem);
    f.Field("randomRate", &RandomNode::randomRate);
  });
  engine::RegisterComponent<MapRandomItem>(registry, "MapRandomItem", [](engine::FieldTable<MapRandomItem>& f) {
    MapObjectFields(f);
    f.Field("randomNodes", &MapRandomItem::randomNodes);
  });
  engine::RegisterComponent<GuideTrigger>(registry, "GuideTrigger", [](engine::FieldTable<GuideTrigger>& f) {
    MapObjectFields(f);
    f.Field("guideType", &GuideTrigger::guideType);
    f.Field("guideText", &GuideTrigger::guideText);
  });
  engine::RegisterComponent<MapCoinLine>(registry, "MapCoinLine", [](engine::FieldTable<MapCoinLine>& f) {
    MapObjectFields(f);
    f.Field("lstCoins", &MapCoinLine::lstCoins);
    f.Field("clType", &MapCoinLine::clType);
    f.Field("coinCounts", &MapCoinLine::coinCounts);
  });
  engine::RegisterComponent<Coins_Jetpack>(registry, "Coins_Jetpack", [](engine::FieldTable<Coins_Jetpack>& f) {
    MapObjectFields(f);
    f.Field("coinTemplate", &Coins_Jetpack::coinTemplate);
    f.Field("offsetZ", &Coins_Jetpack::offsetZ);
    f.Field("objItemsRoot", &Coins_Jetpack::objItemsRoot);
  });
  engine::RegisterComponent<Coins_Pogostick>(registry, "Coins_Pogostick", [](engine::FieldTable<Coins_Pogostick>& f) {
    MapObjectFields(f);
    // The leading underscores belong to the keys as well as to the members.
    f.Field("_lines", &Coins_Pogostick::_lines);
    f.Field("_itemsRoot", &Coins_Pogostick::_itemsRoot);
    f.Field("_randomItems", &Coins_Pogostick::_randomItems);
  });
  engine::RegisterComponent<TerrainManager>(registry, "TerrainManager", [](engine::FieldTable<TerrainManager>& f) {
    f.Field("debug", &TerrainManager::debug);
    f.Field("terrainConfig", &TerrainManager::terrainConfig);
    f.Field("allTerrainConfigs", &TerrainManager::allTerrainConfigs);
    f.Field("terrainsRoot", &TerrainManager::terrainsRoot);
    f.Field("baseRunSpeed", &TerrainManager::baseRunSpeed);
    f.Field("startOffsetZ", &TerrainManager::startOffsetZ);
    f.Field("lightFlashDistance", &TerrainManager::lightFlashDistance);
    f.Field("reviveClearRange", &TerrainManager::reviveClearRange);
    f.Field("coinsShowDistance", &TerrainManager::coinsShowDistance);
    f.Field("assetCoinsPogostick", &TerrainManager::assetCoinsPogostick);
    f.Field("pogostickCoinsPosY", &TerrainManager::pogostickCoinsPosY);
    f.Field("assetCoinsJetpack", &TerrainManager::assetCoinsJetpack);
    f.Field("jetpackCoinsPosY", &TerrainManager::jetpackCoinsPosY);
    f.Field("backSpeedCurve", &TerrainManager::backSpeedCurve);
    f.Field("backSpeed", &TerrainManager::backSpeed);
    f.Field("backTime", &TerrainManager::backTime);
    f.Field("_successionStaticLimit", &TerrainManager::_successionStaticLimit);
    f.Field("_successionDynamicLimit", &TerrainManager::_successionDynamicLimit);
  });
  engine::RegisterComponent<PoliceController>(registry, "PoliceController", [](engine::FieldTable<PoliceController>& f) {
    // The animator is inherited, so the pointer names ActorController, the class that declares it;
    // a pointer to a base member also works on a PoliceController. No shared helper binds
    // ActorController's fields in this function, so the line has to stand here.
    f.Field("animator", &ActorController::animator);
    f.Field("objModel", &PoliceController::objModel);
    f.Field("player", &PoliceController::player);
    f.Field("startPos", &PoliceController::startPos);
    f.Field("enterPosZ", &PoliceController::enterPosZ);
    f.Field("leavePosZ", &PoliceController::leavePosZ);
    f.Field("enterTime", &PoliceController::enterTime);
    f.Field("leaveTime", &PoliceController::leaveTime);
    f.Field("followTime", &PoliceController::followTime);
    f.Field("followDelay", &PoliceController::followDelay);
    f.Field("moveOffset", &PoliceController::moveOffset);
    f.Field("moveTime", &PoliceController::moveTime);
    f.Field("jumpPower", &PoliceController::jumpPower);
    f.Field("jumpTime", &PoliceController::jumpTime);
  });
}

}  // namespace game
