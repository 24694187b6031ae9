/*
 * Derives a sprite's local size from its pixels and enters the renderer in the render lists while
 * it is enabled.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

glm::vec2 SpriteRenderer::Size() const {
  // A zero size makes the raycast miss.
  if (!sprite || sprite->pixelsPerUnit <= 0.0f) return glm::vec2(0.0f);
  return glm::vec2(sprite->rect.z, sprite->rect.w) / sprite->pixelsPerUnit;
}

void SpriteRenderer::OnEnabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->sprites.Add(this);
}
void SpriteRenderer::OnDisabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->sprites.Remove(this);
}

}  // namespace engine
