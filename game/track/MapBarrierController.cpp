/*
 * Runs an obstacle group from its placement until it falls behind the camera. CallStart rolls
 * visibility, picks a coin line, starts the pickups and resets lights and colliders; Update then
 * moves a running train, fires its lights and either retires the group or enables its colliders.
 * CallStart has to come before Update, because it sets _trainRunning and finds lightAnim. A train
 * that is not of the Load type stands still until TrainsRun is called.
 */
#include "game/track/MapBarrierController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/run/GameManagerRun.h"
#include "game/track/MapItem.h"
#include "game/track/TerrainManager.h"
#include "game/track/TrackRandom.h"
#include "game/track/TrackRunner.h"

namespace game {
namespace {

// Starts what a piece's start missed because it lay inside an object that was inactive then.
void StartInside(engine::Node& root) {
  std::vector<MapObject*> objects;
  root.GetComponentsInChildren<MapObject>(objects);
  for (MapObject* object : objects) object->CallStart();
}

}  // namespace

bool MapBarrierController::IsMovingTrain(const engine::Node& node) {
  const MapBarrierController* group = node.GetComponentInParent<MapBarrierController>();
  return group && group->IsMovingTrain();
}

void MapBarrierController::CallStart() {
  TrackRandom& random = TerrainManager::TrackRandomSource();
  // A Load train drives from its start on; another type waits for TrainsRun.
  _trainRunning = trainRunType == TrainRunType::Load;
  if (ShowPercent < 100) {
    // One roll decides for both nodes, so they never show together: with ShowPercent 30, a roll of
    // 29 shows the group and a roll of 30 shows otherObj.
    const int r = random.Range(0, 100);
    node().SetActive(r < ShowPercent);
    if (engine::Node* other = otherObj.get()) {
      // Read before the switch, because only a node that this roll wakes needs its objects started
      // here.
      const bool wasActive = other->activeInHierarchy();
      other->SetActive(r >= ShowPercent);
      if (!wasActive && other->activeInHierarchy()) StartInside(*other);
    }
  }
  if (node().activeSelf()) {
    if (lstRandomCoinLines.size() > 1) {
      const int chosen = random.Range(0, static_cast<int>(lstRandomCoinLines.size()));
      for (size_t i = 0; i < lstRandomCoinLines.size(); ++i)
        if (engine::Node* line = lstRandomCoinLines[i].get()) line->SetActive(static_cast<int>(i) == chosen);
      // The chosen line may have been inactive when the piece listed what to start.
      if (engine::Node* line = lstRandomCoinLines[static_cast<size_t>(chosen)].get())
        if (line->activeInHierarchy()) StartInside(*line);
    }
    // Comes after the choice of line: MapItem::CallStart returns early for an inactive item, so
    // the coins of the lines not chosen stay unstarted.
    std::vector<MapItem*> items;
    node().GetComponentsInChildren<MapItem>(items);
    for (MapItem* item : items) item->CallStart();
  }
  if (engine::Node* lights = objLightsRoot.get()) {
    lights->SetActive(MoveSpeed != 0.0f);
    lightAnim = engine::Handle<engine::Animator>(lights->GetComponent<engine::Animator>());
    if (engine::Animator* anim = lightAnim.get()) anim->SetTrigger("Normal");
    lightFlashing = false;
  }
  if (engine::Node* colliders = objColliders.get()) colliders->SetActive(false);
}

void MapBarrierController::Update() {
  if (GameManager::gameState() == GameState::Pause) return;
  engine::Transform& t = transform();
  if (_trainRunning && MoveSpeed != 0.0f) {
    t.Translate({0.0f, 0.0f, MoveSpeed * time().deltaTimeSec * GameManager::gameSpeed()});
    if (!lightFlashing)
      if (engine::Node* lights = objLightsRoot.get()) {
        const TerrainManager* manager = TerrainManager::haveInstance() ? TerrainManager::Instance() : nullptr;
        const float flashDistance = manager ? manager->lightFlashDistance : 80.0f;
        if (lights->transform().position().z < flashDistance) {
          if (engine::Animator* anim = lightAnim.get()) anim->SetTrigger("Flash");
          // Latched until the next CallStart, so the trigger fires once per placement and not on
          // every frame.
          lightFlashing = true;
        }
      }
  }
  // Read after the move, so both distance checks below use this frame's position.
  const float z = t.position().z;
  if (TrackRunner::CameraPosZ() > z + hideDistance) {
    node().SetActive(false);
    return;
  }
  if (engine::Node* colliders = objColliders.get())
    if (!colliders->activeSelf() && z - showDistance < 20.0f) colliders->SetActive(true);
}

// The answer is kept from here on; a later change of MoveSpeed does not reach it.
void MapBarrier::OnStarted() { _isMovingTrain = MapBarrierController::IsMovingTrain(node()); }

}  // namespace game
