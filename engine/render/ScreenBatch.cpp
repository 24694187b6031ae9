/*
 * Collects screen-space triangles in one vertex array, with a command for each run of vertices
 * that shares a texture and clip. A draw first gets its command from CommandFor, then appends its
 * vertices and raises that command's count. This keeps a command's vertices contiguous, and only
 * the last command can still grow.
 */
#include "engine/render/ScreenBatch.h"

#include "engine/render/Text.h"
#include "engine/render/Texture.h"

namespace engine {

ScreenCommand& ScreenBatch::CommandFor(const Texture* texture, const std::optional<glm::vec4>& clip) {
  if (!texture) texture = Texture::White().get();
  if (!commands_.empty()) {
    // Only the last command is compared, so draw order is kept: textures A, B, A give three
    // commands.
    ScreenCommand& last = commands_.back();
    if (last.texture == texture && last.clipped == clip.has_value() && (!clip || last.clip == *clip)) return last;
  }
  // Growing the vector may move the commands, so a reference returned earlier must not be used
  // after this.
  ScreenCommand& command = commands_.emplace_back();
  command.texture = texture;
  command.clipped = clip.has_value();
  command.clip = clip.value_or(glm::vec4(0.0f));
  command.firstVertex = static_cast<uint32_t>(vertices_.size());
  return command;
}

void ScreenBatch::DrawQuad(const Texture* texture, const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& color,
                           const std::optional<glm::vec4>& clip) {
  const glm::vec2 corners[4] = {{rect.x, rect.y}, {rect.x, rect.y + rect.w}, {rect.x + rect.z, rect.y + rect.w}, {rect.x + rect.z, rect.y}};
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
  DrawQuad(texture, corners, uvs, color, clip);
}

void ScreenBatch::DrawQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                           const glm::vec4& color, const std::optional<glm::vec4>& clip) {
  ScreenCommand& command = CommandFor(texture, clip);
  // Two triangles share the diagonal from corner 0 to corner 2.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({corners[i], uvs[i], color});
  command.vertexCount += 6;
}

void ScreenBatch::DrawTriangles(const Texture* texture, std::span<const ScreenVertex> vertices,
                                const std::optional<glm::vec4>& clip) {
  // An incomplete last triangle is dropped: 7 vertices give 7 - 1 = 6. Returning before CommandFor
  // keeps empty commands out of the list.
  const size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  ScreenCommand& command = CommandFor(texture, clip);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count));
  command.vertexCount += static_cast<uint32_t>(count);
}

void ScreenBatch::DrawText(const FontLibrary& fonts, const TextLayout& layout, const glm::vec2& origin, const glm::vec4& color,
                           const std::optional<glm::vec4>& clip) {
  for (const GlyphQuad& g : layout.glyphs) {
    if (g.max.x <= g.min.x) continue;  // a space or a glyph without ink
    const Texture* page = fonts.Page(g.page);
    DrawQuad(page, glm::vec4(origin + g.min, g.max - g.min), glm::vec4(g.uvMin, g.uvMax), color, clip);
  }
}

void ScreenBatch::Append(const ScreenBatch& other) {
  for (const ScreenCommand& c : other.commands_) {
    // CommandFor sets a new firstVertex for this array, and lets the first appended draw merge
    // with this batch's last command.
    ScreenCommand& command = CommandFor(c.texture, c.clipped ? std::optional<glm::vec4>(c.clip) : std::nullopt);
    const auto first = other.vertices_.begin() + c.firstVertex;
    vertices_.insert(vertices_.end(), first, first + c.vertexCount);
    command.vertexCount += c.vertexCount;
  }
}

void ScreenBatch::Clear() {
  vertices_.clear();
  commands_.clear();
}

}  // namespace engine
