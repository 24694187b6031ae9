// A trail drawn by the line renderer of its node: point 0 sits on the node and
// each later point follows the one before it in x and y with a smoothing delay,
// spaced along the track's depth axis.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class LineRenderer;
}

namespace game {

class LineTrail : public engine::Component {
 public:
  float delayTime = 0.1f;       // smoothing time of each point's follow, seconds; 0 follows at once
  float pointsDistance = 0.5f;  // spacing of the points along z, world units
  engine::Handle<engine::LineRenderer> lr;
  std::vector<float> xPointVelocities;  // points 1 ... n - 1
  std::vector<float> yPointVelocities;

  void OnStarted() override;
  void Update() override;

  // The critically damped step of `current` towards `target` (no speed limit); a smooth
  // time of 0 or less arrives at once, a step of no time stays where it is.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTimeSec, float dtSec);

 private:
  void FitVelocities(int pointCount);
};

}  // namespace game
