// The scene's one directional light, shining along its node's forward, and the
// ambient light that comes with it. With several enabled, the one created first is used.
// A camera-only light is never the scene's: it lights just the cameras that name it
// (a model preview with its own lighting).
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/RenderRegistry.h"

namespace engine {

class DirectionalLight : public RenderComponent {
 public:
  DirectionalLight();

  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  glm::vec3 ambientColor{0.38f, 0.40f, 0.45f};
  bool cameraOnly = false;

  // The direction the light travels in world space.
  glm::vec3 Direction() const;

  uint64_t serial() const { return serial_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  uint64_t serial_;
};

}  // namespace engine
