// A scroll view: a content rectangle moved inside a viewport rectangle by
// dragging, horizontally, vertically or both. The normalized position is 0 when
// the content's left (bottom) edge meets the viewport's and 1 when its right
// (top) edge does. Clamped movement keeps the content covering the viewport;
// content smaller than the viewport stays where its pivot puts it.
// onValueChanged reports the normalized position whenever the content moved or
// changed size, once per frame, in the late update.
#pragma once
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Clamped };

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Handle<Node> content;
  Handle<Node> viewport;  // its own node when not set
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Clamped;
  Signal<glm::vec2> onValueChanged;

  glm::vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  // Moves the content so that the position reads `value` (0 to 1). A value that is not
  // a number changes nothing and logs one line; content that fits the viewport does not move.
  void SetNormalizedPosition(glm::vec2 value);
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

  // The content's and the viewport's rectangles in the viewport's local space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void LateUpdate() override;

 private:
  RectTransform* ContentRect() const;
  RectTransform* ViewRect() const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPositionOnAxis(float value, int axis);
  // Moves the content by `delta` in the viewport's local space.
  void MoveContent(glm::vec2 delta);
  // The move that brings clamped content back over the viewport.
  glm::vec2 ClampOffset() const;

  bool dragging_ = false;
  glm::vec2 dragStartPointer_{0.0f};   // in the viewport's local space
  glm::vec2 dragStartContent_{0.0f};   // the content's anchored position
  Rect lastContent_;
  Rect lastView_;
  bool reported_ = false;
};

template <>
struct EnumNames<ScrollMovement> {
  static constexpr std::array<std::pair<ScrollMovement, const char*>, 2> values{
      {{ScrollMovement::Unrestricted, "Unrestricted"}, {ScrollMovement::Clamped, "Clamped"}}};
};

}  // namespace engine
