// A full-screen panel. Full panels form the UI system's back stack: showing one
// hides the one in front and pushes it, hiding it pops it and shows the one it
// covered again.
#pragma once
#include "game/framework/ui/UIBase.h"

namespace game {

class UIFullPanel : public UIPanel {
 public:
  // Shows the panel in front of its siblings (but under the panels registered with a
  // higher sort order, such as the top bar) and pushes it on the back stack
  // (nothing when it is on the stack already; the previous top is hidden).
  void Show() override;
  // Hides the panel and pops the back stack, which shows the panel below. There is
  // no test of the active flag: hiding a hidden full panel still pops.
  void Hide() override;
  // Hides without touching the stack; the UI system hides the covered panel with it.
  virtual void OnlyHide();

  void OnStarted() override { OnStart(); }

 protected:
  UIFullPanel() = default;
  // A full panel that starts visible enters the back stack.
  virtual void OnStart();
};

}  // namespace game
