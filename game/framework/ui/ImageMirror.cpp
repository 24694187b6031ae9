/*
 * Rewrites an image's finished triangle list, three vertices per triangle, so that the picture
 * looks mirrored. ModifyMesh picks a drawer by the image's type. The simple and sliced drawers
 * pull the vertices into one half or quarter of the rect and hand over to MirrorUtlis, which
 * appends reflected copies, while the tiled drawer changes only texture coordinates. The squeeze
 * has to come first: Mirror reflects whatever it gets about the rect's centre, so a full-size mesh
 * would be covered by its own copies.
 */
#include "game/framework/ui/ImageMirror.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// The engine's vector equality: closer than this squared distance counts as the same point.
constexpr float kSamePointSq = 9.99999944e-11f;

bool SamePoint(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < kSamePointSq;
}

bool Horizontally(MirrorType type) { return type == MirrorType::Horizontal || type == MirrorType::HorizontalAndVertical; }
bool Vertically(MirrorType type) { return type == MirrorType::Vertical || type == MirrorType::HorizontalAndVertical; }

engine::Rect RectOf(const engine::Image& image) { return image.rectTransform().rect(); }

}  // namespace

ImageMirror::ImageMirror() {
  MirrorDic[engine::ImageType::Simple] = std::make_unique<SimpleMirror>();
  MirrorDic[engine::ImageType::Sliced] = std::make_unique<SlicedMirror>();
  MirrorDic[engine::ImageType::Tiled] = std::make_unique<TiledMirror>();
  // Filled meshes can share this drawer's class because it maps every vertex by the same linear
  // rule, whatever shape the fill has cut.
  MirrorDic[engine::ImageType::Filled] = std::make_unique<SimpleMirror>();
}

engine::Image* ImageMirror::image() const { return dynamic_cast<engine::Image*>(graphic()); }

void ImageMirror::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
  if (!isActiveAndEnabled()) return;
  engine::Image* target = image();
  if (!target) return;
  const auto drawer = MirrorDic.find(target->type);
  if (drawer == MirrorDic.end() || !drawer->second) return;
  drawer->second->Draw(*target, vertices, mirrorType);
}

void SimpleMirror::Draw(engine::Image& image, std::vector<engine::UIVertex>& vertices, MirrorType type) {
  const engine::Rect r = RectOf(image);
  for (engine::UIVertex& v : vertices) {
    // With a rect from -50 to 50 on both axes, x 50 becomes 0 and -50 stays, which is the left
    // half; y -50 becomes 0 and 50 stays, which is the top half.
    if (Horizontally(type)) v.position.x = (v.position.x + r.x) * 0.5f;
    if (Vertically(type)) v.position.y = (r.y + v.position.y) * 0.5f + r.height * 0.5f;
  }
  MirrorUtlis::Mirror(r, vertices, type);
}

void SlicedMirror::Draw(engine::Image& drawn, std::vector<engine::UIVertex>& vertices, MirrorType type) {
  const engine::Rect r = RectOf(drawn);
  // The nine-slice lines exactly as the image's own mesh placed them.
  engine::ImageMeshInput input;
  input.rect = drawn.GetPixelAdjustedRect();
  input.sprite = drawn.sprite.get();
  input.pixelsPerUnit = drawn.multipliedPixelsPerUnit();
  const engine::SliceLines lines = engine::SlicedLines(input);
  for (int i = 0; i < 4; ++i) s_VertScratch[i] = {lines.x[i], lines.y[i]};

  for (engine::UIVertex& v : vertices) {
    // The exact comparison relies on the lines matching the mesh bit for bit. In a rect 100 wide,
    // lines at -50, -40, 40, 50 become -50, -40, -10, 0: the borders keep their size and only the
    // middle shrinks.
    if (Horizontally(type) && v.position.x != s_VertScratch[0].x && v.position.x != s_VertScratch[1].x)
      v.position.x -= r.width * 0.5f;
    if (Vertically(type) && v.position.y != s_VertScratch[2].y && v.position.y != s_VertScratch[3].y)
      v.position.y += r.height * 0.5f;
  }
  MirrorUtlis::Mirror(r, vertices, type);
}

