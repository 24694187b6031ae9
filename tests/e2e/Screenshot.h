// Reading a screenshot back for the e2e checks.
#pragma once
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace e2e {

struct Picture {
  int width = 0, height = 0;
  std::vector<glm::u8vec4> pixels;  // top row first, as the file stores them
  glm::u8vec4 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // The pixel at window coordinates (y up, as the UI places things).
  glm::u8vec4 AtWindow(int x, int y) const { return At(x, height - 1 - y); }
};

// Read through the engine's own image loader; an empty picture when the file cannot be read.
inline Picture ReadPng(const std::filesystem::path& path) {
  Picture picture;
  const std::shared_ptr<engine::Texture> texture = engine::LoadTexture(path);
  if (!texture) return picture;
  picture.width = texture->width();
  picture.height = texture->height();
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  // Textures keep the bottom row first; the picture keeps the file's order.
  const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(&picture.pixels[static_cast<size_t>(y) * picture.width],
                texture->pixels().data() + static_cast<size_t>(picture.height - 1 - y) * rowBytes, rowBytes);
  return picture;
}

inline bool Near(glm::u8vec4 a, glm::vec3 expected, int tolerance = 8) {
  const glm::vec3 e = glm::clamp(expected, 0.0f, 1.0f) * 255.0f;
  return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance;
}

}  // namespace e2e
