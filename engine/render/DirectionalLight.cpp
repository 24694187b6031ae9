/*
 * Numbers lights as they are constructed, and enters each in its render registry's list while
 * enabled, if it has one.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Node.h"

namespace engine {
namespace {
// Only ever grows, so the lower of two serials is the older light.
uint64_t nextLightSerial = 1;
}

DirectionalLight::DirectionalLight() : serial_(nextLightSerial++) {}

glm::vec3 DirectionalLight::Direction() const { return glm::normalize(transform().forward()); }

void DirectionalLight::OnEnabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->lights.Add(this);
}
void DirectionalLight::OnDisabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->lights.Remove(this);
}

}  // namespace engine
