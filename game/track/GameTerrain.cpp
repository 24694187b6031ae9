#include "game/track/GameTerrain.h"

#include "game/track/MapBarrierController.h"
#include "game/track/MapCoinLine.h"
#include "game/track/MapItem.h"

namespace game {

void GameTerrain::OnCreated() {}
void GameTerrain::Restart(bool) {}
void GameTerrain::OnUpdate(bool, float) {}
void GameTerrain::OnRevive(const glm::vec3&, float) {}
void GameTerrain::TrainsRun() {}

}  // namespace game
