// One row of the settings dialog: an on/off switch and the action a click (or
// the gamepad's Submit) on the row runs. Shows a selection mark while it has
// gamepad focus.
#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIGamePadItem.h"

namespace game {

class UISwitchToggle;

class UISettings_Button : public UIGamePadItem {
 public:
  engine::Handle<UISwitchToggle> switchToggle;
  std::function<void()> onClickEvent;

  // The switch shows on exactly when not isOff (notifying only a change).
  void SetOff(bool isOff);
  // Runs onClickEvent when set; the button on the row's node calls it.
  void OnClick();

  void OnCreated() override;
};

}  // namespace game
