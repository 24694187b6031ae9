/*
 * Sizes and places the active rect children of UI nodes in two walks over the tree. The first lets
 * fitters resize nodes from the preferred size of their layout group; the second has each group
 * place its children in the sizes that result. Groups and fitters are found through the slots in
 * the node's UI parts, which the components fill when enabled. Rows and columns share the same
 * line code, told apart by an axis index, while grids work out columns and rows first and map each
 * child's index to a cell.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Skips destroyed and inactive children and those with a plain transform. Counting, measuring and
// placing all go through this filter, so their indices and totals agree.
template <class Fn>
void ForEachLayoutChild(RectTransform& self, Fn&& fn) {
  for (const auto& child : self.node().children())
    if (!child->IsDestroyed() && child->activeSelf())
      if (RectTransform* rt = AsRect(child->transform())) fn(*rt);
}

int CountLayoutChildren(RectTransform& self) {
  int n = 0;
  ForEachLayoutChild(self, [&](RectTransform&) { ++n; });
  return n;
}

// Puts a child's top-left corner at `offset` from its parent's top-left corner (y down) with `size`.
void PlaceChild(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
  // Both anchors meet at one point, so the size delta is the whole size whatever the parent
  // measures.
  child.SetAnchorMin({0.0f, 1.0f});
  child.SetAnchorMax({0.0f, 1.0f});
  child.SetSizeDelta(size);
  const glm::vec2 p = child.pivot();
  // Anchored position refers to the pivot and has y up, hence the shift and the minus sign. Offset
  // (10, 20), size (100, 40) and pivot (0.5, 0.5) give (60, -40).
  child.SetAnchoredPosition({offset.x + p.x * size.x, -(offset.y + (1.0f - p.y) * size.y)});
}

glm::vec2 InnerSize(RectTransform& self, const Padding& pad) {
  const Rect r = self.rect();
  return {r.width - static_cast<float>(pad.left + pad.right), r.height - static_cast<float>(pad.top + pad.bottom)};
}

// Lays children one after another along `axis` (0 a row, 1 a column).
void LayoutLine(RectTransform& self, const Padding& pad, TextAnchor alignment, float spacing, int axis) {
  int n = 0;
  float along = 0.0f;
  ForEachLayoutChild(self, [&](RectTransform& c) {
    along += c.rect().size()[axis];
    ++n;
  });
  if (n == 0) return;
  // Gaps lie only between children: three children 50 wide with spacing 10 take 170.
  along += spacing * static_cast<float>(n - 1);
  const glm::vec2 inner = InnerSize(self, pad);
  const glm::vec2 f = AnchorFraction(alignment);
  // Fractions of the free space before the block, measured from the top-left.
  const glm::vec2 before(f.x, 1.0f - f.y);
  const glm::vec2 start(static_cast<float>(pad.left), static_cast<float>(pad.top));
  // With 300 inside the padding, a block of 170 and a fraction of 0.5, the first child starts 65
  // past the padding. A block that is too long makes the free space negative and overhangs by the
  // same fractions.
  float cursor = start[axis] + (inner[axis] - along) * before[axis];
  const int cross = 1 - axis;
  ForEachLayoutChild(self, [&](RectTransform& c) {
    // Read before PlaceChild, which collapses the anchors: a child stretched with its parent keeps
    // the size it has now as a fixed one.
    const glm::vec2 size = c.rect().size();
    glm::vec2 offset;
    offset[axis] = cursor;
    offset[cross] = start[cross] + (inner[cross] - size[cross]) * before[cross];
    PlaceChild(c, offset, size);
    cursor += size[axis] + spacing;
  });
}

// Sums sizes along the axis and takes the largest across it. In a row, children of 50x20 and 70x30
// with spacing 10 and padding 5 on each side need 140x40. Without children only the padding
// remains.
glm::vec2 LinePreferredSize(RectTransform& self, const Padding& pad, float spacing, int axis) {
  int n = 0;
  glm::vec2 size(0.0f);
  ForEachLayoutChild(self, [&](RectTransform& c) {
    const glm::vec2 s = c.rect().size();
    size[axis] += s[axis];
    size[1 - axis] = std::max(size[1 - axis], s[1 - axis]);
    ++n;
  });
  if (n > 1) size[axis] += spacing * static_cast<float>(n - 1);
  return size + glm::vec2(static_cast<float>(pad.left + pad.right), static_cast<float>(pad.top + pad.bottom));
}

// Rounds up, so a part-filled line counts: 7 children in lines of 3 need 3 lines. The divisor must
// be positive; callers clamp it to at least 1.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Children go first, so a parent's fitter sums sizes that nested fitters have already settled.
void FitPass(RectTransform& rt) {
  ForEachLayoutChild(rt, [](RectTransform& c) { FitPass(c); });
  if (ContentSizeFitter* fitter = rt.ui().fitter) fitter->Fit(rt);
}

// The group goes before its children, because a grid may resize a child whose own group then lays
// out inside that size.
void LayoutPass(RectTransform& rt) {
  if (LayoutGroup* group = rt.ui().layout) group->SetLayout(rt);
  ForEachLayoutChild(rt, [](RectTransform& c) { LayoutPass(c); });
}

}  // namespace

void LayoutGroup::OnEnabled() { EnsureRectTransform(node()).ui().layout = this; }

// Clears the slot only while it still holds this group, so one enabled later on the same node
// stays registered.
void LayoutGroup::OnDisabled() {
  if (RectTransform* rt = AsRect(transform()); rt && rt->ui().layout == this) rt->ui().layout = nullptr;
}

void HorizontalLayoutGroup::SetLayout(RectTransform& self) { LayoutLine(self, padding, childAlignment, spacing, 0); }
glm::vec2 HorizontalLayoutGroup::PreferredSize(RectTransform& self) { return LinePreferredSize(self, padding, spacing, 0); }

void VerticalLayoutGroup::SetLayout(RectTransform& self) { LayoutLine(self, padding, childAlignment, spacing, 1); }
glm::vec2 VerticalLayoutGroup::PreferredSize(RectTransform& self) { return LinePreferredSize(self, padding, spacing, 1); }

glm::ivec2 GridLayoutGroup::Grid(RectTransform& self, int count) const {
  if (count <= 0) return {0, 0};
  const glm::vec2 inner = InnerSize(self, padding);
  auto fitting = [](float space, float cell, float gap) {
    const float step = cell + gap;
    // The last cell needs no gap after it, so one gap is added to the space: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small term keeps an exact fit from rounding down to
    // 2, and the result is at least 1 even when no cell fits.
    return step > 0.0f ? std::max(1, static_cast<int>(std::floor((space + gap) / step + 1e-4f))) : 1;
  };
  int cols = 1, rows = 1;
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      cols = std::max(1, constraintCount);
      rows = CeilDiv(count, cols);
      break;
    case GridConstraint::FixedRowCount:
      rows = std::max(1, constraintCount);
      cols = CeilDiv(count, rows);
      break;
    case GridConstraint::Flexible:
      if (startAxis == GridAxis::Horizontal) {
        cols = fitting(inner.x, cellSize.x, spacing.x);
        rows = CeilDiv(count, cols);
      } else {
        rows = fitting(inner.y, cellSize.y, spacing.y);
        cols = CeilDiv(count, rows);
      }
      break;
  }
  // A grid with fewer children than one line holds is only as long as its children.
  if (startAxis == GridAxis::Horizontal)
    cols = std::min(cols, count);
  else
    rows = std::min(rows, count);
  return {cols, rows};
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
  const int count = CountLayoutChildren(self);
  if (count == 0) return;
  const glm::ivec2 grid = Grid(self, count);
  const glm::vec2 step = cellSize + spacing;
  const glm::vec2 block(static_cast<float>(grid.x) * cellSize.x + static_cast<float>(grid.x - 1) * spacing.x,
                        static_cast<float>(grid.y) * cellSize.y + static_cast<float>(grid.y - 1) * spacing.y);
  const glm::vec2 inner = InnerSize(self, padding);
  const glm::vec2 f = AnchorFraction(childAlignment);
  const glm::vec2 origin(static_cast<float>(padding.left) + (inner.x - block.x) * f.x,
                         static_cast<float>(padding.top) + (inner.y - block.y) * (1.0f - f.y));
  const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  int i = 0;
  ForEachLayoutChild(self, [&](RectTransform& c) {
    // With 3 columns filled along rows, child 4 lands in column 1, row 1. With 2 rows filled along
    // columns, child 5 lands in column 2, row 1.
    int col = startAxis == GridAxis::Horizontal ? i % grid.x : i / grid.y;
    int row = startAxis == GridAxis::Horizontal ? i / grid.x : i % grid.y;
    // Mirrors the cell within the grid, so filling starts from the chosen corner; this is separate
    // from the alignment of the whole block.
    if (fromRight) col = grid.x - 1 - col;
    if (fromBottom) row = grid.y - 1 - row;
    PlaceChild(c, origin + glm::vec2(static_cast<float>(col), static_cast<float>(row)) * step, cellSize);
    ++i;
  });
}

// With the Flexible constraint the line length comes from the node's current rectangle, so the
// result depends on the size the node already has.
glm::vec2 GridLayoutGroup::PreferredSize(RectTransform& self) {
  const glm::ivec2 grid = Grid(self, CountLayoutChildren(self));
  const glm::vec2 pad(static_cast<float>(padding.left + padding.right), static_cast<float>(padding.top + padding.bottom));
  // An empty grid would otherwise count minus one gap on each axis.
  if (grid.x == 0) return pad;
  return pad + glm::vec2(static_cast<float>(grid.x) * cellSize.x + static_cast<float>(grid.x - 1) * spacing.x,
                         static_cast<float>(grid.y) * cellSize.y + static_cast<float>(grid.y - 1) * spacing.y);
}

void ContentSizeFitter::Fit(RectTransform& self) {
  LayoutGroup* group = self.ui().layout;
  if (!group) return;
  // Measured once, before either axis is resized, so both axes come from the same grid.
  const glm::vec2 preferred = group->PreferredSize(self);
  if (horizontalFit == FitMode::PreferredSize) self.SetSizeWithCurrentAnchors(RectAxis::Horizontal, preferred.x);
  if (verticalFit == FitMode::PreferredSize) self.SetSizeWithCurrentAnchors(RectAxis::Vertical, preferred.y);
}

void ContentSizeFitter::OnEnabled() { EnsureRectTransform(node()).ui().fitter = this; }

void ContentSizeFitter::OnDisabled() {
  if (RectTransform* rt = AsRect(transform()); rt && rt->ui().fitter == this) rt->ui().fitter = nullptr;
}

// The fit walk must finish first, since groups align their children within the final size of their
// node. An inactive child is skipped together with everything under it.
void UpdateLayoutGroups(RectTransform& root) {
  FitPass(root);
  LayoutPass(root);
}

}  // namespace engine
