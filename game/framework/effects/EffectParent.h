// Put by the effect manager on an object that effects are bound to: when the object
// moves, the bound effects are moved to its position (rotation and scale do not follow);
// when it is destroyed, they are removed.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class EffectParent : public engine::Component {
 public:
  // The object's world position when last seen.
  glm::vec3 oldPos{0.0f};

  void OnCreated() override;
  void Update() override;
  void OnDestroyed() override { OnDestruct(); }

 protected:
  virtual void OnDestruct();

 private:
  uint64_t seenStamp_ = 0;  // the transform's change stamp when last looked at
};

}  // namespace game
