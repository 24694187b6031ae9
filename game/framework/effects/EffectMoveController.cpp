/*
 * Drives one move at a time: MoveTo and MoveTo_2D turn the effect and store the move through
 * Begin, and Update then advances it. Update tests for arrival before it moves anything, so the
 * end action runs in an update that starts within one step of the target, whatever brought the
 * effect there. Starting a new move also replaces the end action of the old one, which then does
 * not run.
 */
#include "game/framework/effects/EffectMoveController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

// Targets closer than 0.00001 units give no direction to turn to.
constexpr float kMinDirectionSq = 1e-10f;

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 delta = to - from;
  const float distance = glm::length(delta);
  if (distance <= maxStep || distance == 0.0f) return to;
  return from + delta / distance * maxStep;
}

}  // namespace

void EffectMoveController::Begin(EffectMoveType moveType, const glm::vec3& target, float speed,
                                 std::function<void()> callBack) {
  _moveType = moveType;
  OnMoveEndEvent = std::move(callBack);
  _target = target;
  _speed = speed;
  countTime = speed;
  _moving = true;
}

void EffectMoveController::MoveTo(EffectMoveType moveType, const glm::vec3& target, float speed,
                                  std::function<void()> callBack) {
  const glm::vec3 direction = target - transform().position();
  if (glm::length2(direction) >= kMinDirectionSq) {
    const glm::vec3 forward = glm::normalize(direction);
    // Straight up or down has no turn about the world's up axis; measure from forward instead.
    const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    transform().SetRotation(glm::quatLookAtLH(forward, up));
  }
  Begin(moveType, target, speed, std::move(callBack));
}

void EffectMoveController::MoveTo_2D(EffectMoveType moveType, const glm::vec3& target, float speed,
                                     std::function<void()> callBack) {
  const glm::vec3 position = transform().position();
  const glm::vec2 direction(target.x - position.x, target.y - position.y);
  if (glm::length2(direction) >= kMinDirectionSq)
    transform().SetRotation(glm::angleAxis(std::atan2(-direction.x, direction.y), glm::vec3(0, 0, 1)));
  Begin(moveType, target, speed, std::move(callBack));
}

void EffectMoveController::Update() {
  if (!_moving) return;
  const float dtSec = time().deltaTimeSec;
  const float step = std::max(_speed * dtSec, 0.0f);
  if (glm::distance(transform().position(), _target) <= step) {
    transform().SetPosition(_target);
    // Cleared before the call, so Moving() already reads false inside the end action.
    _moving = false;
    if (OnMoveEndEvent) OnMoveEndEvent();
  }
  switch (_moveType) {
    case EffectMoveType::Line:
      transform().SetPosition(MoveTowards(transform().position(), _target, step));
      break;
    case EffectMoveType::lerp: {
      if (countTime > 0) countTime -= dtSec;
      // A duration of 0 or less means "be there now", not a division by zero.
      const float t = _speed > 0 ? std::clamp((_speed - countTime) / _speed, 0.0f, 1.0f) : 1.0f;
      // The blend starts from the current position, not from where the move began. From 0 to 8
      // with a duration of 1 s and updates of 0.25 s, t is 0.25, 0.5, 0.75, 1 and the positions
      // are 2, 5, 7.25, 8.
      transform().SetPosition(glm::mix(transform().position(), _target, t));
      break;
    }
    case EffectMoveType::Parabola:
      break;
  }
}

}  // namespace game
