// Base of the characters an animator drives: triggers by name, and the state enter and
// exit notices that the state relays pass on. ActorMoveController adds a walk along
// waypoints at a fixed speed; a concrete walker says how it turns towards a point.
#pragma once
#include <deque>
#include <functional>
#include <stack>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/motion/Animator.h"

namespace game {

class ActorController : public engine::Component {
 public:
  // Set in content, or taken from the actor's own node when it is created.
  engine::Handle<engine::Animator> animator;
  engine::Animator* Anim() const { return animator.get(); }

  // Sets the animator trigger `action`; nothing without an animator.
  virtual void DoTrigger(const std::string& action);
  // Called by the state relays with the state's name.
  virtual void OnAnimEnter(const std::string& animName);
  virtual void OnAnimExit(const std::string& animName);

  void OnCreated() override { OnCreate(); }

 protected:
  ActorController() = default;
  // The creation hook; overrides call the base first.
  virtual void OnCreate();
};

class ActorMoveController : public ActorController {
 public:
  float Speed = 2.0f;  // world units per second

  // Walks to one point; replaces any walk under way.
  void MoveTo(const glm::vec3& target, std::function<void(bool)> onMoveEnd);
  // Walks the points in order; onMoveEnd(false) at each point but the last, (true) there.
  // An empty path stops any walk under way and logs a warning.
  void Move(const std::vector<glm::vec3>& path, std::function<void(bool)> onMoveEnd);
  // The same with the top of the stack first; the stack is left empty.
  void Move(std::stack<glm::vec3>& path, std::function<void(bool)> onMoveEnd);
  // Stops where the actor stands and forgets the waypoints and the end action.
  void Reset();
  bool isMoving() const { return _isMoving; }

  void Update() override;

 protected:
  ActorMoveController() = default;
  // Turns the actor towards a point.
  virtual void LookAt(const glm::vec3& target) = 0;

 private:
  bool _isMoving = false;
  glm::vec3 _nowTarget{0.0f};
  std::deque<glm::vec3> _nowPath;
  std::function<void(bool)> _onMoveEnd;
};

}  // namespace game
