/*
 * Turns the buttons and the input hub's commands into one Close call, with true to continue the
 * run and false to leave it.
 */
#include "game/screens/dialogs/DlgPause.h"

#include "engine/core/Node.h"
#include "engine//ui/Button.h"
#include "game/device/SimulatorUI.h"

namespace game {

void DlgPause::OnStarted() {
  if (engine::Button* b = btnExit.get()) b->onClick.Add([this] { Close(false); }, this);
  if (engine::Button* b = btnGoon.get()) b->onClick.Add([this] { Close(true); }, this);
}

// Registration follows the active state, so a hidden dialog takes no commands.
void DlgPause::OnEnabled() { SimulatorUI::AddInputHandler(this); }
void DlgPause::OnDisabled() { SimulatorUI::RemoveInputHandler(this); }

bool DlgPause::OnCancelClick() {
  Close(false);
  return true;
}

bool DlgPause::OnSubmitClick() {
  Close(true);
  return true;
}

bool DlgPause::OnButtonStartClick() {
  Close(true);
  return true;
}

}  // namespace game
