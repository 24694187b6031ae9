// Composite effects made of child objects: a travelling part that moves the whole group
// to a target, an optional lasting part, and a closing flash, after which the group
// destroys itself. They live once and are not pooled.
#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "game/framework/effects/EffectBase.h"
#include "game/framework/effects/EffectController.h"
#include "game/framework/effects/EffectMoveController.h"

namespace game {

class EffectGroup_MoveFlash : public EffectBase {
 public:
  engine::Handle<engine::Node> _objMoveEffect;
  engine::Handle<engine::Node> _objFlashEffect;
  engine::Handle<EffectMoveController> _moveEffect;  // on the group's own object
  engine::Handle<EffectController> _flashEffect;     // on the flash child

  // Finds the two children by name (paths below the group allowed) and sets up their parts.
  void Init(const std::string& moveEffect, const std::string& flashEffect);
  // Moves the group from pos to target; there the move child goes off, the flash shows for
  // flashTime s, and then the group is destroyed and callBack runs.
  void Show(const glm::vec3& pos, const glm::vec3& target, float speed, float flashTime, EffectMoveType moveType,
            std::function<void()> callBack);

  void OnCreated() override;

 private:
  void SetUp();
};

class EffectGroup_MoveKeepFlash : public EffectBase {
 public:
  engine::Handle<engine::Node> _objMoveEffect;
  engine::Handle<engine::Node> _objKeepEffect;
  engine::Handle<engine::Node> _objFlashEffect;
  engine::Handle<EffectMoveController> _moveEffect;  // on the group's own object
  engine::Handle<EffectController> _keepEffect;      // on the keep child
  engine::Handle<EffectController> _flashEffect;     // on the flash child
  float _flashTime = 0.0f;                           // of the last Show, for StopKeep

  void Init(const std::string& moveEffect, const std::string& keepEffect, const std::string& flashEffect);
  // Moves the group in a line to target; there the keep child shows for keepTime s (without
  // end when <= 0), then the flash for flashTime s, and then the group is destroyed.
  void Show(const glm::vec3& pos, const glm::vec3& target, float speed, float keepTime, float flashTime);
  // Ends the lasting part: the flash shows for the last flash time, then the group is destroyed.
  void StopKeep();

  void OnCreated() override;

 private:
  void SetUp();
  void Flash(float flashTime);
};

}  // namespace game
