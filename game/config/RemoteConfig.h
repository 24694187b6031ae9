// Fixed tuning values compiled into the game. Despite the name nothing fetches or
// changes them at run time: a new player's skin and board and the revive countdown
// are read from here, the others are kept for the designers.
#pragma once

namespace game {

class RemoteConfig {
 public:
  static constexpr int isSafeLevel = 6;
  static constexpr float isCdTime = 30.0f;
  static constexpr bool isBackHomeEnabled = true;
  static constexpr float isBackHomeKeepTime = 3.0f;
  static constexpr bool isGameEnd = true;
  static constexpr int baseSkin = 2201;  // the character skin a new player owns and wears
  static constexpr int baseBoard = 101;  // the board skin a new player owns and rides
  static constexpr int reviveTime = 5;   // seconds of the revive dialog's countdown
  static constexpr bool offlineRewardsEnabled = true;
  static constexpr int offlineRewardsHoursMin = 10;
  static constexpr int offlineRewardsHoursMax = 50;
  static constexpr int offlineRewardsHourGold = 20;

  // Marks the values as brought up to date; a later call changes nothing.
  static void UpdateConfig() {
    if (!_updated) _updated = true;
  }
  static bool updated() { return _updated; }

 private:
  static inline bool _updated = false;
};

}  // namespace game
