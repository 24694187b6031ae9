// Asks whether to quit the application; yes quits. It takes the input hub's
// commands while it is active, and the other handlers leave Cancel and Submit to it.
#pragma once
#include "engine/core/Handle.h"
#include "game/device/ISimulatorInputHandler.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class Button;
}

namespace game {

class DlgQuitPanel : public UIDialogYesOrNo, public ISimulatorInputHandler {
 public:
  engine::Handle<engine::Button> btnBack;      // no: only closes
  engine::Handle<engine::Button> btnContinue;  // yes: quits

  // Yes asks the application to quit; then the dialog hides and calls back.
  void Close(bool yes) override;

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void OnUpClick() override {}
  void OnDownClick() override {}
  void OnLeftClick() override {}
  void OnRightClick() override {}
  void OnLastClick() override {}
  void OnNextClick() override {}
  bool OnCancelClick() override;
  bool OnSubmitClick() override;
  bool OnButtonStartClick() override { return false; }
  bool OnButtonPowerClick() override { return false; }
};

}  // namespace game
