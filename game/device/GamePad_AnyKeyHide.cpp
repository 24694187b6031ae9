/*
 * Joins the input hub's handler stack while enabled and turns the commands it acts on into
 * attempts to hide the panel found at creation.
 */
#include "game/device/GamePad_AnyKeyHide.h"

#include "engine/core/Node.h"
#include "game/device/GamePadHooks.h"
#include "game/device/SimulatorUI.h"

namespace game {

void GamePad_AnyKeyHide::OnCreated() { ownerPanel = GamePadHooks::Current().FindPanel(node()); }

void GamePad_AnyKeyHide::OnEnabled() { SimulatorUI::AddInputHandler(this); }

void GamePad_AnyKeyHide::OnDisabled() { SimulatorUI::RemoveInputHandler(this); }

bool GamePad_AnyKeyHide::HideUnlessQuitting() {
  GamePadHooks& hooks = GamePadHooks::Current();
  // False lets the hub offer Submit or Cancel to the next older handler.
  if (hooks.IsQuitDialogShowing()) return false;
  // Without a panel the command still counts as handled, so Submit and Cancel stop here.
  if (engine::Component* panel = ownerPanel.get()) hooks.HidePanel(*panel);
  return true;
}

}  // namespace game
