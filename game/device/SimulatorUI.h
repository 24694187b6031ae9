// The input hub: turns keys (keyboard, gamepad, gaming-case buttons), the four
// actions of the action map and the optional on-screen buttons into ten commands
// and offers each to the handler stack, newest first. The stack is shared by all
// hubs and lives for the process; each hub owns one GameInputActions.
//
// Dispatch: Up, Down, Left, Right, Last and Next go to the newest handler only;
// Cancel, Submit, Start and Power go from the newest to the oldest until one
// returns true. An offer walks a copy of the stack taken when it begins, so
// handlers added or removed meanwhile do not change it; a handler destroyed
// meanwhile is skipped.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/device/GameInputActions.h"
#include "game/device/ISimulatorInputHandler.h"

namespace engine {
class Button;
class Input;
}  // namespace engine

namespace game {

class SimulatorUI : public engine::Component, public GameInputActions::IPlayerActions {
 public:
  // Holding a power key this long or longer sends nothing on release.
  static constexpr int64_t kPowerHoldLimitMs = 2500;

  // The hub created last.
  static inline engine::Handle<SimulatorUI> instance;

  // When set, the on-screen buttons are not wired.
  bool onlyInput = false;
  engine::Handle<engine::Button> btnUp, btnDown, btnLeft, btnRight, btnA, btnB, btnX, btnY;

  // Puts the handler at the front of the stack unless it is on the stack already
  // (then it keeps its place). Its inverse is RemoveInputHandler.
  static void AddInputHandler(ISimulatorInputHandler* inputHandler);
  static void RemoveInputHandler(ISimulatorInputHandler* inputHandler);
  // The stack, newest first (a copy, for inspection).
  static std::vector<ISimulatorInputHandler*> lstInputHandler();

  // Issue one command each, by the dispatch rules above.
  void OnUpClick();
  void OnDownClick();
  void OnLeftClick();
  void OnRightClick();
  void OnLastClick();
  void OnNextClick();
  void OnCancelClick();
  void OnSubmitClick();
  void OnStartClick();
  void OnPowerClick();

  // The action map's notices; each issues its direction when the action starts.
  void OnMoveLeft(const engine::InputActionContext& context) override;
  void OnMoveRight(const engine::InputActionContext& context) override;
  void OnMoveUp(const engine::InputActionContext& context) override;
  void OnMoveDown(const engine::InputActionContext& context) override;

  GameInputActions* inputActions() const { return _myInputActions.get(); }

  void OnCreated() override;
  void Update() override;
  void OnDestroyed() override;

 private:
  void WireButton(const engine::Handle<engine::Button>& button, void (SimulatorUI::*command)());

  std::unique_ptr<GameInputActions> _myInputActions;
  // Wall-clock ms since start-up of the last press of a power key.
  int64_t _powerDownTime = 0;
  engine::Input* deviceInput_ = nullptr;  // the engine's input, looked up at creation; holds the device listener
  engine::SignalId deviceListener_ = 0;
};

}  // namespace game
