// The 15-day sign-in calendar: one tile per day with its reward, the day that can
// be claimed today highlighted, and a hint naming the next big reward (a skin on
// day 2, a board on day 7, a skin on day 15). Submit claims the day, Cancel closes.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"
#include "game/screens/daily/DailyCommon.h"
#include "game/screens/daily/UISignRewardItem.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class UIDlgSignIn : public UIDialog, public daily::ScreenCommands {
 public:
  static constexpr int kDays = 15;

  engine::Handle<engine::Button> btnClose;
  engine::Handle<UISignRewardItem> uiSignRewardItem;  // the tile template, also day 1's tile
  engine::Handle<engine::Image> imgBottomReward;
  engine::Handle<engine::TextLabel> textRewardDetail;
  std::vector<engine::Handle<UISignRewardItem>> uISignRewardItems;

  // Shows the dialog with every tile's state as the record has it now, and the hint.
  void Show() override;
  // Makes the tiles on first use (fewer when the table has fewer days) and gives each
  // its state: claimed before the record's day, claimable on it when today has no claim yet.
  void CreateRewardsContent();
  void UpdateRewardsImg();
  // The claimable tile, or nullptr.
  UISignRewardItem* ClaimableItem() const;

  void OnStarted() override;
  void OnEnabled() override { TakeCommands(); }
  void OnDisabled() override { LeaveCommands(); }
  bool OnCancelClick() override;
  bool OnSubmitClick() override;

 private:
  bool _built = false;
};

}  // namespace game
