// Geometry as plain data: vertices (position, normal, uv), triangle indices in
// sub-meshes (one material each) and the bounds. Meshes are shared between
// renderers through std::shared_ptr; backends upload them on first use.
//
// Winding: a triangle's front face is the side that cross(b - a, c - a) points to.
// The world is left-handed (x right, y up, z forward), as the game's content expects.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

// A range of the index list drawn with one material.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct MeshBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
};

class Mesh {
 public:
  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // Empty means one sub-mesh over every index.
  std::vector<SubMesh> subMeshes;

  // Call after changing vertices or indices: recomputes the bounds and makes backends re-upload.
  void MarkChanged();

  const MeshBounds& bounds() const { return bounds_; }
  // Whether each triangle's three vertices share one normal (boxes, planes, quads): such a mesh
  // lights the same per vertex as per pixel, which is much cheaper for a software rasteriser.
  bool flatNormals() const { return flatNormals_; }
  size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
  SubMesh GetSubMesh(size_t index) const;
  // Unique for the life of the process; backends key their GPU copies by it.
  uint64_t uid() const { return uid_; }
  uint64_t version() const { return version_; }
  // Where the GPU backend keeps its copy (0: nowhere yet), so that a draw finds it without a lookup.
  mutable uint32_t gpuSlot = 0;

 private:
  MeshBounds bounds_;
  bool flatNormals_ = false;
  uint64_t uid_ = 0;
  uint64_t version_ = 1;
};

// Procedural primitives, centred on the origin, normals outward, uv over each face.
// Sizes as in the usual editor primitives: a unit box, a sphere of radius 0.5,
// a cylinder and a capsule of radius 0.5 and height 2 along y, a plane in xz and a quad in xy facing -z.
std::shared_ptr<Mesh> MakeBox(const glm::vec3& size = glm::vec3(1.0f));
std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
std::shared_ptr<Mesh> MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int ringsPerCap = 8);
// A plane's `columns` split its width (0: as many as `subdivisions` split its depth); a surface
// that only bends along its depth needs a single column.
std::shared_ptr<Mesh> MakePlane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10, int columns = 0);
std::shared_ptr<Mesh> MakeQuad(float width = 1.0f, float height = 1.0f);

}  // namespace engine
