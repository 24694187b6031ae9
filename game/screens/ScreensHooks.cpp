#include "game/screens/ScreensHooks.h"

#include "engine/core/Node.h"
#include "game/framework/ui/UISystem.h"
#include "game/screens/dialogs/DlgHint.h"
#include "game/screens/main/UITopBar.h"

namespace game {

void ScreensEconomyHooks::UpdateTopBar() {
  if (!UISystem::haveInstance()) return;
  if (UITopBar* bar = UISystem::Instance()->FindUI<UITopBar>()) bar->UpdateValues();
}

void ScreensEconomyHooks::ShowHint(const std::string& text) {
  if (!UISystem::haveInstance()) return;
  if (DlgHint* hint = UISystem::Instance()->ShowPanel<DlgHint>()) hint->Show(text);
}

void ScreensEconomyHooks::ShowChangeExp(const LvUpData& data, std::function<void()> callBack) {
  UITopBar* bar = UISystem::haveInstance() ? UISystem::Instance()->FindUI<UITopBar>() : nullptr;
  if (bar && bar->node().activeInHierarchy()) {
    bar->ShowChangeExp(data, std::move(callBack));
    return;
  }
  if (callBack) callBack();
}

void InstallScreensHooks() {
  static ScreensEconomyHooks hooks;
  EconomyHooks::Set(&hooks);
}

}  // namespace game