void TiledMirror::Draw(engine::Image& image, std::vector<engine::UIVertex>& vertices, MirrorType type) {
  if (vertices.size() < 3) return;
  outerUv = engine::SpriteOuterUV(image.sprite.get());
  const glm::vec3 a = vertices[0].position;
  const glm::vec3 c = vertices[2].position;
  const float tileWidth = c.x - a.x;
  const float tileHeight = c.y - a.y;
  const bool flipColumns = Horizontally(type) && tileWidth != 0.0f;
  const bool flipRows = Vertically(type) && tileHeight != 0.0f;
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
    engine::UIVertex* triangle = &vertices[i];
    float xMin = triangle[0].position.x, xMax = xMin, yMin = triangle[0].position.y, yMax = yMin;
    for (int k = 1; k < 3; ++k) {
      xMin = std::min(xMin, triangle[k].position.x);
      xMax = std::max(xMax, triangle[k].position.x);
      yMin = std::min(yMin, triangle[k].position.y);
      yMax = std::max(yMax, triangle[k].position.y);
    }
    if (flipColumns) {
      // Counts tiles from the first one's far edge: its own centre lies at -0.5 and rounds up to
      // 0, the next at 0.5 gives 1 and is flipped, the third gives 2 and is not.
      const int column = static_cast<int>(std::ceil(((xMin + xMax) * 0.5f - c.x) / tileWidth));
      if (column % 2 != 0)
        for (int k = 0; k < 3; ++k) triangle[k].uv.x = outerUv.x + outerUv.z - triangle[k].uv.x;
    }
    if (flipRows) {
      const int row = static_cast<int>(std::ceil(((yMin + yMax) * 0.5f - c.y) / tileHeight));
      if (row % 2 != 0)
        for (int k = 0; k < 3; ++k) triangle[k].uv.y = outerUv.y + outerUv.w - triangle[k].uv.y;
    }
  }
}

void MirrorUtlis::Mirror(const engine::Rect& rect, std::vector<engine::UIVertex>& vertices, MirrorType type) {
  Mirror(rect, vertices, type, vertices.size());
}

void MirrorUtlis::Mirror(const engine::Rect& rect, std::vector<engine::UIVertex>& vertices, MirrorType type, size_t count) {
  count = std::min(count, vertices.size());
  switch (type) {
    case MirrorType::Horizontal:
      vertices.reserve(vertices.size() + count);
      for (size_t i = 0; i < count; ++i) vertices.push_back(HorizontalMirror(rect, vertices[i]));
      break;
    case MirrorType::Vertical:
      vertices.reserve(vertices.size() + count);
      for (size_t i = 0; i < count; ++i) vertices.push_back(VerticalMirror(rect, vertices[i]));
      break;
    case MirrorType::HorizontalAndVertical: {
      vertices.reserve(vertices.size() + count * 3);
      for (size_t i = 0; i < count; ++i) vertices.push_back(HorizontalMirror(rect, vertices[i]));
      // The horizontal copies directly follow the originals when count covers the whole list, so
      // this second pass mirrors both: 6 vertices become 12, then 24.
      const size_t doubled = count * 2;
      for (size_t i = 0; i < doubled; ++i) vertices.push_back(VerticalMirror(rect, vertices[i]));
      break;
    }
  }
  RemoveVertices(vertices);
}

engine::UIVertex MirrorUtlis::HorizontalMirror(const engine::Rect& rect, engine::UIVertex vertex) {
  // Only the position is reflected; the texture coordinates stay with the vertex, which is what
  // turns the picture around. About a centre at 20, x 5 becomes 35.
  vertex.position.x = 2.0f * rect.center().x - vertex.position.x;
  return vertex;
}

engine::UIVertex MirrorUtlis::VerticalMirror(const engine::Rect& rect, engine::UIVertex vertex) {
  vertex.position.y = 2.0f * rect.center().y - vertex.position.y;
  return vertex;
}

void MirrorUtlis::RemoveVertices(std::vector<engine::UIVertex>& vertices) {
  size_t n = vertices.size();
  if (n < 3) return;
  for (size_t i = 2; i < n; i += 3) {
    const glm::vec3& a = vertices[i - 2].position;
    const glm::vec3& b = vertices[i - 1].position;
    const glm::vec3& c = vertices[i].position;
    // Only coinciding corners count, so a triangle with three distinct points on one line stays.
    if (SamePoint(a, b) || SamePoint(b, c) || SamePoint(a, c)) {
      ChaneVertices(vertices, i - 1, n - 3);
      ChaneVertices(vertices, i - 2, n - 2);
      ChaneVertices(vertices, i, n - 1);
      // n is both the end of the live part and the loop's bound, so triangles swapped behind it
      // are not visited again.
      n -= 3;
    }
  }
  vertices.resize(n);
}

void MirrorUtlis::ChaneVertices(std::vector<engine::UIVertex>& vertices, size_t a, size_t b) { std::swap(vertices[a], vertices[b]); }

}  // namespace game
