// The panel side of the gamepad navigation components' hooks: whether the quit
// dialog shows, the panel on a node and hiding it. Installed at start-up, before
// any panel exists; the selection sound stays the default one.
#include "engine/core/Node.h"
#include "game/device/GamePadHooks.h"
#include "game/framework/ui/UISystem.h"

namespace game {
namespace {

class UIGamePadHooks final : public GamePadHooks {
 public:
  UIGamePadHooks() : previous_(GamePadHooks::Set(this)) {}
  ~UIGamePadHooks() override {
    if (&GamePadHooks::Current() == this) GamePadHooks::Set(previous_);
  }

  bool IsQuitDialogShowing() override {
    if (!UISystem::haveInstance()) return false;
    const UIPanel* quit = UISystem::Instance()->FindUI("DlgQuitPanel");
    return quit && quit->IsShowing();
  }
  engine::Component* FindPanel(engine::Node& node) override { return node.GetComponent<UIPanel>(); }
  void HidePanel(engine::Component& panel) override { static_cast<UIPanel&>(panel).Hide(); }

 private:
  GamePadHooks* previous_;
};

UIGamePadHooks hooks;

}  // namespace
}  // namespace game
