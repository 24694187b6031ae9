/*
 * Builds each primitive mesh and checks its counts, bounds, normals and triangle winding, then
 * checks how a hand-made mesh follows its edits. Solid shapes are tested for winding against their
 * centre, while planes and quads have a test of their own against their normal. After editing
 * vertices or indices directly, the tests call MarkChanged before reading bounds, version or
 * flatness.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;

struct PrimitiveCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  size_t vertices;
  size_t indices;
  glm::vec3 min, max;
  bool flat;  // lit per vertex by the GL backend
};

// Every primitive is convex and centred: each triangle's front face must look away from the centre.
void ExpectOutwardWinding(const Mesh& mesh, const char* name) {
  const glm::vec3 center = mesh.bounds().Center();
  int inward = 0;
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                    c = mesh.vertices[mesh.indices[t + 2]].position;
    // Points to the side from which a, b, c run counter-clockwise; its length is twice the
    // triangle's area.
    const glm::vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-8f) continue;  // the poles' degenerate triangles
    // The centroid seen from the centre is an outward direction, so a negative product means the
    // face looks inward.
    if (glm::dot(face, (a + b + c) / 3.0f - center) < 0) ++inward;
  }
  EXPECT_EQ(inward, 0) << name;
}

TEST(MeshTest, PrimitivesHaveTheirCountsBoundsAndOutwardFaces) {
  // Round shapes repeat their first column at the seam, so 8 segments give 9 columns: the sphere
  // has 9 * 5 vertices. Each cylinder cap adds 10, a centre and 9 on the rim. The capsule's height
  // of 2 includes its caps, hence y -1 … 1.
  const PrimitiveCase cases[] = {
      {"box", [] { return engine::MakeBox({2, 4, 6}); }, 24, 36, {-1, -2, -3}, {1, 2, 3}, true},
      {"sphere", [] { return engine::MakeSphere(0.5f, 8, 4); }, 9 * 5, 8 * 4 * 6, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, false},
      {"cylinder", [] { return engine::MakeCylinder(0.5f, 2.0f, 8); }, 9 * 2 + 2 * 10, 8 * 6 + 2 * 8 * 3, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, false},
      {"capsule", [] { return engine::MakeCapsule(0.5f, 2.0f, 8, 2); }, 9 * 6, 8 * 5 * 6, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, false},
      {"plane", [] { return engine::MakePlane(10, 4, 2); }, 9, 2 * 2 * 6, {-5, 0, -2}, {5, 0, 2}, true},
      {"plane of one column", [] { return engine::MakePlane(10, 4, 3, 1); }, 2 * 4, 3 * 6, {-5, 0, -2}, {5, 0, 2}, true},
      {"quad", [] { return engine::MakeQuad(2, 1); }, 4, 6, {-1, -0.5f, 0}, {1, 0.5f, 0}, true},
  };
  for (const PrimitiveCase& c : cases) {
    const auto mesh = c.make();
    EXPECT_EQ(mesh->vertices.size(), c.vertices) << c.name;
    EXPECT_EQ(mesh->indices.size(), c.indices) << c.name;
    EXPECT_EQ(mesh->flatNormals(), c.flat) << c.name;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(mesh->bounds().min[axis], c.min[axis], 1e-4f) << c.name << " axis " << axis;
      EXPECT_NEAR(mesh->bounds().max[axis], c.max[axis], 1e-4f) << c.name << " axis " << axis;
    }
    // Stops the test on a bad index, because the winding check below uses these indices without
    // testing them.
    for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size()) << c.name;
    for (const engine::Vertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
    // Flat shapes contain their own centre, so the product would be about zero and say nothing
    // about their winding.
    if (std::string(c.name).find("plane") == std::string::npos && std::string(c.name) != "quad") ExpectOutwardWinding(*mesh, c.name);
  }
}

TEST(MeshTest, FlatPrimitivesFaceTheirNormal) {
  for (const auto& mesh : {engine::MakePlane(2, 2, 1), engine::MakePlane(2, 6, 3, 1), engine::MakeQuad()}) {
    const engine::Vertex* v = mesh->vertices.data();
    const uint32_t* i = mesh->indices.data();
    const glm::vec3 face = glm::cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
    EXPECT_GT(glm::dot(face, v[0].normal), 0.0f) << mesh->name;
  }
}

TEST(MeshTest, ChangesMoveTheBoundsAndTheVersion) {
  Mesh mesh;
  mesh.vertices = {{{1, 2, 3}}, {{-1, 5, 0}}};
  const uint64_t before = mesh.version();
  mesh.MarkChanged();
  EXPECT_GT(mesh.version(), before);
  EXPECT_EQ(mesh.bounds().min, glm::vec3(-1, 2, 0));
  EXPECT_EQ(mesh.bounds().max, glm::vec3(1, 5, 3));
  // One triangle that uses vertex 0 twice is enough here: flatness compares normals, and both are
  // still at their default.
  mesh.indices = {0, 1, 0};
  mesh.MarkChanged();
  EXPECT_TRUE(mesh.flatNormals());
  mesh.vertices[1].normal = {1, 0, 0};
  mesh.MarkChanged();
  EXPECT_FALSE(mesh.flatNormals()) << "a triangle whose normals differ must be lit per pixel";
  mesh.indices = {0, 1, 7};
  mesh.MarkChanged();
  EXPECT_FALSE(mesh.flatNormals()) << "an index past the vertices";
  mesh.indices = {0, 1, 0};
  EXPECT_EQ(mesh.subMeshCount(), 1u);
  EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 3u);
  // A mesh with no listed parts counts as one part over all its indices, and asking past the last
  // part gives an empty one.
  EXPECT_EQ(mesh.GetSubMesh(1).indexCount, 0u);
}

}  // namespace
