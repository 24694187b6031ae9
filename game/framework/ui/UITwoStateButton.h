// The state of an on/off button that a click of the primary pointer button flips:
// the value, the change event and the rule that only a change updates the view.
// Each kind of button draws the state its own way in UpdateView.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class UITwoStateButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  bool m_IsOn = false;
  engine::Signal<bool> onValueChanged;

  bool isOn() const { return m_IsOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  // Nothing when the state is value already; otherwise stores it, updates the view and,
  // with sendCallback, raises onValueChanged.
  void Set(bool value, bool sendCallback) {
    if (value == m_IsOn) return;
    m_IsOn = value;
    UpdateView();
    if (sendCallback) onValueChanged.Invoke(m_IsOn);
  }

  void OnPointerClick(engine::PointerEventData& event) override {
    if (event.button != engine::PointerButton::Left || !isActiveAndEnabled()) return;
    Set(!m_IsOn, true);
  }

 protected:
  virtual void UpdateView() = 0;
};

}  // namespace game
