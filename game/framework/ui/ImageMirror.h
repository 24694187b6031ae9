// A mesh effect that makes an image symmetric, so that an artist draws only half
// (or a quarter) of a symmetric picture. Simple, filled and sliced meshes are
// squeezed into the left half, the top half or the top-left quarter and mirrored
// copies are appended; tiled meshes keep their tiles and flip the texture of
// every other tile. It runs on every rebuild of its image's mesh.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/UIGeometry.h"

namespace engine {
class Image;
}

namespace game {

enum class MirrorType { Horizontal, Vertical, HorizontalAndVertical };

// A drawer for one kind of image mesh; rewrites the triangle list in place.
class IMirror {
 public:
  virtual ~IMirror() = default;
  virtual void Draw(engine::Image& image, std::vector<engine::UIVertex>& vertices, MirrorType type) = 0;
};

class SimpleMirror final : public IMirror {
 public:
  void Draw(engine::Image& image, std::vector<engine::UIVertex>& vertices, MirrorType type) override;
};

class SlicedMirror final : public IMirror {
 public:
  void Draw(engine::Image& image, std::vector<engine::UIVertex>& vertices, MirrorType type) override;

 private:
  // The nine-slice corner lines (left-bottom outer, inner, inner, right-top outer).
  std::array<glm::vec2, 4> s_VertScratch{};
};

class TiledMirror final : public IMirror {
 public:
  // A first tile without width (or height) leaves that axis unflipped.
  void Draw(engine::Image& image, std::vector<engine::UIVertex>& vertices, MirrorType type) override;

 private:
  glm::vec4 outerUv{0.0f, 0.0f, 1.0f, 1.0f};  // uMin, vMin, uMax, vMax of the sprite
};

struct MirrorUtlis {
  // Appends mirrored copies of every vertex by type, then removes degenerate triangles.
  static void Mirror(const engine::Rect& rect, std::vector<engine::UIVertex>& vertices, MirrorType type);
  // The same for the first `count` vertices.
  static void Mirror(const engine::Rect& rect, std::vector<engine::UIVertex>& vertices, MirrorType type, size_t count);
  static engine::UIVertex HorizontalMirror(const engine::Rect& rect, engine::UIVertex vertex);
  static engine::UIVertex VerticalMirror(const engine::Rect& rect, engine::UIVertex vertex);
  // Swaps each triangle with two equal corners for the last live one and drops them from the end.
  static void RemoveVertices(std::vector<engine::UIVertex>& vertices);
  static void ChaneVertices(std::vector<engine::UIVertex>& vertices, size_t a, size_t b);
};

class ImageMirror : public engine::MeshEffect {
 public:
  ImageMirror();

  // After changing it, call the image's SetVerticesDirty so the mesh is rebuilt.
  MirrorType mirrorType = MirrorType::Horizontal;
  std::map<engine::ImageType, std::unique_ptr<IMirror>> MirrorDic;

  // The graphic on this node when it is an image, else nullptr.
  engine::Image* image() const;

  void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};

}  // namespace game

template <>
struct engine::EnumNames<game::MirrorType> {
  static constexpr std::array<std::pair<game::MirrorType, const char*>, 3> values{{{game::MirrorType::Horizontal, "Horizontal"},
                                                                                   {game::MirrorType::Vertical, "Vertical"},
                                                                                   {game::MirrorType::HorizontalAndVertical,
                                                                                    "HorizontalAndVertical"}}};
};
