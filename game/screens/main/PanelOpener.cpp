/*
 * Shows a panel at once if the UI system already has it, or else after a load whose callback
 * checks again that showing it still makes sense.
 */
#include "game/screens/main/PanelOpener.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/framework/ui/UISystem.h"

namespace game {

void ShowPanelByName(const std::string& className, UIBase* requester) {
  if (!UISystem::haveInstance()) return;
  UISystem* ui = UISystem::Instance();
  if (UIPanel* panel = ui->FindUI(className)) {
    panel->Show();
    return;
  }
  // An empty handle could mean that no requester was given or that it has since been destroyed;
  // this flag tells the two apart.
  const bool checkRequester = requester != nullptr;
  auto showWhenLoaded = [className, checkRequester, owner = engine::Handle<UIBase>(requester)] {
    if (checkRequester) {
      const UIBase* from = owner.get();
      if (!from || !from->IsShowing()) return;
    }
    if (!UISystem::haveInstance()) return;
    if (UIPanel* panel = UISystem::Instance()->FindUI(className)) panel->Show();
  };
  if (!ui->LoadUI(className, std::move(showWhenLoaded))) engine::LogWarning("找不到UI：" + className);
}

}  // namespace game
