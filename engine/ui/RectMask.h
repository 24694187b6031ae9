// Clips the drawing and the hit testing of everything under its node to its
// rectangle (the node's own graphic is not clipped). Masks nest: each clips
// within the ones above it.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
