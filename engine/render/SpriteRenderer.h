// Draws a sprite as a quad in its node's xy plane, sized by the sprite's pixels
// per unit around its pivot, tinted by a colour. Sprites are transparent: they
// draw after opaque geometry, by sortingOrder, then farthest first.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public RenderComponent {
 public:
  std::shared_ptr<Sprite> sprite;
  glm::vec4 color{1.0f};
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  std::shared_ptr<Material> material;  // none: Material::DefaultTransparent(); the sprite's texture is drawn

  // The quad's size in local units.
  glm::vec2 Size() const;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
