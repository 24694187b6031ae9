// The gold earned while the player was away: the get button pays the shown amount
// once and closes; the advert button, labelled with five times the amount, grants
// nothing. How much an absence earns is OfflineRewardGold in DailyOpeners.h.
#pragma once
#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"
#include "game/screens/daily/DailyCommon.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class UIDlgOfflineRewards : public UIDialog, public daily::ScreenCommands {
 public:
  engine::Handle<engine::TextLabel> txtGold;
  engine::Handle<engine::TextLabel> txtAdGetGold;
  engine::Handle<engine::Button> btnGet;
  engine::Handle<engine::Button> btnWatchAd;
  engine::Handle<engine::Button> btnConnectionError;
  int _offlineRewardsGold = 0;

  using UIDialog::Show;
  void Show(int gold);
  // Pays the amount (when above 0) once, then closes.
  void GetRewards();
  void WatchAd() {}

  void OnStarted() override;
  void OnEnabled() override { TakeCommands(); }
  void OnDisabled() override { LeaveCommands(); }
  // The dialog has no other way out than taking the gold.
  bool OnCancelClick() override;
  bool OnSubmitClick() override;
};

}  // namespace game
