// A perspective camera: what it sees (layer mask), how it clears, where it
// draws (the screen or a render texture) and in which order (depth, lowest
// first). Looks along its node's forward (+z), x to the right, y up.
#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Texture.h"

namespace engine {

class DirectionalLight;

enum class CameraClear { Color, DepthOnly, Nothing };

struct CameraRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public RenderComponent {
 public:
  Camera();

  float fieldOfViewDeg = 60.0f;  // vertical
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  CameraClear clearFlags = CameraClear::Color;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draws nodes of layer n
  float depth = 0.0f;                  // cameras draw from the lowest depth up
  std::shared_ptr<RenderTexture> targetTexture;  // none: the screen
  glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the target
  Handle<DirectionalLight> light;  // lights this camera's pass; empty: the scene's light

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }
  // Mirrors z so that the left-handed world maps onto GL's view space.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // The pixel size of what the camera draws into, for a screen of `screenSize`.
  glm::ivec2 TargetSize(glm::ivec2 screenSize) const;

  // A world point in target pixels (x, y from the bottom-left) and its distance ahead in z;
  // the curved-world bend is not applied.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screenSize) const;
  // The ray from the camera through a pixel of its target.
  CameraRay ScreenPointToRay(const glm::vec2& pixel, glm::ivec2 screenSize) const;

  // Order of creation, which breaks ties between cameras of the same depth.
  uint64_t serial() const { return serial_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  uint64_t serial_;
};

}  // namespace engine
