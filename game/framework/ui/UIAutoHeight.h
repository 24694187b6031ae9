// Sizes a UI rectangle's height in proportion to its parent's, once, when it
// is created: the authored heights of the two give the ratio, the parent's
// current height the result. The width is left alone.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class UIAutoHeight : public engine::Component {
 public:
  engine::Handle<engine::Node> myTrans;      // this node, whose rect transform is sized
  engine::Handle<engine::Node> parentTrans;  // its parent, when that has a rect transform
  float defHeight = 0.0f;                    // authored: this rectangle's height ...
  float parentDefHeight = 0.0f;              // ... against the parent's
  float scale = 0.0f;

  void OnCreated() override;
};

}  // namespace game
