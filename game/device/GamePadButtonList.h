// The gamepad selection over a list of buttons that GamePad_ButtonsH (a row) and
// GamePad_ButtonsV (a column) share: the selected button has the toolkit's
// selected look, moves step through `lstButtons`, Submit clicks the selection.
// While the quit dialog shows, Submit and Cancel are left to it; otherwise both
// are swallowed. Start and Power are never handled.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/device/ISimulatorInputHandler.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class GamePadButtonList : public engine::Component, public ISimulatorInputHandler {
 public:
  std::vector<engine::Handle<engine::Button>> lstButtons;  // in order
  engine::Handle<engine::Button> defButton;                // selected on activation; may be empty
  bool loop = false;                                       // moving past either end wraps to the other
  bool keepSelected = false;                               // the selection becomes defButton on deactivation

  engine::Button* selectedButton() const { return _selectedButton.get(); }

  // Gives `button` (nullptr: none) the selection. Moving from one button to another
  // plays the selection sound; the first selection and clearing it are silent.
  void SelectButton(engine::Button* button);

  void OnUpClick() override {}
  void OnDownClick() override {}
  void OnLeftClick() override {}
  void OnRightClick() override {}
  void OnLastClick() override {}
  void OnNextClick() override {}
  bool OnCancelClick() override;
  // Clicks the selection, when there is one.
  bool OnSubmitClick() override;
  bool OnButtonStartClick() override { return false; }
  bool OnButtonPowerClick() override { return false; }

  void OnDisabled() override;

 protected:
  void MovePrevious();
  void MoveNext();
  // Before a selection changes hands; either may be nullptr.
  virtual void OnSelectionChanging(engine::Button* previous, engine::Button* next) {}

 private:
  // Position of the selection in lstButtons; -1 when there is none or it is not listed.
  int SelectedIndex() const;
  void Move(int step);

  engine::Handle<engine::Button> _selectedButton;
};

}  // namespace game
