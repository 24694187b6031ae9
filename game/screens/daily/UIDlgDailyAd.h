// The day's ladder of advert rewards: four tiles for the first four rewards of the
// day, then five tiles for the following ones, each taken, ready or waiting.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"
#include "game/screens/daily/DailyCommon.h"
#include "game/screens/daily/UIDlgDailyAdItem.h"

namespace engine {
class Button;
}

namespace game {

class UIDlgDailyAd : public UIDialog, public daily::ScreenCommands {
 public:
  static constexpr int kTiles = 5;
  static constexpr int kFirstSet = 4;  // rows 0-3 while fewer than four rewards were taken today

  engine::Handle<engine::Button> btnClose;
  engine::Handle<UIDlgDailyAdItem> dlgDailyAdItem;  // the template, not one of the tiles
  std::vector<engine::Handle<UIDlgDailyAdItem>> uIDlgDailyAdItems;

  void Show() override;
  // Fills the tiles for the day's count; a tile whose row the table lacks is hidden.
  void UpdateDlgDailyAd();

  void OnStarted() override;
  void OnEnabled() override { TakeCommands(); }
  void OnDisabled() override { LeaveCommands(); }
  bool OnCancelClick() override;
  bool OnSubmitClick() override { return true; }
};

}  // namespace game
