// What the economy asks of the screens and the runner: the top bar, hints, the
// get-token dialog, the level-up animation, reward popups, skin reveals and the hero's
// and board's models. The screens install theirs; the null default does nothing (and
// calls level-up callbacks back at once), so the economy never asks whether a screen exists.
#pragma once
#include <functional>
#include <string>

#include "game/player/ExpData.h"

namespace game {

class EconomyHooks {
 public:
  virtual ~EconomyHooks() = default;

  // The installed hooks, or the null ones.
  static EconomyHooks& Current();
  // Installs hooks (nullptr restores the null ones); returns the previous hooks.
  static EconomyHooks* Set(EconomyHooks* hooks);

  // UITopBar.UpdateValues() when the top bar is loaded.
  virtual void UpdateTopBar() {}
  // DlgHint.Show(text): the not-enough-gold and not-enough-keys toasts.
  virtual void ShowHint(const std::string& text) {}
  // UIDlgGetToken.Show(missing): the not-enough-tokens dialog.
  virtual void ShowGetToken(int missing) {}
  // UITopBar.ShowChangeExp(data, callBack): animates a grant whose keys are already credited.
  virtual void ShowChangeExp(const LvUpData& data, std::function<void()> callBack) {
    if (callBack) callBack();
  }
  // GamePlayer.ChangeSkin / ChangeBoard: the runner puts on the model.
  virtual void ChangeSkin(const std::string& prefab) {}
  virtual void ChangeBoard(const std::string& prefab) {}
  // GameManager.ShowChrarcter / ShowBoard: the reveal of a won skin (not awaited).
  virtual void ShowChrarcter(const std::string& prefab, const std::string& name) {}
  virtual void ShowBoard(const std::string& characterPrefab, const std::string& boardPrefab, const std::string& name) {}
  // UIGetProp.Show(propName, caption); `afterHide` (may be empty) runs once when the
  // player closes the popup, through the popup's onHide chain.
  virtual void ShowGetProp(const std::string& propName, const std::string& caption, std::function<void()> afterHide) {}
};

}  // namespace game
