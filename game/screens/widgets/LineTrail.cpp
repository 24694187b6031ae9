/*
 * Makes the points of a line trail behind its node like a chain. Each frame Update pins point 0 to
 * the node and works outwards, damping every later point towards the one before it. The x and y
 * velocities persist between frames, one pair per follower, so both lists must stay one shorter
 * than the line.
 */
#include "game/screens/widgets/LineTrail.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace game {

float LineTrail::SmoothDamp(float current, float target, float& velocity, float smoothTimeSec, float dtSec) {
  if (smoothTimeSec <= 0.0f) {
    velocity = 0.0f;
    return target;
  }
  if (dtSec <= 0.0f) return current;
  // From 0 at rest towards 1, with a smooth time of 0.1 and a step of 0.02, omega is 20, x is 0.4
  // and decay about 0.67; the result is about 0.06 and the velocity about 5.4.
  const float omega = 2.0f / smoothTimeSec;
  const float x = omega * dtSec;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dtSec;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    // Without this the leftover speed would carry the next step through the target.
    velocity = 0.0f;
  }
  return output;
}

void LineTrail::FitVelocities(int pointCount) {
  // The clamp keeps an empty line from turning -1 into a huge size. Added followers begin at rest.
  const size_t followers = static_cast<size_t>(std::max(0, pointCount - 1));
  xPointVelocities.resize(followers, 0.0f);
  yPointVelocities.resize(followers, 0.0f);
}

void LineTrail::OnStarted() {
  lr = engine::Handle<engine::LineRenderer>(node().GetComponent<engine::LineRenderer>());
  xPointVelocities.clear();
  yPointVelocities.clear();
  const engine::LineRenderer* line = lr.get();
  FitVelocities(line ? line->positionCount() : 0);
}

void LineTrail::Update() {
  engine::LineRenderer* line = lr.get();
  if (!line) return;
  const int count = line->positionCount();
  // A line whose point count changed keeps the velocities of the points it still has.
  if (xPointVelocities.size() != static_cast<size_t>(std::max(0, count - 1))) FitVelocities(count);
  if (count == 0) return;
  const glm::vec3 origin = transform().position();
  const float dtSec = time().deltaTimeSec;
  // Left of x = 100 the points run towards negative z, otherwise towards positive z. With a
  // spacing of 0.5, point 2 lies 1 unit from the node.
  const float side = origin.x < 100.0f ? -1.0f : 1.0f;
  line->SetPosition(0, origin);
  for (int i = 0; i + 1 < count; ++i) {
    // The leader was already moved in this frame, so the lag builds up from point to point.
    const glm::vec3 leader = line->GetPosition(i);
    glm::vec3 point = line->GetPosition(i + 1);
    point.x = SmoothDamp(point.x, leader.x, xPointVelocities[i], delayTime, dtSec);
    point.y = SmoothDamp(point.y, leader.y, yPointVelocities[i], delayTime, dtSec);
    point.z = origin.z + side * pointsDistance * static_cast<float>(i + 1);
    line->SetPosition(i + 1, point);
  }
}

}  // namespace game
