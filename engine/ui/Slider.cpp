/*
 * Keeps a value within its limits and places the fill and the handle by their anchors. Changes go
 * through Set, which clamps, ignores a value that stays the same, updates the anchors and notifies
 * if asked; OnEnabled instead clamps the stored value silently. SetFromPointer turns a pointer
 * position into a fraction along the track and passes it to SetNormalizedValue, which joins the
 * same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

float Slider::Clamp(float value) const {
  if (!std::isfinite(value)) value = minValue_;
  // std::clamp needs its bounds in order, so they are sorted here and a minimum above the maximum
  // still works.
  float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  // Set returns early when the value stays the same, yet its fraction has changed: value 5 drops
  // from 0.5 to 0.25 when the maximum goes from 10 to 20.
  UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
  const float v = Clamp(value);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  if (minValue_ == maxValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const float n = normalizedValue();
  if (Node* fill = fillRect.get()) {
    RectTransform& rt = EnsureRectTransform(*fill);
    // The fill spans its parent across the other axis. At n = 0.25 it covers 0 to 0.25 along the
    // slider, or 0.75 to 1 when reversed.
    glm::vec2 lo(0.0f), hi(1.0f);
    if (Reversed(direction))
      lo[axis] = 1.0f - n;
    else
      hi[axis] = n;
    rt.SetAnchorMin(lo);
    rt.SetAnchorMax(hi);
  }
  if (Node* handle = handleRect.get()) {
    RectTransform& rt = EnsureRectTransform(*handle);
    // The handle's anchors on the other axis are read back and kept; along the slider both
    // collapse to one point.
    glm::vec2 lo = rt.anchorMin(), hi = rt.anchorMax();
    lo[axis] = hi[axis] = Reversed(direction) ? 1.0f - n : n;
    rt.SetAnchorMin(lo);
    rt.SetAnchorMax(hi);
  }
}

void Slider::SetFromPointer(const PointerEventData& event) {
  // The track is the area the handle (or else the fill) moves in; the slider itself without either.
  const Node* track = &node();
  // Anchors are fractions of the parent's rectangle, so measuring the pointer in that same
  // rectangle brings the handle to the pointer.
  if (Node* handle = handleRect.get(); handle && handle->parent()) track = handle->parent();
  else if (Node* fill = fillRect.get(); fill && fill->parent()) track = fill->parent();
  const RectTransform* rt = AsRect(track->transform());
  if (!rt) return;
  glm::vec2 local;
  if (!ScreenPointToLocalPoint(*rt, event.position, local)) return;
  const Rect r = rt->rect();
  const int axis = AxisOf(direction);
  if (r.size()[axis] <= 0.0f) return;
  const float t = std::clamp((local[axis] - r.min()[axis]) / r.size()[axis], 0.0f, 1.0f);
  // A press a quarter of the way from the left gives 0.25, or 0.75 on a right-to-left slider.
  SetNormalizedValue(Reversed(direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  SetFromPointer(event);
}

void Slider::OnDrag(PointerEventData& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  SetFromPointer(event);
}

void Slider::OnEnabled() {
  Selectable::OnEnabled();
  // Changing wholeNumbers does not touch the value by itself, so enabling brings the stored value
  // in line.
  value_ = Clamp(value_);
  UpdateVisuals();
}

}  // namespace engine
