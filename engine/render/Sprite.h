// A sprite: a rectangle of a texture with a nine-slice border and a pivot, as data.
// The UI's images and the world's sprite renderers both draw from it.
#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  glm::vec4 rect{0.0f};    // x, y, width, height in texture pixels, from the bottom-left
  glm::vec4 border{0.0f};  // left, bottom, right, top in pixels (nine-slice)
  glm::vec2 pivot{0.5f};   // in the rect, 0..1 from the bottom-left
  float pixelsPerUnit = 100.0f;

  // The rect in texture coordinates: u0, v0, u1, v1.
  glm::vec4 UvRect() const {
    if (!texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
  }
  // A sprite over the whole texture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
      sprite->name = texture->name;
      sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    sprite->texture = std::move(texture);
    return sprite;
  }
};

}  // namespace engine
