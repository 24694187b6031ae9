// A carried power-up object (pogostick, jetpack): while in use its effect root is moved
// to another parent, and moved back under the item afterwards.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class HandItem : public engine::Component {
 public:
  engine::Handle<engine::Node> effectRoot;

  // Re-parents the effect root keeping its world placement; resetTrans zeroes its local
  // position and rotation under the new parent.
  void ChangeEffectParent(engine::Node* parent, bool resetTrans);
  // The effect root back under this item, at its origin, unrotated.
  void BackEffectParent();
};

}  // namespace game
