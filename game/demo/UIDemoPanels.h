// The UI demo's panels ("lanerun --scene UIDemo"): a full panel with a few
// widgets and two buttons, a yes/no dialog that pops in, and a popup that runs
// its onHide hooks in place of closing while a caller has set one, as the game's
// reward popups do. UIDemo shows the full panel when the scene starts.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"
#include "game/framework/ui/UIFullPanel.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class UIDemoFull : public UIFullPanel {
 public:
  engine::Handle<engine::Button> btnDialog;  // opens the yes/no dialog
  engine::Handle<engine::Button> btnPopup;   // opens the popup
  engine::Handle<engine::TextLabel> txtResult;

  // What the dialog answered last: "", "Yes" or "No".
  std::string lastAnswer;

 protected:
  void OnCreate() override;
};

class UIDemoDialog : public UIDialogYesOrNo {
 public:
  engine::Handle<engine::Button> btnYes;
  engine::Handle<engine::Button> btnNo;

 protected:
  void OnCreate() override;
};

class UIDemoPopup : public UIDialog {
 public:
  engine::Handle<engine::Button> btnClose;

  // While a caller's hook is set, closing runs the hooks and the popup stays.
  void Hide() override;

 protected:
  void OnCreate() override;
};

class UIDemo : public engine::Component {
 public:
  void OnStarted() override;
};

}  // namespace game
