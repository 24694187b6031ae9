// A switch whose handle slides between two rest positions that mirror each other
// about x = 0: a click of the primary pointer button flips it, the backgrounds and
// icons show the state, and onValueChanged reports changes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Image;
}

namespace game {

class UISwitchToggle : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::Image> imgBgOn;
  engine::Handle<engine::Image> imgBgOff;
  engine::Handle<engine::Image> imgHandle;
  float handleMoveTime = 0.2f;
  engine::Ease handleMoveEase = engine::Ease::OutQuad;
  engine::Handle<engine::Image> imgIconOn;
  engine::Handle<engine::Image> imgIconOff;
  bool m_IsOn = false;
  engine::UIEvent<bool> onValueChanged;

  bool isOn() const { return m_IsOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  // Nothing when the state is value already; otherwise stores it, moves the handle,
  // updates the view and, with sendCallback, raises onValueChanged.
  void Set(bool value, bool sendCallback);

  void OnPointerClick(engine::PointerEventData& event) override;

 private:
  void UpdateView();

  // The handle's distance from 0 at rest, taken before its first move, so a flip in the
  // middle of a move still travels all the way.
  float handleRestX_ = -1.0f;
  engine::TweenHandle handleMove_;
};

}  // namespace game
