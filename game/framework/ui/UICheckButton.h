// A check button: a click of the primary pointer button flips it; its background
// sprite and its two icons show the state, and onValueChanged reports changes.
// The view changes only with the state: at first it shows what the template shows.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace game {

class UICheckButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::Image> imgBg;
  std::shared_ptr<engine::Sprite> spNormalBg;  // imgBg's sprite before the first change when not set
  std::shared_ptr<engine::Sprite> spSelectedBg;
  engine::Handle<engine::Image> imgIcon;          // shown while off
  engine::Handle<engine::Image> imgSelectedIcon;  // shown while on
  bool m_IsOn = false;
  engine::UIEvent<bool> onValueChanged;

  bool isOn() const { return m_IsOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  // Nothing when the state is value already; otherwise stores it, updates the view and,
  // with sendCallback, raises onValueChanged.
  void Set(bool value, bool sendCallback);

  void OnPointerClick(engine::PointerEventData& event) override;

 private:
  void UpdateView();

  // Taken once: an image without a sprite must not take the selected one as its normal look.
  bool normalBgTaken_ = false;
};

}  // namespace game
