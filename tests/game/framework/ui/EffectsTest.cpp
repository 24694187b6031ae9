/*
 * Checks the flying item icons and the mirror effects on image meshes. An icon effect copies its
 * template, bursts the copies out around the start, flies them to the target and then moves them
 * from lstItems to idleItems for the next call. The mirror tests put an ImageMirror beside an
 * Image, let the image build its mesh and compare the positions and uvs of the vertices. Two
 * helpers, TiledMirror and MirrorUtlis, are also called directly on hand-made vertices, for shapes
 * an image would not readily produce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/ImageMirror.h"
#include "game/framework/ui/UIGetItemEffect.h"
#include "tests/game/framework/ui/UITestWorld.h"

namespace game::uitest {
namespace {

class FlyingIconsTest : public UIWorld {
 protected:
  FlyingIconsTest() {
    engine::Node* panel = MainCanvas().CreateChild("TopBar");
    engine::EnsureRectTransform(*panel);
    effect = panel->AddComponent<UIGetItemEffect>();
    engine::Node* icon = panel->CreateChild("Icon");
    engine::EnsureRectTransform(*icon).SetSizeDelta({40, 40});
    icon->AddComponent<engine::Image>();
    // The template stays hidden and serves only as the source of copies, so it must not be counted
    // or seen as an icon.
    icon->SetActive(false);
    effect->objTemplate = icon;
  }
  // The template is a child of the panel too and is subtracted. It has to stay there, since an
  // empty panel would make this unsigned result wrap.
  size_t Icons() const { return effect->node().childCount() - 1; }  // copies beside the template
  // The end callback counts in ended, which adds up over all calls in a test.
  void Fly(int count) { effect->ShowEffect({100, 100, 0}, sprite, count, {900, 1800, 0}, [this] { ++ended; }); }

  UIGetItemEffect* effect = nullptr;
  std::shared_ptr<engine::Sprite> sprite = std::make_shared<engine::Sprite>();
  int ended = 0;
};

TEST_F(FlyingIconsTest, FinishedIconsGoBackToThePoolAndAreReused) {
  Fly(3);
  // Called before time moves, so the first three icons are still in flight and three more copies
  // have to be made.
  Fly(3);
  EXPECT_EQ(Icons(), 6u) << "the pool is empty until icons finish";
  EXPECT_EQ(effect->lstItems.size(), 6u);
  // One second is too short for the first icon to arrive, and two are enough for the last.
  Seconds(1.0f);
  EXPECT_EQ(ended, 0);
  Seconds(1.0f);
  EXPECT_EQ(ended, 6) << "once per icon";
  EXPECT_TRUE(effect->lstItems.empty()) << "only icons in flight are listed";
  EXPECT_EQ(effect->idleItems.size(), 6u);
  // The template is among these children, so it is checked to be still inactive as well.
  for (const auto& child : effect->node().children()) EXPECT_FALSE(child->activeSelf());

  Fly(6);
  EXPECT_EQ(Icons(), 6u) << "a later effect reuses the pooled icons";
  EXPECT_TRUE(effect->idleItems.empty());
  // Child 0 is the template, so child 1 is the first copy.
  EXPECT_EQ(effect->node().GetChild(1)->GetComponent<engine::Image>()->sprite, sprite);
  Seconds(2.0f);
  EXPECT_EQ(ended, 12);
  EXPECT_EQ(effect->idleItems.size(), 6u);
}

TEST_F(FlyingIconsTest, IconsBurstOutThenLandOnTheTarget) {
  Fly(2);
  engine::Node* first = effect->node().GetChild(1);
  engine::Node* second = effect->node().GetChild(2);
  // Short of the 0.05 s between two starts: the first icon has begun to grow and the second must
  // still be at scale 0.
  Seconds(0.03f);
  EXPECT_GT(first->transform().localScale().x, 0.0f);
  EXPECT_EQ(second->transform().localScale().x, 0.0f) << "the second icon starts 0.05 s later";
  Seconds(0.12f);  // the first is still growing, inside the burst square
  // Now 0.15 s after the start. The burst offset is bounded separately on x and y, so the area is
  // a square around (100, 100) and not a circle.
  const glm::vec3 burst = first->transform().position();
  EXPECT_LE(std::abs(burst.x - 100.0f), effect->showRadius);
  EXPECT_LE(std::abs(burst.y - 100.0f), effect->showRadius);
  // About 1.4 s in total, by which time both icons have landed, the later one included.
  Seconds(1.2f);
  for (engine::Node* icon : {first, second}) {
    EXPECT_NEAR(icon->transform().position().x, 900.0f, 0.01f);
    EXPECT_NEAR(icon->transform().position().y, 1800.0f, 0.01f);
  }
}

TEST_F(FlyingIconsTest, IconsAreWholeCopiesOfTheTemplate) {
  engine::Node* icon = effect->objTemplate.get();
  // The template is changed before the first Fly. The pool is empty then, so the icon has to be a
  // new copy that carries these changes.
  icon->GetComponent<engine::Image>()->color = {1, 0.5f, 0, 1};
  engine::Node* amount = icon->CreateChild("Amount");
  engine::EnsureRectTransform(*amount).SetAnchoredPosition({0, -30});
  amount->AddComponent<engine::TextLabel>()->text = "+1";
  icon->CreateChild("Glow")->AddComponent<engine::Image>();

  Fly(1);
  ASSERT_EQ(Icons(), 1u);
  engine::Node* copy = effect->node().GetChild(1);
  EXPECT_NE(copy, icon);
  // The sprite comes from the ShowEffect call, while the colour below comes from the template.
  EXPECT_EQ(copy->GetComponent<engine::Image>()->sprite, sprite);
  EXPECT_EQ(copy->GetComponent<engine::Image>()->color, glm::vec4(1, 0.5f, 0, 1));
  ASSERT_NE(copy->Find("Amount"), nullptr) << "children and labels come along";
  EXPECT_EQ(copy->Find("Amount")->GetComponent<engine::TextLabel>()->text, "+1");
  EXPECT_EQ(static_cast<engine::RectTransform&>(copy->Find("Amount")->transform()).anchoredPosition(), glm::vec2(0, -30));
  ASSERT_NE(copy->Find("Glow"), nullptr);
  EXPECT_NE(copy->Find("Glow")->GetComponent<engine::Image>(), nullptr);
}

// The end callback is raised by icons that arrive, so a caller that waits for it gets nothing when
// the count is 0.
TEST_F(FlyingIconsTest, NoIconsMeansNoEndEvent) {
  Fly(0);
  Seconds(2.0f);
  EXPECT_EQ(Icons(), 0u);
  EXPECT_EQ(ended, 0);
}

// Mirror effects over image meshes built by the image itself.
class MirrorTest : public UIWorld {
 protected:
  // Returns the image and leaves its mirror in mirrorEffect, which holds the latest one made. A
  // test sets the sprite before it first reads vertices().
  engine::Image* MakeImage(glm::vec2 size, engine::ImageType type, MirrorType mirror) {
    engine::Node* node = MainCanvas().CreateChild("Image");
    engine::EnsureRectTransform(*node).SetSizeDelta(size);
    auto* image = node->AddComponent<engine::Image>();
    image->type = type;
    mirrorEffect = node->AddComponent<ImageMirror>();
    mirrorEffect->mirrorType = mirror;
    return image;
  }
  // Collects the distinct x positions. The tests compare these sets exactly, so a seam that is off
  // by a rounding error shows up as an extra value.
  static std::set<float> Xs(const std::vector<engine::UIVertex>& v) {
    std::set<float> xs;
    for (const auto& vertex : v) xs.insert(vertex.position.x);
    return xs;
  }
  static std::set<float> Ys(const std::vector<engine::UIVertex>& v) {
    std::set<float> ys;
    for (const auto& vertex : v) ys.insert(vertex.position.y);
    return ys;
  }
  ImageMirror* mirrorEffect = nullptr;
};

TEST_F(MirrorTest, SimpleImagesAreSqueezedAndMirrored) {
  struct Case {
    MirrorType type;
    size_t vertices;
    std::set<float> xs, ys;
  };
  // A simple image is one quad of 6 vertices. One axis doubles that to 12, both axes make 6 * 2 *
  // 2 = 24. With size 100 x 50 around the centre, a horizontal mirror squeezes the picture into x
  // -50..0 and reflects it into 0..50.
  const Case cases[] = {
      {MirrorType::Horizontal, 12, {-50, 0, 50}, {-25, 25}},
      {MirrorType::Vertical, 12, {-50, 50}, {-25, 0, 25}},
      {MirrorType::HorizontalAndVertical, 24, {-50, 0, 50}, {-25, 0, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToName(c.type));
    engine::Image* image = MakeImage({100, 50}, engine::ImageType::Simple, c.type);
    const std::vector<engine::UIVertex>& v = image->vertices();
    EXPECT_EQ(v.size(), c.vertices);
    EXPECT_EQ(Xs(v), c.xs);
    EXPECT_EQ(Ys(v), c.ys);
    // The picture's left edge (u = 0) lies on the outer edges, its right edge (u = 1) on the mirror line.
    for (const auto& vertex : v) {
      if (c.type != MirrorType::Vertical) {
        // Holds both ways: a vertex at x = -50 or 50 has u = 0, and a vertex on the mirror line at
        // 0 must not.
        EXPECT_EQ(std::abs(vertex.position.x) == 50.0f, vertex.uv.x == 0.0f);
      }
    }
    engine::DestroyImmediate(&image->node());
  }
}

TEST_F(MirrorTest, SlicedImagesKeepTheirLeftBorderOnBothSides) {
  engine::Image* image = MakeImage({100, 50}, engine::ImageType::Sliced, MirrorType::Horizontal);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->rect = {0, 0, 30, 30};
  sprite->border = {10, 10, 10, 10};
  image->sprite = sprite;
  // The left half is 50 wide: the left border takes -50..-40, the right border -10..0 and the
  // centre stretches between them. Reflection adds 10, 40 and 50, so the sprite's right border
  // meets itself in the middle.
  EXPECT_EQ(Xs(image->vertices()), (std::set<float>{-50, -40, -10, 0, 10, 40, 50}));
}

TEST_F(MirrorTest, TiledImagesFlipEveryOtherTile) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->rect = {0, 0, 20, 20};
  struct Case {
    MirrorType type;
    std::vector<bool> flipped;  // per tile, left to right
  };
  // Tiles of 20 in a 60 x 20 image make three columns and one row. A horizontal mirror flips the
  // odd column, tile 1. A vertical one flips odd rows, and there is only row 0.
  const Case cases[] = {{MirrorType::Horizontal, {false, true, false}}, {MirrorType::Vertical, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToName(c.type));
    engine::Image* image = MakeImage({60, 20}, engine::ImageType::Tiled, c.type);
    image->sprite = sprite;
    const std::vector<engine::UIVertex>& v = image->vertices();
    // Three tiles of 6 vertices each, with the bottom left corner first in each group of six.
    ASSERT_EQ(v.size(), 18u);
    for (size_t tile = 0; tile < 3; ++tile) {
      const engine::UIVertex& bottomLeft = v[tile * 6];
      EXPECT_EQ(bottomLeft.uv.x, c.flipped[tile] ? 1.0f : 0.0f) << "tile " << tile;
      EXPECT_EQ(bottomLeft.uv.y, 0.0f);
    }
    engine::DestroyImmediate(&image->node());
  }
}

TEST_F(MirrorTest, ADegenerateFirstTileFlipsNothingAlongItsAxis) {
  engine::Image* image = MakeImage({60, 20}, engine::ImageType::Tiled, MirrorType::HorizontalAndVertical);
  // A first tile without width, then a whole tile, a row higher.
  auto quad = [](glm::vec2 p0, glm::vec2 p1) {
    const engine::UIVertex bl{{p0.x, p0.y, 0}, glm::vec4(1), {0, 0}}, tl{{p0.x, p1.y, 0}, glm::vec4(1), {0, 1}},
        tr{{p1.x, p1.y, 0}, glm::vec4(1), {1, 1}}, br{{p1.x, p0.y, 0}, glm::vec4(1), {1, 0}};
    return std::vector<engine::UIVertex>{bl, tl, tr, tr, br, bl};
  };
  // The first tile sets the size by which the others are counted. Its width of 0 gives no column
  // number, so u must stay. Its height of 20 puts the tile at y = 20 in row 1, which is odd, so v
  // turns from 0 to 1 at its bottom left corner.
  std::vector<engine::UIVertex> v = quad({0, 0}, {0, 20});
  const auto next = quad({20, 20}, {40, 40});
  v.insert(v.end(), next.begin(), next.end());
  TiledMirror().Draw(*image, v, MirrorType::HorizontalAndVertical);
  EXPECT_EQ(v[6].uv, glm::vec2(0, 1)) << "u stays; the tile one row up is flipped in v";
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(v[i].uv, quad({0, 0}, {0, 20})[i].uv);
}

TEST(MirrorUtlisTest, DegenerateTrianglesAreDropped) {
  const engine::UIVertex a{{0, 0, 0}}, b{{0, 10, 0}}, c{{10, 10, 0}}, d{{20, 0, 0}};
  // Three triangles: a b c, then a a d with a corner used twice, then b c d. Dropping the middle
  // one leaves 6 vertices, and the last triangle must move up without mixing its corners.
  std::vector<engine::UIVertex> v = {a, b, c, a, a, d, b, c, d};
  MirrorUtlis::RemoveVertices(v);
  ASSERT_EQ(v.size(), 6u);
  for (size_t t = 0; t < 2; ++t) {
    const glm::vec3 p0 = v[t * 3].position, p1 = v[t * 3 + 1].position, p2 = v[t * 3 + 2].position;
    EXPECT_TRUE(p0 != p1 && p1 != p2 && p0 != p2) << "triangle " << t;
  }
  // Fewer than three vertices form no triangle, so the list is left as it is.
  std::vector<engine::UIVertex> two = {a, b};
  MirrorUtlis::RemoveVertices(two);
  EXPECT_EQ(two.size(), 2u);
}

TEST_F(MirrorTest, ADisabledMirrorLeavesTheMeshAlone) {
  engine::Image* image = MakeImage({100, 50}, engine::ImageType::Simple, MirrorType::Horizontal);
  mirrorEffect->SetEnabled(false);
  // Asks for a rebuild with the mirror off, so the counts below come from the plain quad: 6
  // vertices and no seam at x = 0.
  image->SetVerticesDirty();
  EXPECT_EQ(image->vertices().size(), 6u);
  EXPECT_EQ(Xs(image->vertices()), (std::set<float>{-50, 50}));
}

}  // namespace
}  // namespace game::uitest
