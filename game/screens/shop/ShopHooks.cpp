// The economy's reward popup and get-token dialog, answered by the shop's screens.
#include <utility>

#include "game/framework/ui/UISystem.h"
#include "game/screens/ScreensHooks.h"
#include "game/screens/shop/UIDlgGetCurrency.h"
#include "game/screens/shop/UIGetProp.h"

namespace game {

void ScreensEconomyHooks::ShowGetProp(const std::string& propName, const std::string& caption,
                                      std::function<void()> afterHide) {
  if (!UISystem::haveInstance()) return;
  UIGetProp* popup = UISystem::Instance()->LoadUI<UIGetProp>();
  if (!popup) {
    // No popup to close: the chain still goes on, so no later reward is lost.
    if (afterHide) afterHide();
    return;
  }
  if (afterHide) {
    engine::Handle<UIGetProp> handle(popup);
    popup->onHide.Add([handle, afterHide = std::move(afterHide)] {
      if (UIGetProp* p = handle.get()) p->onHide.ClearHooks();
      afterHide();
    });
  }
  popup->Show(propName, caption);
}

void ScreensEconomyHooks::ShowGetToken(int missing) {
  if (!UISystem::haveInstance()) return;
  if (UIDlgGetToken* dialog = UISystem::Instance()->LoadUI<UIDlgGetToken>()) dialog->Show(missing);
}

}  // namespace game
