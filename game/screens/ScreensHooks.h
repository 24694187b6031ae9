// What the screens answer when the economy asks for them: the top bar's refresh
// and level-up animation, the not-enough toast and the reveal of a won skin.
#pragma once
#include <string>

#include "engine/core/Task.h"
#include "game/player/EconomyHooks.h"

namespace game {

class ScreensEconomyHooks : public EconomyHooks {
 public:
  void UpdateTopBar() override;
  void ShowHint(const std::string& text) override;
  // Plays on the top bar when it is registered and active; otherwise calls back at once,
  // so a grant made while no bar shows never loses its callback.
  void ShowChangeExp(const LvUpData& data, std::function<void()> callBack) override;
  // The hero (and board) on the preview, then the reveal panel with the skin's name.
  void ShowChrarcter(const std::string& prefab, const std::string& name) override;
  void ShowBoard(const std::string& characterPrefab, const std::string& boardPrefab, const std::string& name) override;
  // The reward popup and the get-token dialog (defined with the shop's screens).
  void ShowGetProp(const std::string& propName, const std::string& caption, std::function<void()> afterHide) override;
  void ShowGetToken(int missing) override;
};

// GameManager.ShowChrarcter / ShowBoard as awaitable sequences; the hooks detach them.
engine::Task<> ShowChrarcterAsync(std::string prefab, std::string name);
engine::Task<> ShowBoardAsync(std::string prefab, std::string boardPrefab, std::string name);

// Makes the screens' hooks the economy's current ones.
void InstallScreensHooks();

}  // namespace game
