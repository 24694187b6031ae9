// The weekly ranking page the main menu opens: a close button over the page's
// content. It takes the hub's commands while it shows, so the menu under it stays still.
#pragma once
#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"
#include "game/screens/daily/DailyCommon.h"
#include "game/screens/daily/UITopRunPanel.h"

namespace engine {
class Button;
}

namespace game {

class UITopRun : public UIPanel, public daily::ScreenCommands {
 public:
  engine::Handle<engine::Button> btnClose;
  engine::Handle<UITopRunPanel> uiTopRunPanel;

  void Show() override;

  void OnStarted() override;
  void OnEnabled() override { TakeCommands(); }
  void OnDisabled() override { LeaveCommands(); }
  bool OnCancelClick() override;
  bool OnSubmitClick() override { return true; }
};

}  // namespace game
