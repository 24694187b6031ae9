// The pause dialog of a run: continue (yes) or exit the run (no). It takes the
// input hub's commands while it is active.
#pragma once
#include "engine/core/Handle.h"
#include "game/device/ISimulatorInputHandler.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class Button;
}

namespace game {

class DlgPause : public UIDialogYesOrNo, public ISimulatorInputHandler {
 public:
  engine::Handle<engine::Button> btnExit;
  engine::Handle<engine::Button> btnGoon;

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
  bool OnButtonStartClick() override;
  bool OnButtonPowerClick() override { return false; }
};

}  // namespace game
