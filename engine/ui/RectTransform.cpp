/*
 * Computes a node's rectangle from its parent's rectangle, the anchors, pivot and size delta, and
 * caches the result. Placement setters first catch up with any change of parent, then store the
 * value and rebuild; a rebuild that changes the rectangle passes it on to child rect transforms.
 * The anchored position is not stored but derived as local position minus the cached anchor point,
 * so that point and the local position must move together.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <memory>

#include "engine/core/Node.h"

namespace engine {
namespace {

// A node without a parent gets the default id, so two parentless states compare equal.
ObjectId ParentId(const Node& node) { return node.parent() ? node.parent()->id() : ObjectId{}; }

}  // namespace

RectTransform::RectTransform(Node& node) : Transform(node) {
  parentId_ = ParentId(node);
  const RectTransform* p = parentRect();
  // Without a rect parent an empty rectangle stands in. The default anchors coincide, so the new
  // rectangle is 100 by 100 around its pivot either way.
  Rebuild(p ? p->rect() : Rect{}, false);
}

void RectTransform::CopyPlacementTo(Node& target) const {
  RectTransform& to = EnsureRectTransform(target);
  to.SetAnchorMin(anchorMin());
  to.SetAnchorMax(anchorMax());
  to.SetPivot(pivot());
  to.SetSizeDelta(sizeDelta());
  to.SetLocalRotation(localRotation());
  to.SetLocalScale(localScale());
  // Only z is copied here, since the anchored position covers x and y; the next call sets those
  // against the target's own parent.
  to.SetLocalPosition({to.localPosition().x, to.localPosition().y, localPosition().z});
  to.SetAnchoredPosition(anchoredPosition());
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = parent();
  return p ? AsRect(*p) : nullptr;
}

void RectTransform::Sync() const {
  // Transforms are always heap objects owned by their node, so dropping const here is safe;
  // the cached values are what changes, never what the caller can see differently.
  auto* self = const_cast<RectTransform*>(this);
  const RectTransform* p = parentRect();
  // Ancestors catch up first so that p->rect_ is current. That may already refresh this transform
  // through PropagateToChildren, in which case the id check below returns early.
  if (p) p->Sync();
  const ObjectId current = ParentId(node());
  if (current == parentId_) return;
  // Reparented: the core kept the local (or world) placement, so the anchored position follows from it.
  self->parentId_ = current;
  self->Rebuild(p ? p->rect_ : Rect{}, false);
}

void RectTransform::Rebuild(const Rect& parentRect, bool keepAnchoredPosition) {
  // In a parent 200 wide, anchors 0 and 1 with a size delta of -20 give a width of 180.
  const glm::vec2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  // The pivot picks the point between the anchors: parent minimum x of -100, width 200, anchors 0
  // and 1 and pivot 0.25 give -50.
  const glm::vec2 ref = parentRect.min() + parentRect.size() * glm::mix(anchorMin_, anchorMax_, pivot_);
  // Moving the local position by the same amount as the anchor point leaves their difference, the
  // anchored position, unchanged.
  if (keepAnchoredPosition && ref != anchorRef_) {
    glm::vec3 p = localPosition();
    p.x += ref.x - anchorRef_.x;
    p.y += ref.y - anchorRef_.y;
    SetLocalPosition(p);
  }
  anchorRef_ = ref;
  parentRect_ = parentRect;
  const Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // Children depend on this rectangle only, which is relative to the pivot, so a node that merely
  // moves ends the descent here.
  if (r == rect_) return;
  rect_ = r;
  PropagateToChildren();
}

void RectTransform::PropagateToChildren() {
  for (const auto& child : node().children())
    if (!child->IsDestroyed())
      if (RectTransform* rt = AsRect(child->transform())) rt->OnParentRectChanged(rect_);
}

void RectTransform::OnParentRectChanged(const Rect& parentRect) {
  const ObjectId current = ParentId(node());
  const bool sameParent = current == parentId_;
  parentId_ = current;
  // After a change of parent the old anchor point belongs to another space, so the local position
  // is left alone and only the anchor point is recomputed.
  Rebuild(parentRect, sameParent);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
  Sync();
  if (anchor == anchorMin_) return;
  anchorMin_ = anchor;
  Rebuild(parentRect_, true);
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
  Sync();
  if (anchor == anchorMax_) return;
  anchorMax_ = anchor;
  Rebuild(parentRect_, true);
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  Sync();
  if (pivot == pivot_) return;
  pivot_ = pivot;
  Rebuild(parentRect_, true);
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
  Sync();
  if (size == sizeDelta_) return;
  sizeDelta_ = size;
  Rebuild(parentRect_, true);
}

glm::vec2 RectTransform::anchoredPosition() const {
  Sync();
  return glm::vec2(localPosition()) - anchorRef_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  Sync();
  glm::vec3 p = localPosition();
  const glm::vec2 target = anchorRef_ + position;
  if (p.x == target.x && p.y == target.y) return;
  p.x = target.x;
  p.y = target.y;
  SetLocalPosition(p);
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

// Moving the left edge by 10 with pivot 0.5 cuts the width by 10 and moves the pivot by 5, which
// leaves the right edge where it was.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
  const glm::vec2 delta = offset - offsetMin();
  const glm::vec2 position = anchoredPosition();
  SetSizeDelta(sizeDelta_ - delta);
  SetAnchoredPosition(position + delta * (glm::vec2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
  const glm::vec2 delta = offset - offsetMax();
  const glm::vec2 position = anchoredPosition();
  SetSizeDelta(sizeDelta_ + delta);
  // The pivot takes its share of the growth, which holds the lower-left corner still.
  SetAnchoredPosition(position + delta * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  Sync();
  const int i = axis == RectAxis::Horizontal ? 0 : 1;
  glm::vec2 delta = sizeDelta_;
  // Solves the size formula in Rebuild for the delta: a width of 150 in a parent 200 wide with
  // anchors 0 and 1 needs -50.
  delta[i] = size - parentRect_.size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

Rect RectTransform::rect() const {
  Sync();
  return rect_;
}

void RectTransform::GetLocalCorners(std::array<glm::vec3, 4>& corners) const {
  const Rect r = rect();
  corners = {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMax(), 0.0f),
             glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

void RectTransform::GetWorldCorners(std::array<glm::vec3, 4>& corners) const {
  GetLocalCorners(corners);
  const glm::mat4 world = localToWorldMatrix();
  for (glm::vec3& c : corners) c = glm::vec3(world * glm::vec4(c, 1.0f));
}

Rect RectTransform::WorldRect() const {
  std::array<glm::vec3, 4> corners;
  GetWorldCorners(corners);
  glm::vec2 lo(corners[0]), hi(corners[0]);
  // Rotation can make any corner the extreme one, so all four are compared: 100x40 turned by 90
  // degrees gives bounds of 40x100.
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return Rect::FromMinMax(lo, hi);
}

RectTransform& EnsureRectTransform(Node& node) {
  if (RectTransform* rt = AsRect(node.transform())) return *rt;
  node.SetTransform(std::make_unique<RectTransform>(node));
  auto& rt = static_cast<RectTransform&>(node.transform());
  // Children computed their rectangles against a parent without one; give them this one.
  rt.PropagateToChildren();
  return rt;
}

bool ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screenPointPx, glm::vec2& localPoint) {
  // The ray straight into the screen through the point, met with the rectangle's plane.
  const glm::mat4 inverse = rect.worldToLocalMatrix();
  const glm::vec3 origin(inverse * glm::vec4(screenPointPx, 0.0f, 1.0f));
  // The zero w keeps translation out of the direction.
  const glm::vec3 direction(inverse * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
  // The ray runs parallel to the plane here, so it meets the plane only if it already lies in it;
  // otherwise localPoint is left unwritten.
  if (std::abs(direction.z) < 1e-6f) {
    if (std::abs(origin.z) > 1e-6f) return false;
    localPoint = glm::vec2(origin);
    return true;
  }
  // Solves origin.z + t * direction.z = 0, the local plane of the rectangle.
  const float t = -origin.z / direction.z;
  localPoint = glm::vec2(origin + direction * t);
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPointPx) {
  glm::vec2 local;
  // The order matters: local is read only once the conversion has succeeded and set it.
  return ScreenPointToLocalPoint(rect, screenPointPx, local) && rect.rect().Contains(local);
}

}  // namespace engine
