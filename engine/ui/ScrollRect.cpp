/*
 * Moves a content rectangle inside a viewport, by dragging or to a requested position. Measuring
 * is done in the viewport's local space: ContentBounds and ViewBounds feed the position and
 * clamping arithmetic, and the resulting offset goes through MoveContent, which converts it and
 * changes the content's anchored position. A drag remembers where the pointer and the content
 * started, and later drag events are worked out from that start. LateUpdate clamps when no drag is
 * running, then compares the bounds with the previous update's to decide whether to notify.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Movements smaller than this (canvas units) are float noise, not a scroll.
constexpr float kEpsilon = 1e-3f;

}  // namespace

RectTransform* ScrollRect::ContentRect() const {
  Node* n = content.get();
  return n ? AsRect(n->transform()) : nullptr;
}

RectTransform* ScrollRect::ViewRect() const {
  Node* n = viewport.get();
  return AsRect(n ? n->transform() : transform());
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* view = ViewRect();
  return view ? view->rect() : Rect{};
}

// The corners go through world space into the viewport's space, and the box around them is
// returned, so scaled or rotated content is measured as it lies over the viewport. A missing
// rectangle gives an empty Rect.
Rect ScrollRect::ContentBounds() const {
  const RectTransform* view = ViewRect();
  const RectTransform* c = ContentRect();
  if (!view || !c) return Rect{};
  std::array<glm::vec3, 4> corners;
  c->GetWorldCorners(corners);
  const glm::mat4 toView = view->worldToLocalMatrix();
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& corner : corners) {
    const glm::vec2 p(toView * glm::vec4(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::FromMinMax(lo, hi);
}

float ScrollRect::NormalizedPosition(int axis) const {
  const Rect c = ContentBounds();
  const Rect v = ViewBounds();
  const float hidden = c.size()[axis] - v.size()[axis];
  // With nothing hidden there is no distance to divide by, so the answer is 1 or 0, depending on
  // whether the content's lower edge lies below the viewport's.
  if (hidden <= kEpsilon) return v.min()[axis] > c.min()[axis] + kEpsilon ? 1.0f : 0.0f;
  // Content 300 wide in a viewport 100 wide hides 200; with its left edge 50 beyond the
  // viewport's, the position is 50 / 200 = 0.25.
  return (v.min()[axis] - c.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetNormalizedPositionOnAxis(value.x, 0);
  SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  // This comes before the clamp because std::clamp would let a NaN through, and it would end up in
  // the content's position.
  if (!std::isfinite(value)) {
    LogWarning("UI: scroll position of " + node().Path() + " is not a number; the content stays where it is");
    return;
  }
  if (movementType == ScrollMovement::Clamped) value = std::clamp(value, 0.0f, 1.0f);
  const Rect c = ContentBounds();
  const Rect v = ViewBounds();
  const float hidden = c.size()[axis] - v.size()[axis];
  if (hidden <= kEpsilon) return;
  glm::vec2 delta(0.0f);
  // The inverse of NormalizedPosition. For value 0.25, hidden 200 and a viewport edge at 0, the
  // content's edge belongs at -50; if it is at -20 now, the delta is -30.
  delta[axis] = (v.min()[axis] - value * hidden) - c.min()[axis];
  MoveContent(delta);
}

void ScrollRect::MoveContent(glm::vec2 delta) {
  RectTransform* c = ContentRect();
  const RectTransform* view = ViewRect();
  if (!c || !view || delta == glm::vec2(0.0f)) return;
  // The offset is a direction, so w is 0 and the matrices' translations do not apply. It goes from
  // the viewport's space to world space, then into the space of the content's parent, where the
  // anchored position is changed.
  glm::vec3 d = glm::vec3(view->localToWorldMatrix() * glm::vec4(delta, 0.0f, 0.0f));
  if (const Transform* parent = c->parent()) d = glm::vec3(parent->worldToLocalMatrix() * glm::vec4(d, 0.0f));
  c->SetAnchoredPosition(c->anchoredPosition() + glm::vec2(d));
}

glm::vec2 ScrollRect::ClampOffset() const {
  const RectTransform* c = ContentRect();
  if (!c) return glm::vec2(0.0f);
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  glm::vec2 offset(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float lo = content.min()[axis], hi = content.max()[axis];
    const float excess = view.size()[axis] - content.size()[axis];
    // For a viewport 100 wide and content 60 wide, the excess is 40. Pivot 0 adds it all on the
    // right and so holds the content at the left edge; pivot 0.5 adds 20 on each side and centres
    // it.
    if (excess > 0.0f) {
      // Content smaller than the viewport is measured as if it filled it around its pivot.
      lo -= excess * c->pivot()[axis];
      hi += excess * (1.0f - c->pivot()[axis]);
    }
    // The widened extent is at least as large as the viewport, so a gap can open on one side only
    // and one branch is enough.
    if (lo > view.min()[axis] + kEpsilon)
      offset[axis] = view.min()[axis] - lo;
    else if (hi < view.max()[axis] - kEpsilon)
      offset[axis] = view.max()[axis] - hi;
  }
  return offset;
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  RectTransform* c = ContentRect();
  const RectTransform* view = ViewRect();
  if (event.button != PointerButton::Left || !isActiveAndEnabled() || !c || !view) return;
  // If the pointer cannot be mapped to the viewport, the drag does not start, and OnDrag ignores
  // the events that follow.
  if (!ScreenPointToLocalPoint(*view, event.position, dragStartPointer_)) return;
  dragStartContent_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  RectTransform* c = ContentRect();
  const RectTransform* view = ViewRect();
  if (!dragging_ || event.button != PointerButton::Left || !c || !view) return;
  glm::vec2 local;
  if (!ScreenPointToLocalPoint(*view, event.position, local)) return;
  glm::vec2 delta = local - dragStartPointer_;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  // The delta covers the whole distance since the drag began, so the content returns to its start
  // first. Without this, each event would add the full distance again.
  c->SetAnchoredPosition(dragStartContent_);
  MoveContent(delta);
  if (movementType == ScrollMovement::Clamped) MoveContent(ClampOffset());
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
  if (event.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::LateUpdate() {
  if (!ContentRect()) return;
  // Running this in each update also brings content back after it or the viewport changes size.
  // During a drag it is left to OnDrag.
  if (movementType == ScrollMovement::Clamped && !dragging_) MoveContent(ClampOffset());
  const Rect c = ContentBounds();
  const Rect v = ViewBounds();
  const bool changed = c != lastContent_ || v != lastView_;
  // The bounds are stored before the signal is raised, so a listener that moves the content causes
  // another report in the next update.
  lastContent_ = c;
  lastView_ = v;
  // The first update only records the bounds, as there is nothing earlier to compare them with.
  if (changed && reported_) onValueChanged.Invoke(normalizedPosition());
  reported_ = true;
}

}  // namespace engine
