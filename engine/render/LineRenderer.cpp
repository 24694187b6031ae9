/*
 * Gives bounds-checked access to a line's points and keeps the component in the registry's line
 * list while it is enabled.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

namespace engine {

// A negative count becomes 0; cast straight to size_t it would ask for an enormous vector.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0.0f)); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : glm::vec3(0.0f);
}

void LineRenderer::OnEnabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->lines.Add(this);
}
void LineRenderer::OnDisabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->lines.Remove(this);
}

}  // namespace engine
