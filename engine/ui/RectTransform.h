// The placement of a UI node: a rectangle set by anchors in the parent's
// rectangle, a pivot, an anchored position and a size delta. It keeps the
// node's local position in step with them, resizes and moves its children at
// once when its own rectangle changes, and keeps the UI components of its node
// at hand so the layout, draw and hit-test passes need no component lookups.
//
// Under a canvas, world space is screen space: world units are window pixels,
// origin at the bottom-left, y up (see Canvas.h).
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class RectMask;

// The UI components of one node that the UI passes read. Each component fills its
// own slot when it is enabled and empties it when it is disabled, which the
// engine always runs before destruction, so a slot never outlives its component.
struct UIParts {
  Canvas* canvas = nullptr;
  Graphic* graphic = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  LayoutGroup* layout = nullptr;
  ContentSizeFitter* fitter = nullptr;
};

enum class RectAxis { Horizontal, Vertical };

class RectTransform final : public Transform {
 public:
  explicit RectTransform(Node& node);
  bool IsRect() const override { return true; }
  // Anchors, pivot, size and anchored position carry over, so a copy sits in its own parent as this one does.
  void CopyPlacementTo(Node& target) const override;

  // Anchors: the corners of the rectangle as fractions of the parent's rectangle
  // (0,0 bottom-left, 1,1 top-right). Changing them keeps the anchored position.
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(glm::vec2 anchor);
  void SetAnchorMax(glm::vec2 anchor);
  // The point the rectangle is placed and scaled around, as a fraction of its size.
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot);
  // The pivot's offset from the anchor point (the pivot's place between the anchors).
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  // The size minus the distance between the anchors.
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 size);
  // The lower-left and upper-right corners relative to the anchors; setting one keeps the other.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 offset);
  void SetOffsetMax(glm::vec2 offset);
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // The rectangle in local space (its minimum corner relative to the pivot).
  Rect rect() const;
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(std::array<glm::vec3, 4>& corners) const;
  void GetWorldCorners(std::array<glm::vec3, 4>& corners) const;
  // The bounds of the world corners (screen pixels under a canvas).
  Rect WorldRect() const;

  // The parent's transform when it is a rect transform.
  RectTransform* parentRect() const;

  UIParts& ui() { return ui_; }
  const UIParts& ui() const { return ui_; }

 private:
  friend RectTransform& EnsureRectTransform(Node& node);

  // Catches up with a parent change the core made behind this transform's back (SetParent).
  void Sync() const;
  // Recomputes the rectangle and anchor point from the parent's rectangle; with
  // keepAnchoredPosition the local position moves along with the anchor point.
  void Rebuild(const Rect& parentRect, bool keepAnchoredPosition);
  void OnParentRectChanged(const Rect& parentRect);
  void PropagateToChildren();

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  // Derived from the parent, refreshed by Rebuild.
  Rect parentRect_;
  glm::vec2 anchorRef_{0.0f};  // the anchor point in the parent's local space
  Rect rect_;
  ObjectId parentId_;          // the parent node the values above were computed for
  UIParts ui_;
};

// The node's rect transform, or nullptr when it has a plain transform.
inline RectTransform* AsRect(Transform& transform) {
  return transform.IsRect() ? static_cast<RectTransform*>(&transform) : nullptr;
}
inline const RectTransform* AsRect(const Transform& transform) {
  return transform.IsRect() ? static_cast<const RectTransform*>(&transform) : nullptr;
}
// The node's rect transform, installing one (keeping the local placement) when it has a plain one.
RectTransform& EnsureRectTransform(Node& node);

// Screen points and rectangles. UI world space is screen space, so no camera is involved.
// The point in the rectangle's local space; false when the rectangle is turned edge-on.
bool ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screenPointPx, glm::vec2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPointPx);

}  // namespace engine
