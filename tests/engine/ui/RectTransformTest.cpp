/*
 * Checks where anchors, pivots, offsets, the canvas scaler and the layout groups put rectangles,
 * by comparing them with coordinates worked out by hand. The scene base supplies a canvas centred
 * at pixel (540, 960) with y pointing up, and the tests hang panels below it. Tests that only move
 * rectangles read world positions straight after a setter, while the scaler and layout group tests
 * call UpdateLayout first, because their results come from that pass. Expected numbers build on
 * the parent's size and place, so changing a panel means recomputing the rectangles under it.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Rect;
using engine::RectTransform;

// A failure is reported from this shared helper, so the text passed in where is what identifies
// the table row or step.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << where;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << where;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << where;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << where;
}

class RectTransformTest : public uitest::UIScene {
 protected:
  void SetUp() override {
    UIScene::SetUp();
    // A 400 x 200 parent whose centre is 100 right of the screen's centre: it spans 440..840 by 860..1060.
    parent = Panel("Parent", {100, 0}, {400, 200});
  }
  engine::Node* parent = nullptr;
};

struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Measured from the pivot, so a pivot at (0, 1) gives a rectangle 50 high the y range -50..0.
  Rect local;  // expected rect()
  Rect world;  // expected world corners' bounds, in window pixels
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
  // In the first row the anchor is the parent's centre (640, 960), the position moves the pivot to
  // (650, 980), and going back half of 100 x 50 gives 600, 955. In the second row the anchors span
  // the whole 400 x 200 parent, so a size delta of -20 leaves 380 x 180.
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {600, 955, 100, 50}},
      {"stretched with an inset of 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}, {450, 870, 380, 180}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50}, {0, -50, 50, 50}, {445, 1005, 50, 50}},
      {"bottom-right corner, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 40}, {-30, 0, 30, 40}, {810, 860, 30, 40}},
      {"stretched across, 40 high, pivot at the bottom", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 40}, {-200, 0, 400, 40},
       {440, 960, 400, 40}},
      {"stretched over the right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 200}, {640, 860, 200, 200}},
  };
  for (const AnchorCase& c : cases) {
    engine::Node* child = parent->CreateChild(c.name);
    RectTransform& rt = engine::EnsureRectTransform(*child);
    rt.SetAnchorMin(c.anchorMin);
    rt.SetAnchorMax(c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(rt.rect(), c.local, c.name);
    ExpectRect(rt.WorldRect(), c.world, c.name);
    EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition) << c.name;
    std::array<glm::vec3, 4> corners;
    rt.GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.world.xMin(), 1e-3f) << c.name << ": corners start bottom-left";
    EXPECT_NEAR(corners[1].y, c.world.yMax(), 1e-3f) << c.name << ": then top-left";
    EXPECT_NEAR(corners[2].x, c.world.xMax(), 1e-3f) << c.name << ": then top-right";
  }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
  engine::Node* stretched = parent->CreateChild("Stretched");
  RectTransform& s = engine::EnsureRectTransform(*stretched);
  s.SetAnchorMin({0, 0});
  s.SetAnchorMax({1, 1});
  s.SetSizeDelta({-20, -20});
  engine::Node* corner = stretched->CreateChild("Corner");
  RectTransform& c = engine::EnsureRectTransform(*corner);
  c.SetAnchorMin({1, 1});
  c.SetAnchorMax({1, 1});
  c.SetSizeDelta({10, 10});
  c.SetAnchoredPosition({-5, -5});

  // The parent grows about its centre to 340..940 by 810..1110. The stretched child stays 10
  // inside that, and the corner child's centre lands 5 in from the new top-right corner (930,
  // 1100), at (925, 1095).
  RT(parent).SetSizeDelta({600, 300});
  ExpectRect(s.WorldRect(), {350, 820, 580, 280}, "the stretched child keeps its inset");
  ExpectRect(c.WorldRect(), {920, 1090, 10, 10}, "its corner child stays in the corner");
  EXPECT_EQ(c.anchoredPosition(), glm::vec2(-5, -5));

  // Between stretched anchors the reference point sits at the pivot's fraction, so pivot (0, 0)
  // moves it from the parent's centre to its bottom-left corner. The size delta remains -20, which
  // keeps 580 x 280.
  s.SetPivot({0, 0});
  ExpectRect(s.rect(), {0, 0, 580, 280}, "a pivot change keeps the size");
  EXPECT_EQ(s.anchoredPosition(), glm::vec2(0, 0)) << "and the anchored position, so the rectangle moves";
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
  engine::Node* child = parent->CreateChild("Child");
  RectTransform& rt = engine::EnsureRectTransform(*child);
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  rt.SetSizeDelta({0, 0});
  rt.SetOffsetMax({0, -80});  // lower the top edge by 80, as a safe-area inset does
  // The top edge drops from 1060 to 980 while the bottom stays at 860, hence the height of 120.
  ExpectRect(rt.WorldRect(), {440, 860, 400, 120}, "top lowered");
  rt.SetOffsetMin({10, 20});
  ExpectRect(rt.WorldRect(), {450, 880, 390, 100}, "bottom-left moved in");
  EXPECT_EQ(rt.offsetMax(), glm::vec2(0, -80));
  EXPECT_EQ(rt.offsetMin(), glm::vec2(10, 20));

  // The anchors span the parent's height of 200, so a height of 50 takes a vertical size delta of
  // -150, not 50.
  rt.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 50);
  EXPECT_FLOAT_EQ(rt.rect().height, 50);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceAndRederivesTheAnchoredPosition) {
  engine::Node* child = Panel(parent, "Child", {50, 0}, {20, 20});
  const Rect before = RT(child).WorldRect();
  engine::Node* other = Panel("Other", {-300, -300}, {100, 100});
  // The child's centre is at (690, 960) and the new parent's at (240, 660); the difference is the
  // anchored position (450, 300).
  child->SetParent(other, true);
  ExpectRect(RT(child).WorldRect(), before, "world place kept");
  EXPECT_EQ(RT(child).anchoredPosition(), glm::vec2(450, 300));
  // The new parent's resizes now carry the child along.
  RT(other).SetPivot({0, 0});
  EXPECT_EQ(RT(child).anchoredPosition(), glm::vec2(450, 300));
  // The pivot change leaves the new parent's own anchored position alone, so its bottom-left
  // corner moves to (240, 660). Its centre, where the child is anchored, shifts by half of its
  // size of 100.
  ExpectRect(RT(child).WorldRect(), {before.x + 50, before.y + 50, 20, 20}, "moved with the new parent's anchor point");
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPoints) {
  glm::vec2 local;
  ASSERT_TRUE(engine::ScreenPointToLocalPoint(RT(parent), {440, 860}, local));
  EXPECT_EQ(local, glm::vec2(-200, -100));
  // After a quarter turn the local x axis points up the screen. The point 50 above the pivot reads
  // as (50, 0), the one 150 above is within the half width of 200, and the one 150 to the right is
  // beyond the half height of 100.
  RT(parent).SetLocalEulerAngles({0, 0, 90});
  ASSERT_TRUE(engine::ScreenPointToLocalPoint(RT(parent), uitest::Screen(100, 50), local));
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  EXPECT_TRUE(engine::RectangleContainsScreenPoint(RT(parent), uitest::Screen(100, 150)));
  EXPECT_FALSE(engine::RectangleContainsScreenPoint(RT(parent), uitest::Screen(250, 0)));
}

struct ScalerCase {
  const char* name;
  glm::ivec2 screen;
  float match;
  float scale;
};

TEST_F(RectTransformTest, TheCanvasScalerKeepsTheReferenceResolution) {
  auto* scaler = canvas->node().AddComponent<engine::CanvasScaler>();
  // Against the 1080 x 1920 reference a square screen has a width ratio of 1 and a height ratio of
  // 0.5625. Halfway in log space is their geometric mean, sqrt(0.5625) = 0.75, and not the average
  // of about 0.78.
  const ScalerCase cases[] = {
      {"half size", {540, 960}, 0.0f, 0.5f},
      {"half size, matching height", {540, 960}, 1.0f, 0.5f},
      {"square, matching width", {1080, 1080}, 0.0f, 1.0f},
      {"square, matching height", {1080, 1080}, 1.0f, 0.5625f},
      {"square, halfway in log space", {1080, 1080}, 0.5f, 0.75f},
  };
  for (const ScalerCase& c : cases) {
    engine::Canvas::SetScreenSize(c.screen);
    scaler->matchWidthOrHeight = c.match;
    // The scale is recomputed in this pass, so the screen size and the match value have to be set
    // before it.
    canvas->UpdateLayout();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.name;
    const Rect r = canvas->rectTransform().rect();
    // The canvas's own rectangle is in canvas units: 1080 pixels at scale 0.75 are 1440 units. Its
    // world rectangle stays in pixels.
    EXPECT_NEAR(r.width, c.screen.x / c.scale, 1e-2f) << c.name;
    ExpectRect(canvas->rectTransform().WorldRect(), {0, 0, float(c.screen.x), float(c.screen.y)}, c.name);
  }
}

class LayoutGroupTest : public uitest::UIScene {
 protected:
  // The centre given here has no effect on the result, because the layout group places its
  // children itself.
  engine::Node* Item(engine::Node* parent, glm::vec2 size) { return Panel(parent, "Item", {0, 0}, size); }
};

TEST_F(LayoutGroupTest, RowsAndColumnsPlaceActiveChildrenInOrder) {
  engine::Node* column = Panel("Column", {0, 0}, {200, 400});
  auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
  group->padding = {10, 10, 20, 0};
  group->spacing = 5;
  group->childAlignment = engine::TextAnchor::UpperCenter;
  engine::Node* a = Item(column, {100, 50});
  engine::Node* hidden = Item(column, {100, 50});
  hidden->SetActive(false);
  engine::Node* b = Item(column, {60, 30});
  canvas->UpdateLayout();
  // The column's top is at 960 + 200; the first child starts 20 below it.
  ExpectRect(RT(a).WorldRect(), {490, 1090, 100, 50}, "first");
  // 1090 less the spacing of 5 and the height of 30 gives 1055. Counting the hidden item would
  // push this one down by another 55.
  ExpectRect(RT(b).WorldRect(), {510, 1055, 60, 30}, "second, after the spacing; the inactive one takes no room");

  engine::Node* row = Panel("Row", {0, -500}, {400, 100});
  auto* h = row->AddComponent<engine::HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childAlignment = engine::TextAnchor::MiddleRight;
  engine::Node* c = Item(row, {50, 40});
  engine::Node* d = Item(row, {70, 20});
  canvas->UpdateLayout();
  // The items take 50 + 10 + 70 = 130, so packing them against the row's right edge at 740 starts
  // the first at 610. Both are centred on y = 460.
  ExpectRect(RT(c).WorldRect(), {610, 440, 50, 40}, "row packed to the right, centred vertically");
  ExpectRect(RT(d).WorldRect(), {670, 450, 70, 20}, "row second");
}

TEST_F(LayoutGroupTest, AGridFillsRowsAndAFitterGrowsTheContent) {
  engine::Node* content = Panel("Content", {0, 0}, {300, 10});
  RectTransform& rt = RT(content);
  rt.SetPivot({0.5f, 1});  // grows downwards from its top edge, as a scroll list does
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {10, 20};
  grid->padding = {5, 5, 5, 5};
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::FitMode::PreferredSize;
  engine::Node* cells[5];
  for (engine::Node*& cell : cells) cell = Item(content, {10, 10});
  canvas->UpdateLayout();

  EXPECT_FLOAT_EQ(rt.rect().height, 5 + 3 * 80 + 2 * 20 + 5) << "three rows";
  EXPECT_FLOAT_EQ(rt.rect().width, 300) << "the width is not fitted";
  // The content's top stays at the screen's centre; cells start 5 in from its top-left.
  ExpectRect(RT(cells[0]).WorldRect(), {395, 875, 100, 80}, "cell 0");
  ExpectRect(RT(cells[1]).WorldRect(), {505, 875, 100, 80}, "cell 1, to its right");
  // Rows are 80 + 20 = 100 apart, so the third lies 200 below the first.
  ExpectRect(RT(cells[4]).WorldRect(), {395, 675, 100, 80}, "cell 4, third row");

  grid->startCorner = engine::GridCorner::UpperRight;
  canvas->UpdateLayout();
  // The start corner reverses the order within the block of cells without moving the block;
  // against the content's right padding the cell would be at 585.
  ExpectRect(RT(cells[0]).WorldRect(), {505, 875, 100, 80}, "from the right, cell 0 is on the right");

  grid->constraint = engine::GridConstraint::Flexible;  // 300 wide holds two columns of 100 with 10 between
  grid->startCorner = engine::GridCorner::UpperLeft;
  fitter->horizontalFit = engine::FitMode::PreferredSize;
  canvas->UpdateLayout();
  // A third column would need 5 + 3 * 100 + 2 * 10 + 5 = 330, more than the 300 the content had.
  EXPECT_FLOAT_EQ(rt.rect().width, 5 + 2 * 100 + 10 + 5);
}

}  // namespace
