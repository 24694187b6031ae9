/*
 * Builds the view and projection matrices and uses them to map between world points and target
 * pixels in both directions. Pixels count from the bottom-left of the camera's own viewport, and
 * both mappings take their size from TargetSize so that they agree.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"

namespace engine {
namespace {
uint64_t nextCameraSerial = 1;
}

Camera::Camera() : serial_(nextCameraSerial++) {}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The camera looks along its local +z while glm::perspective expects -z, so z is flipped after
  // the inverse. The node's scale is left out.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // The clamps keep near above 0 and far beyond near, since the projection divides by their
  // difference.
  const float nearZ = glm::max(nearClip, 1e-4f);
  return glm::perspective(glm::radians(fieldOfViewDeg), glm::max(aspect, 1e-4f), nearZ, glm::max(farClip, nearZ + 1e-3f));
}

glm::ivec2 Camera::TargetSize(glm::ivec2 screenSize) const {
  const glm::ivec2 full = targetTexture ? glm::ivec2(targetTexture->width(), targetTexture->height()) : screenSize;
  return glm::max(glm::ivec2(1), glm::ivec2(glm::vec2(full) * glm::vec2(viewportRect.z, viewportRect.w)));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screenSize) const {
  const glm::ivec2 size = TargetSize(screenSize);
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(float(size.x) / float(size.y)) * view;
  // A point in the camera's plane has w near 0; it maps to the viewport centre instead of
  // dividing.
  const glm::vec2 ndc = glm::abs(clip.w) > 1e-6f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
  return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, -view.z};
}

CameraRay Camera::ScreenPointToRay(const glm::vec2& pixel, glm::ivec2 screenSize) const {
  const glm::ivec2 size = TargetSize(screenSize);
  const glm::vec2 ndc = pixel / glm::vec2(size) * 2.0f - 1.0f;
  const glm::mat4 inverse = glm::inverse(ProjectionMatrix(float(size.x) / float(size.y)) * ViewMatrix());
  // Depth -1 is the near plane and 1 the far one, so the ray starts on the near plane.
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

void Camera::OnEnabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->cameras.Add(this);
}
void Camera::OnDisabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->cameras.Remove(this);
}

}  // namespace engine
