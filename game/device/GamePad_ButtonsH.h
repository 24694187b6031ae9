// Moves a gamepad selection left and right over a row of buttons and clicks the
// selected one on Submit. Put it on a panel: it takes the commands while its
// object is active (it is then the newest handler).
#pragma once
#include "game/device/GamePadButtonList.h"

namespace game {

class GamePad_ButtonsH : public GamePadButtonList {
 public:
  void OnLeftClick() override { MovePrevious(); }
  void OnRightClick() override { MoveNext(); }

  // Selects defButton when it is set, then takes the commands.
  void OnEnabled() override;
};

}  // namespace game
