// Layout groups place the active children of their node in a row, a column or
// a grid inside the node's rectangle, less its padding; a content size fitter
// sizes its node to what its layout group needs (a scroll view's content that
// grows with its list). The canvas runs them each frame: fitters first,
// innermost first, then the groups from the top down.
//
// Children are anchored to the group's top-left corner and keep their own size
// (a grid gives them its cell size); childAlignment places the block of
// children inside the padded rectangle.
#pragma once
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class RectTransform;

struct Padding {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the active children of `self` (this component's rect transform).
  virtual void SetLayout(RectTransform& self) = 0;
  // The size the children and padding need.
  virtual glm::vec2 PreferredSize(RectTransform& self) = 0;

  void OnEnabled() override;
  void OnDisabled() override;
};

// A row (horizontal) or a column (vertical), children in sibling order, `spacing` apart.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  void SetLayout(RectTransform& self) override;
  glm::vec2 PreferredSize(RectTransform& self) override;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  void SetLayout(RectTransform& self) override;
  glm::vec2 PreferredSize(RectTransform& self) override;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled from a start corner along rows (Horizontal) or columns (Vertical).
// Flexible fits as many columns as the width holds.
class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void SetLayout(RectTransform& self) override;
  glm::vec2 PreferredSize(RectTransform& self) override;

 private:
  // Columns and rows for `count` children in `self`.
  glm::ivec2 Grid(RectTransform& self, int count) const;
};

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Sizes its node to its layout group's preferred size on the fitted axes.
  void Fit(RectTransform& self);

  void OnEnabled() override;
  void OnDisabled() override;
};

// The layout pass over a canvas's tree.
void UpdateLayoutGroups(RectTransform& root);

template <>
struct EnumNames<GridCorner> {
  static constexpr std::array<std::pair<GridCorner, const char*>, 4> values{{{GridCorner::UpperLeft, "UpperLeft"},
                                                                             {GridCorner::UpperRight, "UpperRight"},
                                                                             {GridCorner::LowerLeft, "LowerLeft"},
                                                                             {GridCorner::LowerRight, "LowerRight"}}};
};
template <>
struct EnumNames<GridAxis> {
  static constexpr std::array<std::pair<GridAxis, const char*>, 2> values{{{GridAxis::Horizontal, "Horizontal"}, {GridAxis::Vertical, "Vertical"}}};
};
template <>
struct EnumNames<GridConstraint> {
  static constexpr std::array<std::pair<GridConstraint, const char*>, 3> values{
      {{GridConstraint::Flexible, "Flexible"}, {GridConstraint::FixedColumnCount, "FixedColumnCount"}, {GridConstraint::FixedRowCount, "FixedRowCount"}}};
};
template <>
struct EnumNames<FitMode> {
  static constexpr std::array<std::pair<FitMode, const char*>, 2> values{{{FitMode::Unconstrained, "Unconstrained"}, {FitMode::PreferredSize, "PreferredSize"}}};
};

}  // namespace engine
