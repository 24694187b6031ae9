/*
 * Holds an amount of offline gold from Show until the first GetRewards, which pays it and closes
 * the dialog. Cancel and Submit go through the same payment as the get button, so leaving by any
 * of the three pays. The stored amount is what guards against paying twice: it is zeroed when
 * taken, and Show sets it anew.
 */
#include "game/screens/daily/UIDlgOfflineRewards.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/UIStrings.h"
#include "game/player/GameManager.h"
#include "game/screens/ScreenText.h"
#include "game/screens/main/UITopHint.h"

namespace game {

void UIDlgOfflineRewards::OnStarted() {
  if (engine::Button* b = btnGet.get()) b->onClick.Add([this] { GetRewards(); }, this);
  if (engine::Button* b = btnWatchAd.get()) b->onClick.Add([this] { WatchAd(); }, this);
  if (engine::Button* b = btnConnectionError.get())
    b->onClick.Add(
        [] {
          if (UISystem::haveInstance())
            if (UITopHint* hint = UISystem::Instance()->LoadUI<UITopHint>()) hint->Show(UIStrings::ConnectionError);
        },
        this);
}

void UIDlgOfflineRewards::Show(int gold) {
  UIDialog::Show();
  _offlineRewardsGold = gold;
  daily::SetText(txtGold, FormatN0(gold));
  // Multiplied as long long, since 500,000,000 gold gives 2,500,000,000, more than a 32-bit int
  // holds.
  daily::SetText(txtAdGetGold, engine::Format(daily::Text("UIDlgOfflineRewards/AdGet", "Get {0}"), 5LL * gold));
}

void UIDlgOfflineRewards::GetRewards() {
  // Taken off first: a second press during the closing animation pays nothing.
  const int gold = std::exchange(_offlineRewardsGold, 0);
  if (gold > 0 && GameManager::playerData) GameManager::ChangeGold(gold, true);
  Hide();
}

bool UIDlgOfflineRewards::OnCancelClick() {
  GetRewards();
  return true;
}

bool UIDlgOfflineRewards::OnSubmitClick() {
  GetRewards();
  return true;
}

}  // namespace game
