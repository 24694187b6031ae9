/*
 * Captures the normal look, applies the toggle's current state by hand, and from then on follows
 * the toggle's change event. Icon, selection image and label are each optional and handled
 * separately.
 */
#include "game/framework/ui/UIToggleEx.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

namespace game {

void UIToggleEx::OnStarted() {
  engine::Toggle* t = GetComponent<engine::Toggle>();
  toggle = t;
  if (!t) {
    engine::LogWarning("UIToggleEx: no toggle on " + node().Path());
    return;
  }
  t->onValueChanged.Add([this](bool isOn) { OnValueChanged(isOn); }, this);
  const bool on = t->isOn();
  // The normal sprite is captured before it is overwritten, and only when there is a selected
  // sprite to swap in. OnValueChanged tests the same condition, so it does not restore a sprite
  // that was never captured.
  if (engine::Image* icon = Icon.get(); icon && SelectedIconImg) {
    normalIconImg = icon->sprite;
    if (on) icon->sprite = SelectedIconImg;
  }
  if (engine::TextLabel* label = txtLabel.get()) {
    normalLabelColor = label->color;
    if (on) label->color = selectedLabelColor;
  }
  if (engine::Image* selected = SelectedIcon.get()) selected->SetEnabled(on);
}

void UIToggleEx::OnValueChanged(bool isOn) {
  if (engine::Image* icon = Icon.get(); icon && SelectedIconImg) icon->sprite = isOn ? SelectedIconImg : normalIconImg;
  if (engine::Image* selected = SelectedIcon.get()) selected->SetEnabled(isOn);
  if (engine::TextLabel* label = txtLabel.get()) label->color = isOn ? selectedLabelColor : normalLabelColor;
}

}  // namespace game
