// What the screens answer when the economy asks for them: the top bar's refresh
// and level-up animation, and the not-enough toast.
#pragma once
#include "game/player/EconomyHooks.h"

namespace game {

class ScreensEconomyHooks : public EconomyHooks {
 public:
  void UpdateTopBar() override;
  void ShowHint(const std::string& text) override;
  // Plays on the top bar when it is registered and active; otherwise calls back at once,
  // so a grant made while no bar shows never loses its callback.
  void ShowChangeExp(const LvUpData& data, std::function<void()> callBack) override;
};

// Makes the screens' hooks the economy's current ones.
void InstallScreensHooks();

}  // namespace game
