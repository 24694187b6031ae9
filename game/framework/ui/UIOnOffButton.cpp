/*
 * Clicks and callers both go through SetIsOn, which stores the state, stops the tweens still
 * running and starts new ones from wherever the parts stand now. The two fill tweens report back
 * to FillComplete, which reads the state again to decide whether the fill is hidden. The handle
 * tween reports nothing, so it has no say in when the fill disappears.
 */
#include "game/framework/ui/UIOnOffButton.h"

#include "engine/core/Node.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

engine::RectTransform* RectOf(const engine::Handle<engine::Node>& node) {
  engine::Node* n = node.get();
  return n ? engine::AsRect(n->transform()) : nullptr;
}

}  // namespace

void UIOnOffButton::SetIsOn(bool value) {
  _isOn = value;
  engine::Node* fill = rectFill.get();
  engine::Image* fillImage = imageFill.get();
  engine::Node* handle = rectHandle.get();
  // Old tweens stop first; otherwise one from an earlier flip would keep writing the same property
  // towards the opposite target.
  if (fill) engine::Tween::Kill(fill);
  if (fillImage) engine::Tween::Kill(fillImage);
  if (handle) engine::Tween::Kill(handle);
  if (_isOn && fillImage) fillImage->node().SetActive(true);

  // The tweens can outlast the button, so the callback holds a handle and does nothing once the
  // button is gone.
  const engine::Handle<UIOnOffButton> self(this);
  // Both fill tweens share this callback, so one flip can run FillComplete twice; the second run
  // only repeats the same SetActive calls.
  auto complete = [self] {
    if (UIOnOffButton* button = self.get()) button->FillComplete();
  };
  if (RectOf(rectFill)) {
    const engine::Handle<engine::Node> target = rectFill;
    const float width = _isOn ? fillSizeXOn : fillSizeXOff;
    engine::Tween::To(
        fill, [target] { return RectOf(target)->sizeDelta().x; },
        [target](float x) { RectOf(target)->SetSizeDelta({x, RectOf(target)->sizeDelta().y}); }, width, doAnimTime)
        .OnComplete(complete);
  }
  if (fillImage) {
    const engine::Handle<engine::Image> target = imageFill;
    engine::Tween::To(
        fillImage, [target] { return target->fillAmount; }, [target](float amount) { target->fillAmount = amount; },
        _isOn ? 1.0f : 0.0f, doAnimTime)
        .OnComplete(complete);
  }
  if (RectOf(rectHandle)) {
    const engine::Handle<engine::Node> target = rectHandle;
    engine::Tween::To(
        handle, [target] { return RectOf(target)->anchoredPosition().x; },
        [target](float x) { RectOf(target)->SetAnchoredPosition({x, RectOf(target)->anchoredPosition().y}); },
        _isOn ? buttonPosXOn : buttonPosXOff, doAnimTime);
  }
}

void UIOnOffButton::OnPointerClick(engine::PointerEventData&) {
  // The state flips before the callback, so a listener that reads IsOn sees the value it was
  // passed, while the animation is still under way.
  SetIsOn(!_isOn);
  if (onButtonClick) onButtonClick(_isOn);
}

void UIOnOffButton::FillComplete() {
  if (_isOn) return;
  if (engine::Node* fill = rectFill.get()) fill->SetActive(false);
  if (engine::Image* fillImage = imageFill.get()) fillImage->node().SetActive(false);
}

}  // namespace game
