// An on/off switch that animates a fill bar (its width and a filled image) and
// slides a handle. Any click flips it and reports the new state; writing IsOn
// animates without reporting. Switching off hides the fill once its animation ends.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class UIOnOffButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::Node> rectFill;  // the fill bar's rectangle
  engine::Handle<engine::Image> imageFill;
  engine::Handle<engine::Node> rectHandle;
  float doAnimTime = 0.5f;
  float fillSizeXOn = 0.0f;
  float fillSizeXOff = 0.0f;
  float buttonPosXOn = 0.0f;
  float buttonPosXOff = 0.0f;
  std::function<void(bool)> onButtonClick;

  bool IsOn() const { return _isOn; }
  // Stops the running animation and animates to the value, also when it does not change.
  void SetIsOn(bool value);

  void OnPointerClick(engine::PointerEventData& event) override;

  bool _isOn = true;

 private:
  void FillComplete();
};

}  // namespace game
