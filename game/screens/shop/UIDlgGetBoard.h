// The consumable offer: the stock of one consumable (hoverboard, score multiplier or
// rocket), the keys and gold owned, and a gold purchase of one more. The run's HUD opens it
// with the run paused; one dialog serves all three, rebuilt at every Show.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"
#include "game/player/PlayerTypes.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class UIDlgGetBoard : public UIDialog {
 public:
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Button> btnGoldBuy;
  engine::Handle<engine::Button> btnWatch;
  engine::Handle<engine::Button> btnConnectionError;
  engine::Handle<engine::TextLabel> txtKey;
  engine::Handle<engine::TextLabel> txtGold;
  engine::Handle<engine::TextLabel> txtHave;
  engine::Handle<engine::TextLabel> txtGoldNeed;
  // Indexed 0 hoverboard, 1 rocket, 2 score multiplier.
  std::vector<engine::Handle<engine::TextLabel>> txtTops;
  std::vector<engine::Handle<engine::Image>> ImgItemIcons;

  // Show(Skateboard).
  void Show() override;
  void Show(UpgradeItemType upgradeItemType);
  void GoldBuyItem(UpgradeItemType type);
  void WatchAdByItem(UpgradeItemType type);

 protected:
  void OnCreate() override;

 private:
  void ShowHave(int stock);

  int _stock = 0;
};

// Opens the offer for `type` over a run in Play: the run pauses without the pause dialog
// and resumes (countdown, then play) once the dialog hides, through a one-shot hook that
// clears itself; `afterHide` then runs (the HUD refreshes its stock). Nothing outside Play.
void ShowRunItemOffer(UpgradeItemType type, std::function<void()> afterHide);

}  // namespace game
