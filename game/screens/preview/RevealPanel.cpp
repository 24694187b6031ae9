/*
 * Shows the reveal panel from the load callback, looking it up again at that point.
 */
#include "game/screens/preview/RevealPanel.h"

#include "engine/core/Log.h"
#include "game/framework/ui/UISystem.h"
#include "game/screens/shop/UIGetView.h"

namespace game {

void ShowRevealPanel(const std::string& name, bool board) {
  if (!UISystem::haveInstance()) return;
  UISystem* ui = UISystem::Instance();
  // The name is captured by value, so the callback does not depend on the caller's string.
  const bool known = ui->LoadUI("UIGetView", [name, board] {
    if (!UISystem::haveInstance()) return;
    if (UIGetView* panel = UISystem::Instance()->FindUI<UIGetView>()) panel->Show(name, board);
  });
  if (!known) engine::LogWarning("找不到UI：UIGetView");
}

}  // namespace game
