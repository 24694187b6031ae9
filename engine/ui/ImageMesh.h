// Mesh generation for images, as plain functions of their settings so that
// every case can be checked without a scene. Meshes are triangle lists in the
// image's local space; each quad is two triangles with its corners in the
// order bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
//
// Sprite measures are in texture pixels; `pixelsPerUnit` converts them to canvas
// units (the sprite's pixels per unit over the canvas's reference, times the
// image's multiplier). Borders are measured from the edges of the whole sprite.
#pragma once
#include <array>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EnumNames.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

struct Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Where a fill starts, one enumeration per fill method (the image keeps it as an int).
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

struct ImageMeshInput {
  Rect rect;
  glm::vec4 color{1.0f};
  const Sprite* sprite = nullptr;  // none: plain colour over the whole rectangle
  ImageType type = ImageType::Simple;
  bool fillCenter = true;          // sliced and tiled: draw the middle part
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;         // 0 to 1
  bool fillClockwise = true;       // radial fills
  float pixelsPerUnit = 1.0f;
};

// Replaces `out` with the image's mesh. Sliced and tiled images whose sprite has
// no border draw as simple and plain tiles respectively; a fill of 0 draws nothing.
void BuildImageMesh(const ImageMeshInput& input, std::vector<UIVertex>& out);

// Tiled images draw at most this many quads; smaller tiles are scaled up to fit.
inline constexpr int kMaxTiledQuads = 16000;

// Sprite measures. Texture coordinates as (u0, v0, u1, v1); edges as (left, bottom, right, top).
glm::vec4 SpriteOuterUV(const Sprite* sprite);
glm::vec4 SpriteInnerUV(const Sprite* sprite);
glm::vec4 SpritePadding(const Sprite* sprite);
// The whole sprite's size in pixels, padding included.
glm::vec2 SpriteSize(const Sprite* sprite);
// The four vertical and four horizontal lines of a nine-sliced mesh, left to right and
// bottom to top: the outer edges (inset by the padding) and the inner border lines.
// Mesh effects that test vertices against these lines get exactly the values used.
struct SliceLines {
  std::array<float, 4> x{};
  std::array<float, 4> y{};
};
SliceLines SlicedLines(const ImageMeshInput& input);
// Shrinks borders (left, bottom, right, top) that do not fit in `size` so that they meet.
glm::vec4 AdjustBorders(glm::vec4 border, glm::vec2 size);

template <>
struct EnumNames<ImageType> {
  static constexpr std::array<std::pair<ImageType, const char*>, 4> values{
      {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Tiled, "Tiled"}, {ImageType::Filled, "Filled"}}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::pair<FillMethod, const char*>, 5> values{{{FillMethod::Horizontal, "Horizontal"},
                                                                             {FillMethod::Vertical, "Vertical"},
                                                                             {FillMethod::Radial90, "Radial90"},
                                                                             {FillMethod::Radial180, "Radial180"},
                                                                             {FillMethod::Radial360, "Radial360"}}};
};

}  // namespace engine
