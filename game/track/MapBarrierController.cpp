#include "game/track/MapBarrierController.h"

namespace game {

bool MapBarrierController::IsMovingTrain(const engine::Node& node) {
  const MapBarrierController* group = node.GetComponentInParent<MapBarrierController>();
  return group && group->IsMovingTrain();
}

void MapBarrierController::CallStart() {}
void MapBarrierController::Update() {}

void MapBarrier::OnStarted() { _isMovingTrain = MapBarrierController::IsMovingTrain(node()); }

}  // namespace game
