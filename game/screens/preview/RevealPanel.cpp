#include "game/screens/preview/RevealPanel.h"

#include "game/framework/ui/UISystem.h"
#include "game/screens/shop/UIGetView.h"

namespace game {

void ShowRevealPanel(const std::string& name, bool board) {
  if (!UISystem::haveInstance()) return;
  if (UIGetView* view = UISystem::Instance()->LoadUI<UIGetView>()) view->Show(name, board);
}

}  // namespace game
