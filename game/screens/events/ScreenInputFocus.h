// While an events screen shows, the keys and the gamepad speak to it and not to the
// screens under it (the main menu's Submit would start a run under the open screen):
// the arrows move a highlight over the screen's shown buttons, Submit presses the
// highlighted one, Cancel closes the screen, Start goes no further, Power passes on.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/device/ISimulatorInputHandler.h"

namespace engine {
class Button;
}

namespace game {

class ScreenInputFocus : public ISimulatorInputHandler {
 public:
  void OnUpClick() override { Move(-1); }
  void OnDownClick() override { Move(1); }
  void OnLeftClick() override { Move(-1); }
  void OnRightClick() override { Move(1); }
  void OnLastClick() override {}
  void OnNextClick() override {}
  bool OnCancelClick() override;
  bool OnSubmitClick() override;
  bool OnButtonStartClick() override { return true; }
  bool OnButtonPowerClick() override { return false; }

  // The highlighted button, or nullptr.
  engine::Button* focusedButton() const;

 protected:
  ScreenInputFocus() = default;
  // Puts the screen at the front of the input stack; the screens call it when they become active.
  void TakeInputFocus();
  // Takes the screen off the input stack and drops the highlight; called when they become inactive.
  void ReleaseInputFocus();
  virtual void CloseByCancel() = 0;
  // The screen's buttons in highlight order; hidden ones are skipped.
  virtual std::vector<engine::Button*> FocusButtons() const = 0;

 private:
  void Move(int step);
  void Focus(engine::Button* button);

  engine::Handle<engine::Button> _focused;
};

}  // namespace game
