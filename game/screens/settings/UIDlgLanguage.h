// The language dialog: one row per language of the language list, the current
// one marked. The rows are made once, from the template row (row 0) and copies
// of it, when the dialog is created. The rows take the pointer only; while the
// dialog shows, Cancel closes it and no command reaches the dialogs beneath.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/device/ISimulatorInputHandler.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class UI_LanItem;

class UIDlgLanguage : public UIDialog, public ISimulatorInputHandler {
 public:
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::TextLabel> txtLanName;
  engine::Handle<engine::Node> objLanItem;  // the template row, which is row 0
  std::vector<engine::Handle<UI_LanItem>> lanItems;  // every row, row i for language i
  engine::Handle<UI_LanItem> selectedItem;

  void Show() override;
  // Names and marks every row in the current language.
  void UpdateItems();

  void OnEnabled() override;
  void OnDisabled() override;

  void OnUpClick() override {}
  void OnDownClick() override {}
  void OnLeftClick() override {}
  void OnRightClick() override {}
  void OnLastClick() override {}
  void OnNextClick() override {}
  // Closes the dialog, unless the language question shows over it.
  bool OnCancelClick() override;
  bool OnSubmitClick() override { return true; }
  bool OnButtonStartClick() override { return false; }
  bool OnButtonPowerClick() override { return false; }

 protected:
  void OnCreate() override;
};

}  // namespace game
