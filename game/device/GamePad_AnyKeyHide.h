// Closes the panel it sits on at any command from the input hub: a d-pad press,
// Last, Next, Submit or Cancel. While the quit dialog shows it hides nothing and
// leaves Submit and Cancel to the dialog. Start and Power are never handled.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/device/ISimulatorInputHandler.h"

namespace game {

class GamePad_AnyKeyHide : public engine::Component, public ISimulatorInputHandler {
 public:
  // The panel on the same node, found when the component is created.
  engine::Handle<engine::Component> ownerPanel;

  void OnUpClick() override { HideUnlessQuitting(); }
  void OnDownClick() override { HideUnlessQuitting(); }
  void OnLeftClick() override { HideUnlessQuitting(); }
  void OnRightClick() override { HideUnlessQuitting(); }
  void OnLastClick() override { HideUnlessQuitting(); }
  void OnNextClick() override { HideUnlessQuitting(); }
  bool OnCancelClick() override { return HideUnlessQuitting(); }
  bool OnSubmitClick() override { return HideUnlessQuitting(); }
  bool OnButtonStartClick() override { return false; }
  bool OnButtonPowerClick() override { return false; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Hides the panel unless the quit dialog shows; true when it did not show.
  bool HideUnlessQuitting();
};

}  // namespace game
