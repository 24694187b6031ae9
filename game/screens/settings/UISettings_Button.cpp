/*
 * Passes the inverted off state to the row's switch and routes clicks on its Button to
 * onClickEvent, which is looked up at click time and may be empty.
 */
#include "game/screens/settings/UISettings_Button.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/framework/ui/UISwitchToggle.h"

namespace game {

void UISettings_Button::SetOff(bool isOff) {
  if (UISwitchToggle* toggle = switchToggle.get()) toggle->SetIsOn(!isOff);
}

void UISettings_Button::OnCreated() {
  if (engine::Button* button = node().GetComponent<engine::Button>()) button->onClick.Add([this] { OnClick(); }, this);
}

void UISettings_Button::OnClick() {
  if (onClickEvent) onClickEvent();
}

}  // namespace game
