// The prize wheel: ten 36-degree sectors, one free spin a day (four more are offered
// for adverts, which grant nothing). A spin draws a prize, grants and saves it with
// the spin count at once, turns the wheel 5 to 9 times onto a sector showing the
// prize's amount, holds a second and shows the prize.
#pragma once
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "game/config/ConfigRecords.h"
#include "game/framework/ui/UIDialog.h"
#include "game/screens/daily/DailyCommon.h"

namespace engine {
class Button;
class Node;
class TextLabel;
}  // namespace engine

namespace game {

class UIDlgLuckyWheel : public UIDialog, public daily::ScreenCommands {
 public:
  static constexpr int kDailySpins = 5;
  static constexpr float kSecondsPerTurn = 0.5f;
  static constexpr float kHoldSec = 1.0f;

  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Button> btnFire;    // the day's free spin
  engine::Handle<engine::Button> btnAdFire;  // the advert spins: no action
  engine::Handle<engine::Button> btnConnetionError;
  engine::Handle<engine::TextLabel> textCounts;
  engine::Handle<engine::Node> rectWait;  // shown once the day's spins are used up
  engine::Handle<engine::Node> rectTurntable;
  std::map<int, std::vector<float>> rewardsDic;  // prize amount -> stop angles in degrees
  bool IsCompeleted = false;                     // a spin is under way

  void Show() override;
  void UpdateUI();
  void SpinWheel(bool isLuckyTime);
  // The end of a spin: the prize (granted at the draw) in the reward popup, then the
  // buttons for the new count.
  void GetRewards(const TbLuckyWheelConfigs& row);
  // The wheel's turn about its z axis, in degrees.
  float TurntableAngle() const;

  void OnStarted() override;
  void OnEnabled() override { TakeCommands(); }
  void OnDisabled() override { LeaveCommands(); }
  bool OnCancelClick() override;
  bool OnSubmitClick() override;

 private:
  void BuildStopAngles();
  void SetTurntableAngle(float degrees);
  void Hold(const TbLuckyWheelConfigs& row);
  void EndSpin(const TbLuckyWheelConfigs& row);
};

}  // namespace game
