// The settings dialog: three rows with on/off switches (music, sound effects,
// vibration), each taking effect and stored at once, and the rows that open the
// language and privacy dialogs. The gamepad moves a selection over the rows and
// presses the selected one.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/device/ISimulatorInputHandler.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class UISettings_Button;

class DlgSettings : public UIDialog, public ISimulatorInputHandler {
 public:
  engine::Handle<engine::Button> btnClose;
  engine::Handle<UISettings_Button> uiSetMusic;
  engine::Handle<UISettings_Button> uiSetAudio;
  engine::Handle<UISettings_Button> uiSetVibration;
  engine::Handle<UISettings_Button> uiLanguage;  // opens the language dialog
  engine::Handle<UISettings_Button> uiPrivacy;   // opens "UIDlgPrivacy"
  engine::Handle<engine::TextLabel> txtLanguage;  // the current language's name in itself
  std::vector<engine::Handle<UISettings_Button>> lstButtons;  // gamepad order

  // Shows the dialog with the switches in the current states and binds the rows.
  void Show() override;
  // Moves the gamepad focus (none clears it); a move from one row to another plays "ui_select".
  void SelectButton(UISettings_Button* button);
  UISettings_Button* selectedButton() const;

  void OnEnabled() override;
  void OnDisabled() override;

  void OnUpClick() override;
  void OnDownClick() override;
  void OnLeftClick() override {}
  void OnRightClick() override {}
  void OnLastClick() override {}
  void OnNextClick() override {}
  bool OnCancelClick() override;
  bool OnSubmitClick() override;
  bool OnButtonStartClick() override { return false; }
  bool OnButtonPowerClick() override { return false; }

 protected:
  void OnCreate() override;

 private:
  int IndexOfSelected() const;
  void WriteLanguage();

  engine::Handle<UISettings_Button> _selectedButton;
  bool _closeBound = false;
};

}  // namespace game
