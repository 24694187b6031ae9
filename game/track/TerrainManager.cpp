#include "game/track/TerrainManager.h"

#include "game/track/Coins_Jetpack.h"
#include "game/track/Coins_Pogostick.h"
#include "game/track/GameTerrain.h"
#include "game/track/TrackRandom.h"

namespace game {

TrackRandom& TerrainManager::Random() const { return random ? *random : TrackRandom::Shared(); }
void TerrainManager::SetnowStyle(const engine::DataRef<TerrainStyle>& style) { _nowStyle = style; }
std::string TerrainManager::NowTerrainName() const { return "None"; }
float TerrainManager::runSpeed() const { return baseRunSpeed; }
void TerrainManager::Init(bool) {}
void TerrainManager::OnStart() {}
void TerrainManager::OnRestart() {}
void TerrainManager::OnRevive(const glm::vec3&) {}
void TerrainManager::DoBack(std::function<void()>) {}
void TerrainManager::PreloadAllTerrains(std::function<void()> onFinish, std::function<void(float)>) {
  if (onFinish) onFinish();
}
void TerrainManager::ChangeTerrian(MapType, std::function<void()> onFinish) {
  if (onFinish) onFinish();
}
void TerrainManager::TryChangeTerrainConfig(int) {}
void TerrainManager::MakeJetpackCoins(float, bool) {}
void TerrainManager::RemoveJetpackCoins() {}
void TerrainManager::MakePogostickCoins() {}
void TerrainManager::RemovePogostickCoins() {}
void TerrainManager::Update() {}
void TerrainManager::RandomNextTerrain() {}
bool TerrainManager::TryChangeStyle() { return false; }
void TerrainManager::ChangeStyle(const engine::DataRef<TerrainStyle>&) {}
GameTerrain* TerrainManager::AddNewTerrain(const std::string&, bool) { return nullptr; }
GameTerrain* TerrainManager::AddNewTerrain(engine::Node*) { return nullptr; }
void TerrainManager::RecoverTerrain(engine::Node*) {}
void TerrainManager::Clear() {}
void TerrainManager::OnCreate() { SceneSingleton<TerrainManager>::OnCreate(); }

}  // namespace game
