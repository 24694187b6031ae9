// A group of obstacles or a train: rolls whether it shows, picks one of its coin
// lines, drives (a train) with warning lights that flash as it comes near, switches
// its colliders on late and itself off behind the camera. MapBarrier sits on each
// obstacle collider and tells the runner's contacts its kind.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/motion/Animator.h"
#include "game/track/MapObject.h"
#include "game/track/TrackTypes.h"

namespace game {

class MapBarrierController : public MapObject {
 public:
  engine::Handle<engine::Node> objColliders;  // switched on when the group's z - showDistance < 20
  int ShowPercent = 100;
  engine::Handle<engine::Node> otherObj;      // shown instead when the group is not
  float showDistance = 0.0f;
  float hideDistance = 0.0f;                  // off once the camera is this far past the group
  float MoveSpeed = 0.0f;                     // along world +z, times the speed factor; < 0 towards the runner
  engine::Handle<engine::Node> objLightsRoot;
  engine::Handle<engine::Animator> lightAnim;  // found by CallStart
  bool lightFlashing = false;
  std::vector<engine::Handle<engine::Node>> lstRandomCoinLines;
  TrainRunType trainRunType = TrainRunType::Enter;
  bool _trainRunning = false;

  // The one rule for "a moving train", shared with the runner's contacts: a group
  // that drives towards the runner.
  bool IsMovingTrain() const { return MoveSpeed < 0.0f; }
  // The same for an object: its own group or the nearest one above it; false without one.
  static bool IsMovingTrain(const engine::Node& node);

  void CallStart() override;
  // Starts a waiting train (its piece came under the runner).
  void TrainsRun() { _trainRunning = true; }
  void Update() override;
};

class MapBarrier : public engine::Component {
 public:
  BarrierType barrierType = BarrierType::Normal;
  bool IsMovingTrain() const { return _isMovingTrain; }

  void OnStarted() override;

 private:
  bool _isMovingTrain = false;
};

}  // namespace game
