// The main menu, over the running 3D scene while the game waits before a run:
// the top score, the start button and the ways to the ranking, skins, upgrades,
// shop, events and settings (and the developer panel in development mode). Up and
// down move a highlighted button, Submit presses it and Cancel opens the quit dialog.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/motion/Ease.h"
#include "game/device/ISimulatorInputHandler.h"
#include "game/framework/ui/UIFullPanel.h"

namespace engine {
class Button;
class Input;
class TextLabel;
}  // namespace engine

namespace game {

class UIMain : public UIFullPanel, public ISimulatorInputHandler {
 public:
  engine::Handle<engine::Node> objLeft;    // hidden while the player is new
  engine::Handle<engine::Node> objTopRun;  // shown only when a top score exists
  engine::Handle<engine::TextLabel> txtTopScore;
  engine::Handle<engine::Button> btnTopRun;
  engine::Handle<engine::Button> btnStart;
  engine::Handle<engine::Button> btnSkins;
  engine::Handle<engine::Button> btnUpgrade;
  engine::Handle<engine::Button> btnSettings;
  engine::Handle<engine::Button> btnShop;
  engine::Handle<engine::Button> btnEvent;
  engine::Handle<engine::Button> btnGMTools;  // shown, and in the selection, only in development mode
  std::vector<engine::Handle<engine::Button>> lstButtons;  // the selection order, top to bottom
  engine::Handle<engine::Button> defButton;
  bool loop = false;
  bool keepSelected = false;
  float btnDoTime = 0.3f;
  engine::Ease btnDoEase = engine::Ease::OutQuad;

  engine::Button* selectedButton() const;

  void Show() override;
  void Hide() override;

  void OnEnabled() override;
  void OnDisabled() override;
  // F1 opens the developer panel in development mode.
  void Update() override;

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
  void OnStart() override;

 private:
  void SelectButton(engine::Button* button);
  int IndexOfSelected() const;
  void MoveSelection(int step);
  static bool CanSelect(const engine::Button* button);
  void WriteTopScore();

  engine::Handle<engine::Button> _selectedButton;
  const engine::Input* _input = nullptr;  // the engine's, taken once for the F1 key
};

}  // namespace game
