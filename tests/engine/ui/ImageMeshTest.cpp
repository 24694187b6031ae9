/*
 * Checks the triangle lists that BuildImageMesh produces, first as pure geometry and then through
 * an Image component that keeps its mesh between reads. The geometry tests fill an ImageMeshInput,
 * build into a vector and either regroup the vertices into quads for comparison by index, or sum
 * triangle areas where a radial fill need not be made of rectangles. The component tests read
 * vertices() after changing fields, size or effects, and use a counting mesh effect to tell a
 * rebuild from a reused mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageMesh.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::FillMethod;
using engine::ImageMeshInput;
using engine::ImageType;
using engine::UIVertex;

// Two opposite corners are enough because Quads has already checked that the other two corners
// share their coordinates.
struct Quad {
  glm::vec2 p0, p1, uv0, uv1;  // bottom-left and top-right corners
};

// The quads of a mesh, checking that each has its six vertices in the documented order.
std::vector<Quad> Quads(const std::vector<UIVertex>& v) {
  // Each group of six is two triangles: bottom-left, top-left, top-right, then top-right,
  // bottom-right, bottom-left. The checks here are EXPECT rather than ASSERT because a fatal
  // assertion needs a function that returns void.
  std::vector<Quad> quads;
  EXPECT_EQ(v.size() % 6, 0u);
  // Testing i + 6 against the size keeps a trailing partial group from being read past the end;
  // the size check above has already reported it.
  for (size_t i = 0; i + 6 <= v.size(); i += 6) {
    const UIVertex &bl = v[i], &tl = v[i + 1], &tr = v[i + 2], &br = v[i + 4];
    EXPECT_EQ(v[i + 3], tr);
    EXPECT_EQ(v[i + 5], bl);
    EXPECT_EQ(tl.position, glm::vec3(bl.position.x, tr.position.y, 0.0f));
    EXPECT_EQ(br.position, glm::vec3(tr.position.x, bl.position.y, 0.0f));
    EXPECT_EQ(tl.uv, glm::vec2(bl.uv.x, tr.uv.y));
    EXPECT_EQ(br.uv, glm::vec2(tr.uv.x, bl.uv.y));
    quads.push_back({glm::vec2(bl.position), glm::vec2(tr.position), bl.uv, tr.uv});
  }
  return quads;
}

// Compares within a tolerance, since cut tiles and shrunken borders come out of float divisions.
// The text in `where` names the case and quad, which a failure inside this shared helper would not
// otherwise show.
void ExpectQuad(const Quad& actual, const Quad& expected, const std::string& where) {
  constexpr float kTol = 1e-4f;
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(actual.p0[k], expected.p0[k], kTol) << where;
    EXPECT_NEAR(actual.p1[k], expected.p1[k], kTol) << where;
    EXPECT_NEAR(actual.uv0[k], expected.uv0[k], kTol) << where;
    EXPECT_NEAR(actual.uv1[k], expected.uv1[k], kTol) << where;
  }
}

// A 32 x 32 sprite at (16, 16) in a 64 x 64 texture with an 8-pixel border all round:
// outer texture coordinates 0.25 to 0.75, inner 0.375 to 0.625.
std::shared_ptr<engine::Sprite> BorderedSprite() {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = std::make_shared<engine::Texture>(64, 64);
  sprite->rect = {16, 16, 32, 32};
  sprite->border = {8, 8, 8, 8};
  return sprite;
}

// One input and what it should build. `quadCount` covers the whole mesh, while `quads` may list
// just the telling ones, each paired with its index, so the order in which pieces are emitted is
// tested too.
struct MeshCase {
  const char* name;
  ImageType type;
  engine::Rect rect;
  bool fillCenter;
  float pixelsPerUnit;
  size_t quadCount;
  std::vector<std::pair<size_t, Quad>> quads;  // index, expected quad
};

TEST(ImageMeshTest, VertexOutputOfTheFourTypesForABorderedSprite) {
  const auto sprite = BorderedSprite();
  // Nine-slice lines of a 100 x 60 image around its centre.
  const float xs[4] = {-50, -42, 42, 50}, ys[4] = {-30, -22, 22, 30}, uv[4] = {0.25f, 0.375f, 0.625f, 0.75f};
  // Row by row from the bottom, so the piece in column x and row y has index y * 3 + x: the
  // right-hand middle piece (x = 2, y = 1) is number 5. The texture lines use the same indices as
  // the position lines.
  std::vector<std::pair<size_t, Quad>> nine;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) nine.push_back({nine.size(), {{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {uv[x], uv[y]}, {uv[x + 1], uv[y + 1]}}});
  // The nine pieces without the centre, number 4. Later pieces move down by one, so the right-hand
  // middle piece goes from index 5 to 4.
  std::vector<std::pair<size_t, Quad>> ring;
  for (const auto& [i, q] : nine)
    if (i != 4) ring.push_back({ring.size(), q});

  // In the small image the two 8-unit borders need 16 units but have 10, so each shrinks to 8 * 10
  // / 16 = 5 and they meet at 0; the centre quad has no size yet still counts among the nine. With
  // a multiplier of 2 a border is 8 / 2 = 4 units, which puts its inner line at -46. For the cut
  // tile, 4 of 16 units keep a quarter of the 0.25 texture span, giving 0.4375, and 12 of 16 keep
  // three quarters, giving 0.5625.
  const MeshCase cases[] = {
      {"simple stretches the sprite over the rectangle", ImageType::Simple, {-50, -30, 100, 60}, true, 1.0f, 1,
       {{0, {{-50, -30}, {50, 30}, {0.25f, 0.25f}, {0.75f, 0.75f}}}}},
      {"sliced makes nine quads, rows from the bottom", ImageType::Sliced, {-50, -30, 100, 60}, true, 1.0f, 9, nine},
      {"sliced without its centre makes eight", ImageType::Sliced, {-50, -30, 100, 60}, false, 1.0f, 8, ring},
      {"sliced borders shrink to meet in a small image", ImageType::Sliced, {-5, -5, 10, 10}, true, 1.0f, 9,
       {{0, {{-5, -5}, {0, 0}, {0.25f, 0.25f}, {0.375f, 0.375f}}}, {4, {{0, 0}, {0, 0}, {0.375f, 0.375f}, {0.625f, 0.625f}}}}},
      {"a pixels-per-unit multiplier of 2 halves the borders", ImageType::Sliced, {-50, -30, 100, 60}, true, 2.0f, 9,
       {{0, {{-50, -30}, {-46, -26}, {0.25f, 0.25f}, {0.375f, 0.375f}}}}},
      // Tiles of 16 x 16 over the 84 x 44 middle: 6 x 3 tiles (the last column 4 wide, the top row 12
      // high, each cut in its texture too), then 3 x 2 side pieces, 6 x 2 edge pieces and 4 corners.
      {"tiled repeats the middle and the edges", ImageType::Tiled, {-50, -30, 100, 60}, true, 1.0f, 40,
       {{0, {{-42, -22}, {-26, -6}, {0.375f, 0.375f}, {0.625f, 0.625f}}},
        {17, {{38, 10}, {42, 22}, {0.375f, 0.375f}, {0.4375f, 0.5625f}}},
        {18, {{-50, -22}, {-42, -6}, {0.25f, 0.375f}, {0.375f, 0.625f}}},
        {19, {{42, -22}, {50, -6}, {0.625f, 0.375f}, {0.75f, 0.625f}}},
        {24, {{-42, -30}, {-26, -22}, {0.375f, 0.25f}, {0.625f, 0.375f}}},
        {36, {{-50, -30}, {-42, -22}, {0.25f, 0.25f}, {0.375f, 0.375f}}},
        {39, {{42, -30}, {50, -22}, {0.625f, 0.25f}, {0.75f, 0.375f}}}}},
      {"tiled without its middle keeps only the border pieces", ImageType::Tiled, {-50, -30, 100, 60}, false, 1.0f, 22,
       {{0, {{-50, -22}, {-42, -6}, {0.25f, 0.375f}, {0.375f, 0.625f}}}}},
      {"filled at 1 covers the rectangle", ImageType::Filled, {-50, -30, 100, 60}, true, 1.0f, 1,
       {{0, {{-50, -30}, {50, 30}, {0.25f, 0.25f}, {0.75f, 0.75f}}}}},
  };
  for (const MeshCase& c : cases) {
    // A new input for each case, so no setting carries over. fillAmount keeps its default, which
    // the filled case expects to mean a full image.
    ImageMeshInput in;
    in.rect = c.rect;
    // The input gets a plain pointer, so the shared pointer above has to stay alive for as long as
    // meshes are built from it.
    in.sprite = sprite.get();
    in.type = c.type;
    in.fillCenter = c.fillCenter;
    in.fillMethod = FillMethod::Horizontal;
    in.pixelsPerUnit = c.pixelsPerUnit;
    std::vector<UIVertex> mesh;
    engine::BuildImageMesh(in, mesh);
    const std::vector<Quad> quads = Quads(mesh);
    // Fatal on purpose: the next line indexes `quads` directly and would read out of bounds if the
    // mesh were too short.
    ASSERT_EQ(quads.size(), c.quadCount) << c.name;
    for (const auto& [index, expected] : c.quads) ExpectQuad(quads[index], expected, std::string(c.name) + " quad " + std::to_string(index));
  }
}

// With no borders there is nothing to slice, so Sliced gives a single quad, and Tiled repeats the
// entire sprite instead of its middle.
TEST(ImageMeshTest, SlicedAndTiledWithoutBordersFallBackToPlainShapes) {
  auto sprite = BorderedSprite();
  sprite->border = glm::vec4(0.0f);
  ImageMeshInput in;
  in.rect = {0, 0, 64, 40};
  in.sprite = sprite.get();
  std::vector<UIVertex> mesh;
  in.type = ImageType::Sliced;
  engine::BuildImageMesh(in, mesh);
  EXPECT_EQ(mesh.size(), 6u);
  in.type = ImageType::Tiled;  // whole-sprite tiles of 32 x 32
  // The same vector is passed again while it still holds the sliced quad. Expecting four quads,
  // not five, also checks that a build replaces the old contents.
  engine::BuildImageMesh(in, mesh);
  const auto quads = Quads(mesh);
  ASSERT_EQ(quads.size(), 4u);
  // A 64 x 40 area takes two columns and two rows, the upper row 8 high. That is a quarter of a
  // 32-high tile, so v runs a quarter of the way from 0.25 to 0.75 and stops at 0.375.
  ExpectQuad(quads[3], {{32, 32}, {64, 40}, {0.25f, 0.25f}, {0.75f, 0.375f}}, "the cut top-right tile");
}

// One-unit tiles over 1000 x 1000 units would take a million quads. The upper bound checks the
// cap, and the lower one that the mesh still uses more than half of it rather than dropping to a
// few quads or none.
TEST(ImageMeshTest, TiledCapsItsQuadCount) {
  auto sprite = BorderedSprite();
  sprite->border = glm::vec4(0.0f);
  sprite->rect = {0, 0, 1, 1};
  ImageMeshInput in;
  in.rect = {0, 0, 1000, 1000};
  in.sprite = sprite.get();
  in.type = ImageType::Tiled;
  std::vector<UIVertex> mesh;
  engine::BuildImageMesh(in, mesh);
  EXPECT_LE(mesh.size() / 6, static_cast<size_t>(engine::kMaxTiledQuads));
  EXPECT_GT(mesh.size() / 6, static_cast<size_t>(engine::kMaxTiledQuads / 2));
}

// Sums half the cross product of two edges for each triangle. The absolute value makes winding
// irrelevant and stops triangles cancelling out, so overlapping ones are counted twice and show up
// as too large an area.
double Area(const std::vector<UIVertex>& v) {
  double area = 0.0;
  for (size_t i = 0; i + 3 <= v.size(); i += 3) {
    const glm::vec2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return area;
}

// One fill setting with two independent expectations: how much of the square is covered and where.
// `inside` is a plain function pointer, so the lambdas given for it cannot capture anything.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  double areaFraction;
  bool (*inside)(glm::vec2 p);  // every vertex of the fill lies where this says (0..100 square)
};

TEST(ImageMeshTest, FillAmountsCoverTheRightPartOfTheImage) {
  auto any = [](glm::vec2) { return true; };
  // Radial amounts are fractions of the sweep angle, not of the area. A quarter of a 90-degree
  // sweep is 22.5 degrees, a triangle with legs 1 and tan(22.5°) = 0.414 and an area of 0.207;
  // three quarters leaves out the same triangle, so 0.793. An eighth of a full turn is 45 degrees
  // from the centre: a triangle with legs of 50, or 1250 of 10000. The 0.001 in the position tests
  // allows for float rounding.
  const FillCase cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, 0.3, [](glm::vec2 p) { return p.x <= 30.001f; }},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, 0.3, [](glm::vec2 p) { return p.x >= 69.999f; }},
      {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.25f, 0.25, [](glm::vec2 p) { return p.y <= 25.001f; }},
      {"vertical from the top", FillMethod::Vertical, 1, true, 0.25f, 0.25, [](glm::vec2 p) { return p.y >= 74.999f; }},
      {"radial 90 bottom-left clockwise: from the left edge to the diagonal", FillMethod::Radial90, 0, true, 0.5f, 0.5,
       [](glm::vec2 p) { return p.y >= p.x - 0.001f; }},
      {"radial 90 bottom-left counter-clockwise: from the bottom edge", FillMethod::Radial90, 0, false, 0.5f, 0.5,
       [](glm::vec2 p) { return p.y <= p.x + 0.001f; }},
      {"radial 90 at a quarter", FillMethod::Radial90, 0, true, 0.25f, std::tan(glm::radians(22.5)) / 2, any},
      {"radial 90 at three quarters", FillMethod::Radial90, 0, true, 0.75f, 1 - std::tan(glm::radians(22.5)) / 2, any},
      {"radial 180 bottom clockwise: the left half first", FillMethod::Radial180, 0, true, 0.5f, 0.5, [](glm::vec2 p) { return p.x <= 50.001f; }},
      {"radial 180 bottom counter-clockwise: the right half first", FillMethod::Radial180, 0, false, 0.5f, 0.5,
       [](glm::vec2 p) { return p.x >= 49.999f; }},
      {"radial 360 bottom clockwise: the bottom-left quarter", FillMethod::Radial360, 0, true, 0.25f, 0.25,
       [](glm::vec2 p) { return p.x <= 50.001f && p.y <= 50.001f; }},
      {"radial 360 bottom clockwise at an eighth", FillMethod::Radial360, 0, true, 0.125f, 0.125,
       [](glm::vec2 p) { return p.x <= 50.001f && p.y <= p.x + 0.001f; }},
      {"radial 360 top counter-clockwise: the top-left quarter", FillMethod::Radial360, 2, false, 0.25f, 0.25,
       [](glm::vec2 p) { return p.x <= 50.001f && p.y >= 49.999f; }},
      {"radial 360 right clockwise: the bottom-right quarter", FillMethod::Radial360, 1, true, 0.25f, 0.25,
       [](glm::vec2 p) { return p.x >= 49.999f && p.y <= 50.001f; }},
      {"radial 360 at three quarters", FillMethod::Radial360, 0, true, 0.75f, 0.75, any},
      {"radial 360 full", FillMethod::Radial360, 0, true, 1.0f, 1.0, any},
      {"nothing at 0", FillMethod::Radial360, 0, true, 0.0f, 0.0, any},
      {"a fill above 1 is full", FillMethod::Horizontal, 0, true, 1.5f, 1.0, any},
      {"a fill that is not a number is empty", FillMethod::Radial360, 0, true, std::nanf(""), 0.0, any},
  };
  for (const FillCase& c : cases) {
    // No sprite is set, which the texture coordinate checks below depend on.
    ImageMeshInput in;
    in.rect = {0, 0, 100, 100};
    in.type = ImageType::Filled;
    in.fillMethod = c.method;
    in.fillOrigin = c.origin;
    in.fillClockwise = c.clockwise;
    in.fillAmount = c.amount;
    std::vector<UIVertex> mesh;
    engine::BuildImageMesh(in, mesh);
    EXPECT_EQ(mesh.size() % 3, 0u) << c.name;
    // An empty mesh would pass the vertex loop below without a single check, so the area is what
    // proves that something was drawn, or nothing for an amount of 0 or NaN.
    EXPECT_NEAR(Area(mesh) / 10000.0, c.areaFraction, 1e-4) << c.name;
    for (const UIVertex& v : mesh) {
      // The regions tested are convex, so a triangle whose three corners are inside lies inside
      // completely. Together with the area this fixes the shape.
      EXPECT_TRUE(c.inside(glm::vec2(v.position))) << c.name << " has a vertex at " << v.position.x << ", " << v.position.y;
      // Without a sprite the texture spans the square, so coordinates follow positions.
      EXPECT_NEAR(v.uv.x, v.position.x / 100.0f, 1e-5f) << c.name;
      EXPECT_NEAR(v.uv.y, v.position.y / 100.0f, 1e-5f) << c.name;
    }
  }
}

// Doubles every vertex's x and counts the calls.
class Stretch : public engine::MeshEffect {
 public:
  // Works in place and would compound if run on its own output: -50 becomes -100, then -200. The
  // test below therefore also shows that each rebuild starts from a fresh mesh.
  void ModifyMesh(std::vector<UIVertex>& vertices) override {
    ++calls;
    for (UIVertex& v : vertices) v.position.x *= 2.0f;
  }
  int calls = 0;
};

class ImageComponentTest : public uitest::UIScene {};

TEST_F(ImageComponentTest, MeshEffectsRewriteTheMeshOnlyWhenItIsRebuilt) {
  engine::Node* node = Panel("Icon", {0, 0}, {100, 60});
  auto* image = node->AddComponent<engine::Image>();
  auto* effect = node->AddComponent<Stretch>();

  // The first read builds the mesh: the left edge of a 100-wide image is -50, doubled by the
  // effect.
  EXPECT_EQ(image->vertices()[0].position.x, -100.0f);
  image->vertices();
  EXPECT_EQ(effect->calls, 1) << "an unchanged image is not rebuilt";

  image->fillAmount = 0.5f;  // a plain field write is noticed, but only matters for filled images
  image->type = engine::ImageType::Filled;
  image->fillMethod = FillMethod::Horizontal;
  // Vertex 2 is the top-right corner; half of a fill from -50 to 50 ends at 0, which doubling
  // leaves alone. Three fields were written, yet one more call is counted, because the rebuild
  // waits for the read.
  EXPECT_EQ(image->vertices()[2].position.x, 0.0f);
  EXPECT_EQ(effect->calls, 2);

  RT(node).SetSizeDelta({200, 60});
  EXPECT_EQ(image->vertices()[0].position.x, -200.0f);
  EXPECT_EQ(effect->calls, 3);

  effect->SetEnabled(false);
  // -100 is the undoubled left edge of an image now 200 wide. Switching the effect off must itself
  // lead to a rebuild, or the kept mesh would still say -200.
  EXPECT_EQ(image->vertices()[0].position.x, -100.0f) << "a disabled effect leaves the mesh as built";
  EXPECT_EQ(effect->calls, 3);
}

TEST_F(ImageComponentTest, PixelsPerUnitComeFromTheSpriteAndTheCanvasScaler) {
  engine::Node* node = Panel("Frame", {0, 0}, {100, 60});
  auto* image = node->AddComponent<engine::Image>();
  image->sprite = BorderedSprite();
  image->sprite->pixelsPerUnit = 200.0f;
  image->type = ImageType::Sliced;
  // 200 sprite pixels per unit against a reference of 100 while the canvas has no scaler.
  EXPECT_FLOAT_EQ(image->pixelsPerUnit(), 2.0f);
  canvas->node().AddComponent<engine::CanvasScaler>()->referencePixelsPerUnit = 50.0f;
  image->pixelsPerUnitMultiplier = 0.5f;
  // Now 200 / 50 = 4, times the multiplier 0.5. A ratio remembered from before the scaler was
  // added would give 1 instead.
  EXPECT_FLOAT_EQ(image->multipliedPixelsPerUnit(), 2.0f);
  // Borders of 8 pixels at 2 pixels per unit.
  EXPECT_FLOAT_EQ(image->vertices()[2].position.x, -46.0f);
}

}  // namespace
