// An effect that travels to a target point: straight at a constant speed (Line), easing
// in over a duration (lerp), or not at all (Parabola, moved by something else). It calls
// its end action once when it reaches the target.
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "game/framework/effects/EffectController.h"

namespace game {

enum class EffectMoveType : int { Line = 0, Parabola = 1, lerp = 2 };

class EffectMoveController : public EffectController {
 public:
  // Called when the target is reached; it stays stored.
  std::function<void()> OnMoveEndEvent;
  // The lerp's remaining time in seconds.
  float countTime = 0.0f;

  bool Moving() const { return _moving; }
  const glm::vec3& Target() const { return _target; }
  // Units per second for Line; the move's duration in seconds for lerp.
  float Speed() const { return _speed; }

  // Starts a move at once (replacing one under way), turning the effect's forward axis to the target.
  void MoveTo(EffectMoveType moveType, const glm::vec3& target, float speed, std::function<void()> callBack);
  // The same for effects seen in the XY plane: the up axis turns towards the target.
  void MoveTo_2D(EffectMoveType moveType, const glm::vec3& target, float speed, std::function<void()> callBack);

  void Update() override;

 private:
  void Begin(EffectMoveType moveType, const glm::vec3& target, float speed, std::function<void()> callBack);

  EffectMoveType _moveType = EffectMoveType::Line;
  bool _moving = false;
  glm::vec3 _target{0.0f};
  float _speed = 0.0f;
};

}  // namespace game
