// The 2D screen-space batch the UI draws into: textured, tinted quads and
// triangles in screen pixels (origin at the bottom-left, y up), each with an
// optional clip rectangle. Consecutive draws with the same texture and clip
// merge into one command. The render system draws the batch over every camera,
// in the order it was filled, at the end of the render phase, then empties it.
//
// Lifetime: the batch keeps raw texture pointers until it is drawn; keep the
// textures (sprites, render textures, the font's atlas pages) alive until then.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;
struct TextLayout;
class FontLibrary;

struct ScreenVertex {
  glm::vec2 position{0.0f};  // pixels
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

struct ScreenCommand {
  const Texture* texture = nullptr;  // never null: white when drawn without one
  bool clipped = false;
  glm::vec4 clip{0.0f};              // x, y, width, height in pixels
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;          // a triangle list
};

class ScreenBatch {
 public:
  // A quad over `rect` (x, y, width, height in pixels), with texture coordinates
  // `uv` (u0, v0 at the bottom-left, u1, v1 at the top-right), tinted by `color`.
  // A null texture draws plain colour.
  void DrawQuad(const Texture* texture, const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& color,
                const std::optional<glm::vec4>& clip = std::nullopt);
  // A quad from four corners in order bottom-left, top-left, top-right, bottom-right
  // (rotated or skewed UI), each with its texture coordinate.
  void DrawQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                const std::optional<glm::vec4>& clip = std::nullopt);
  // Triangles made by the caller (sliced, tiled or filled images): three vertices each.
  void DrawTriangles(const Texture* texture, std::span<const ScreenVertex> vertices,
                     const std::optional<glm::vec4>& clip = std::nullopt);
  // Laid-out text with the top-left of its box at `origin` (pixels), tinted by `color`;
  // the glyphs come from the font library's atlas pages.
  void DrawText(const FontLibrary& fonts, const TextLayout& layout, const glm::vec2& origin, const glm::vec4& color,
                const std::optional<glm::vec4>& clip = std::nullopt);

  // Adds the draws of `other` after this batch's own, in their order.
  void Append(const ScreenBatch& other);

  void Clear();
  bool empty() const { return commands_.empty(); }
  const std::vector<ScreenVertex>& vertices() const { return vertices_; }
  const std::vector<ScreenCommand>& commands() const { return commands_; }

 private:
  // The command the next vertices join: the last one when texture and clip match.
  ScreenCommand& CommandFor(const Texture* texture, const std::optional<glm::vec4>& clip);

  std::vector<ScreenVertex> vertices_;
  std::vector<ScreenCommand> commands_;
};

}  // namespace engine
