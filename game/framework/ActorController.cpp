/*
 * Walks an actor along waypoints and passes triggers on to its animator. A walk is one current
 * target plus a queue of the points after it; MoveTo and both Move overloads set these up, and
 * Update steps towards the target and draws the next one from the queue. The end action is called
 * from Update alone, so stopping or replacing a walk drops the old action uncalled.
 */
#include "game/framework/ActorController.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {

void ActorController::OnCreate() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void ActorController::DoTrigger(const std::string& action) {
  if (engine::Animator* anim = animator.get()) anim->SetTrigger(action);
}

void ActorController::OnAnimEnter(const std::string& animName) { engine::LogInfo("OnAnimEnter:" + animName); }

void ActorController::OnAnimExit(const std::string& animName) { engine::LogInfo("OnAnimExit:" + animName); }

void ActorMoveController::MoveTo(const glm::vec3& target, std::function<void(bool)> onMoveEnd) {
  _nowTarget = target;
  LookAt(target);
  _onMoveEnd = std::move(onMoveEnd);
  _isMoving = true;
  _nowPath.clear();
}

void ActorMoveController::Move(const std::vector<glm::vec3>& path, std::function<void(bool)> onMoveEnd) {
  if (_isMoving) Reset();
  if (path.empty()) {
    engine::LogWarning("ActorMoveController: an empty path on '" + node().Path() + "'; nothing to walk");
    return;
  }
  MoveTo(path[0], std::move(onMoveEnd));
  // Has to follow MoveTo, which clears the queue. For points A, B, C the target is A and the queue
  // holds B, C.
  _nowPath.assign(path.begin() + 1, path.end());
}

void ActorMoveController::Move(std::stack<glm::vec3>& path, std::function<void(bool)> onMoveEnd) {
  if (_isMoving) Reset();
  if (path.empty()) {
    engine::LogWarning("ActorMoveController: an empty path on '" + node().Path() + "'; nothing to walk");
    return;
  }
  const glm::vec3 first = path.top();
  path.pop();
  MoveTo(first, std::move(onMoveEnd));
  for (; !path.empty(); path.pop()) _nowPath.push_back(path.top());
}

void ActorMoveController::Reset() {
  _isMoving = false;
  _nowPath.clear();
  _onMoveEnd = nullptr;
}

void ActorMoveController::Update() {
  if (!_isMoving) return;
  const float step = Speed * time().deltaTimeSec;
  const glm::vec3 position = transform().position();
  const glm::vec3 toTarget = _nowTarget - position;
  const float distance = glm::length(toTarget);
  // With Speed 2 and a 0.1 s frame the step is 0.2: from 0.5 away the actor moves 0.2, from 0.15
  // it counts as arrived. For a step of zero or more, the test also rules out dividing by a zero
  // distance.
  if (distance > step) {
    transform().SetPosition(position + toTarget / distance * step);
    return;
  }
  // Reached: the actor is not snapped onto the point.
  bool end = true;
  // At most one waypoint is taken per call, however long the step.
  if (_nowPath.empty()) {
    _isMoving = false;
  } else {
    _nowTarget = _nowPath.front();
    _nowPath.pop_front();
    LookAt(_nowTarget);
    end = false;
  }
  // A copy: the end action may start a new walk, replacing the stored one.
  if (auto onMoveEnd = _onMoveEnd) onMoveEnd(end);
}

}  // namespace game
