// What a component implements to receive the input hub's ten commands. It puts
// itself on the hub's handler stack when it becomes active and takes itself off
// when it becomes inactive (SimulatorUI::AddInputHandler / RemoveInputHandler).
// A handler that is destroyed leaves the stack at once, and is never called again.
#pragma once

namespace game {

class ISimulatorInputHandler {
 public:
  // Sent to the newest handler only.
  virtual void OnUpClick() = 0;
  virtual void OnDownClick() = 0;
  virtual void OnLeftClick() = 0;
  virtual void OnRightClick() = 0;
  virtual void OnLastClick() = 0;
  virtual void OnNextClick() = 0;
  // Offered from the newest handler to the oldest; true = handled, the command goes no further.
  virtual bool OnCancelClick() = 0;
  virtual bool OnSubmitClick() = 0;
  virtual bool OnButtonStartClick() = 0;
  virtual bool OnButtonPowerClick() = 0;

 protected:
  ISimulatorInputHandler() = default;
  // Takes the handler off the stack and out of any offer under way.
  virtual ~ISimulatorInputHandler();
};

}  // namespace game
