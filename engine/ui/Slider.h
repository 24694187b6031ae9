// A value between a minimum and a maximum, shown by a fill rectangle whose
// anchors stretch to the value and a handle placed at it. Pressing or dragging
// on the slider sets the value under the pointer.
#pragma once
#include <array>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  Handle<Node> fillRect;    // stretched from the start to the value
  Handle<Node> handleRect;  // placed at the value
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;
  Signal<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  float value() const { return value_; }
  // Clamps (and rounds, with wholeNumbers) the value, updates the look and raises onValueChanged when it changed.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction from the minimum (0) to the maximum (1).
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEnabled() override;

 private:
  friend struct SliderFields;

  void Set(float value, bool notify);
  float Clamp(float value) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& event);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
};

template <>
struct EnumNames<SliderDirection> {
  static constexpr std::array<std::pair<SliderDirection, const char*>, 4> values{{{SliderDirection::LeftToRight, "LeftToRight"},
                                                                                  {SliderDirection::RightToLeft, "RightToLeft"},
                                                                                  {SliderDirection::BottomToTop, "BottomToTop"},
                                                                                  {SliderDirection::TopToBottom, "TopToBottom"}}};
};

}  // namespace engine
