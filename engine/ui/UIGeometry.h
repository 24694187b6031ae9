// Plain geometry of the UI: rectangles, the vertex record that graphics build
// and mesh effects rewrite, and the nine anchor points used by text and layouts.
#pragma once
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/EnumNames.h"

namespace engine {

// An axis-aligned rectangle: minimum corner and size, y up.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Minimum edges inclusive, maximum edges exclusive, so two touching panels never both contain a point.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
  // The common part of two rectangles; zero size when they do not meet.
  Rect Intersect(const Rect& o) const {
    const glm::vec2 lo = glm::max(min(), o.min());
    const glm::vec2 hi = glm::max(lo, glm::min(max(), o.max()));
    return FromMinMax(lo, hi);
  }
  bool operator==(const Rect&) const = default;
};

// One vertex of a UI mesh. Meshes are triangle lists: three vertices per triangle.
struct UIVertex {
  glm::vec3 position{0.0f};
  glm::vec4 color{1.0f};
  glm::vec2 uv{0.0f};
  bool operator==(const UIVertex&) const = default;
};

// Where text sits in its rectangle and where a layout group puts its children.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom, 1 top) fraction of an anchor.
inline glm::vec2 AnchorFraction(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::pair<TextAnchor, const char*>, 9> values{{
      {TextAnchor::UpperLeft, "UpperLeft"},
      {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},
      {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"},
      {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},
      {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"},
  }};
};

}  // namespace engine
