/*
 * Builds the procedural primitives and keeps the data derived from a mesh's geometry up to date.
 * Each Make function clamps its counts, appends vertices and indices through the quad, grid and
 * cap helpers, and ends in Finish, which names the mesh and calls MarkChanged. That call must
 * follow the last geometry edit, because bounds, flatNormals and version are refreshed nowhere
 * else. Index order decides which side of a triangle is its front, so the helpers and the axes
 * passed to them have to agree.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

uint64_t nextMeshUid = 1;

// Runs once the vertex and index lists are complete, since MarkChanged derives the bounds and the
// flat-normal flag from them.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, const char* name) {
  mesh->name = name;
  mesh->MarkChanged();
  return mesh;
}

// Two triangles a-b-c, a-c-d with their front faces towards cross(b - a, c - a).
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A grid of (columns + 1) x (rows + 1) vertices made by `at(u, v)`, u and v in [0, 1];
// front faces towards cross(dP/dv, dP/du).
template <class At>
void AddGrid(Mesh& m, int columns, int rows, At&& at) {
  // Indices are offset by the vertices already present, so a grid can be appended to a mesh that
  // holds other parts.
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) m.vertices.push_back(at(float(c) / columns, float(r) / rows));
  // One row holds columns + 1 vertices. With 2 columns the stride is 3, so the cell at row 1,
  // column 0 starts at base + 3 and its quad is 3, 6, 7, 4 relative to base.
  const uint32_t stride = static_cast<uint32_t>(columns + 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const uint32_t i = base + r * stride + c;
      AddQuad(m, i, i + stride, i + stride + 1, i + 1);
    }
}

}  // namespace

Mesh::Mesh() : uid_(nextMeshUid++) {}
// The uid goes along with the slot, so the release names this mesh and not just a position in the
// backend's storage.
Mesh::~Mesh() { detail::ReleaseGpuMesh({uid_, gpuSlot}); }

void Mesh::MarkChanged() {
  ++version_;
  flatNormals_ = false;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Assumed flat until a triangle disproves it, which also ends the loop. An index past the
  // vertices clears the flag instead of being read, and one or two leftover indices at the end are
  // skipped.
  flatNormals_ = true;
  for (size_t i = 0; i + 2 < indices.size() && flatNormals_; i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    flatNormals_ = a < vertices.size() && b < vertices.size() && c < vertices.size() &&
                   vertices[b].normal == vertices[a].normal && vertices[c].normal == vertices[a].normal;
  }
  // Seeded from a real vertex: starting from zero would stretch the box to the origin for a mesh
  // that lies away from it.
  bounds_.min = bounds_.max = vertices.front().position;
  for (const Vertex& v : vertices) {
    bounds_.min = glm::min(bounds_.min, v.position);
    bounds_.max = glm::max(bounds_.max, v.position);
  }
}

SubMesh Mesh::GetSubMesh(size_t index) const {
  // Without explicit sub-meshes, index 0 covers the whole index list. Any other index past the end
  // gives an empty range, which draws nothing.
  if (subMeshes.empty()) return index == 0 ? SubMesh{0, static_cast<uint32_t>(indices.size())} : SubMesh{};
  return index < subMeshes.size() ? subMeshes[index] : SubMesh{};
}

std::shared_ptr<Mesh> MakeBox(const glm::vec3& size) {
  auto m = std::make_shared<Mesh>();
  const glm::vec3 h = size * 0.5f;
  // Each face: its outward normal n, and two axes u, v with cross(v, u) = n.
  struct Face {
    glm::vec3 n, u, v;
  };
  // Faces share no vertices, so each corner position occurs three times with different normals.
  // That keeps the edges hard and the mesh flat-shaded.
  const Face faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Face& f : faces) {
    const uint32_t base = static_cast<uint32_t>(m->vertices.size());
    const glm::vec2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const glm::vec2& c : corners) {
      // For the first face and corner (-1, -1) the sum is (-1, -1, -1); a unit box has h = 0.5,
      // giving (-0.5, -0.5, -0.5) with uv (0, 0).
      const glm::vec3 p = (f.n + f.u * c.x + f.v * c.y) * h;
      m->vertices.push_back({p, f.n, {(c.x + 1) * 0.5f, (c.y + 1) * 0.5f}});
    }
    AddQuad(*m, base, base + 1, base + 2, base + 3);
  }
  return Finish(std::move(m), "Box");
}

std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings) {
  // Fewer than 3 segments or 2 rings encloses no volume, and zero would divide by zero in AddGrid.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  auto m = std::make_shared<Mesh>();
  AddGrid(*m, segments, rings, [&](float u, float v) {
    const float theta = u * glm::two_pi<float>();
    const float phi = (v - 0.5f) * glm::pi<float>();  // from the south pole up
    const glm::vec3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
    return Vertex{n * radius, n, {u, v}};
  });
  return Finish(std::move(m), "Sphere");
}

namespace {

// A disc of `segments` triangles at height y facing up (+1) or down (-1).
void AddCap(Mesh& m, float radius, float y, float facing, int segments) {
  const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
  const glm::vec3 n(0, facing, 0);
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  // The rim has segments + 1 vertices, the last repeating the first, so b = a + 1 below needs no
  // wrap-around.
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * i / segments;
    const glm::vec2 c(std::cos(a), std::sin(a));
    m.vertices.push_back({{c.x * radius, y, c.y * radius}, n, {0.5f + c.x * 0.5f, 0.5f + c.y * 0.5f}});
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = centre + 1 + i, b = a + 1;
    // Angles run from x towards z, and cross(x, z) points down. The order centre, a, b therefore
    // faces down, and the upper cap has to swap a and b.
    if (facing > 0)
      m.indices.insert(m.indices.end(), {centre, b, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

}  // namespace

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  AddGrid(*m, segments, 1, [&](float u, float v) {
    const float a = u * glm::two_pi<float>();
    const glm::vec3 n(std::cos(a), 0, std::sin(a));
    return Vertex{{n.x * radius, -h + v * height, n.z * radius}, n, {u, v}};
  });
  AddCap(*m, radius, h, 1.0f, segments);
  AddCap(*m, radius, -h, -1.0f, segments);
  return Finish(std::move(m), "Cylinder");
}

std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments, int ringsPerCap) {
  segments = std::max(3, segments);
  ringsPerCap = std::max(1, ringsPerCap);
  auto m = std::make_shared<Mesh>();
  // A height below two radii leaves no straight part, and the shape becomes a sphere of the given
  // radius. The defaults give (2 - 1) * 0.5 = 0.5.
  const float body = std::max(0.0f, height - 2.0f * radius) * 0.5f;  // half the straight part
  // One grid from the bottom pole to the top: a lower hemisphere, the straight band, an upper hemisphere.
  const int rows = 2 * ringsPerCap + 1;
  AddGrid(*m, segments, rows, [&](float u, float v) {
    // Recovers the whole row number from v = r / rows; rounding absorbs the float error that
    // truncation would turn into the row below. With 8 rings per cap there are 17 rows of cells:
    // vertex rows 8 and 9 both lie on an equator, at y = -body and +body, and the cells between
    // them form the straight band.
    const int row = static_cast<int>(std::lround(v * rows));
    const float theta = u * glm::two_pi<float>();
    float phi, y;
    if (row <= ringsPerCap) {
      phi = -glm::half_pi<float>() + glm::half_pi<float>() * row / ringsPerCap;
      y = -body;
    } else {
      phi = glm::half_pi<float>() * (row - ringsPerCap - 1) / ringsPerCap;
      y = body;
    }
    const glm::vec3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
    const glm::vec3 p = n * radius + glm::vec3(0, y, 0);
    // The texture's v follows the actual height instead of the row, so it runs evenly along the
    // straight band; the lower limit avoids dividing by a zero height.
    return Vertex{p, n, {u, (p.y + height * 0.5f) / std::max(height, 1e-6f)}};
  });
  return Finish(std::move(m), "Capsule");
}

std::shared_ptr<Mesh> MakePlane(float width, float depth, int subdivisions, int columns) {
  subdivisions = std::max(1, subdivisions);
  columns = columns > 0 ? columns : subdivisions;
  auto m = std::make_shared<Mesh>();
  AddGrid(*m, columns, subdivisions, [&](float u, float v) {
    return Vertex{{(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}};
  });
  return Finish(std::move(m), "Plane");
}

std::shared_ptr<Mesh> MakeQuad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  const float w = width * 0.5f, h = height * 0.5f;
  const glm::vec3 n(0, 0, -1);
  m->vertices = {{{-w, -h, 0}, n, {0, 0}}, {{-w, h, 0}, n, {0, 1}}, {{w, h, 0}, n, {1, 1}}, {{w, -h, 0}, n, {1, 0}}};
  AddQuad(*m, 0, 1, 2, 3);
  return Finish(std::move(m), "Quad");
}

}  // namespace engine
