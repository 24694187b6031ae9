// While an events screen shows, the keys and the gamepad speak to it and not to the
// screens under it (the main menu's Submit would start a run under the open screen):
// Cancel closes it, Submit and Start go no further, Power passes on.
#pragma once
#include "game/device/ISimulatorInputHandler.h"

namespace game {

class ScreenInputFocus : public ISimulatorInputHandler {
 public:
  void OnUpClick() override {}
  void OnDownClick() override {}
  void OnLeftClick() override {}
  void OnRightClick() override {}
  void OnLastClick() override {}
  void OnNextClick() override {}
  bool OnCancelClick() override {
    CloseByCancel();
    return true;
  }
  bool OnSubmitClick() override { return true; }
  bool OnButtonStartClick() override { return true; }
  bool OnButtonPowerClick() override { return false; }

 protected:
  ScreenInputFocus() = default;
  // Puts the screen at the front of the input stack; the screens call it when they become active.
  void TakeInputFocus();
  // Takes the screen off the input stack; called when they become inactive.
  void ReleaseInputFocus();
  virtual void CloseByCancel() = 0;
};

}  // namespace game
