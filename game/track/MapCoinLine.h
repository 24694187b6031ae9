// A line of coins laid out for the run speed when its piece reveals it, so that it
// always spans the same time of running, or arcs like the runner's jump.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/track/MapObject.h"
#include "game/track/TrackTypes.h"

namespace game {

class MapCoinLine : public MapObject {
 public:
  static constexpr int kSpeedSteps = 9;

  std::vector<engine::Handle<engine::Node>> lstCoins;  // children of the line, in order
  CoinLineType clType = CoinLineType::None;
  std::vector<int> coinCounts = std::vector<int>(kSpeedSteps, 0);  // per speed step

  void CallStart() override { IsEnterView = false; }
  // Activates the line, lays it out by type for the speed now, and starts its coins.
  void Show() override;

  void UpdateCoins_Z(float runSpeed);
  void UpdateCoins_CountAndZ(float runSpeed, int speedIndex);
  void UpdateCoins_Parabola(float jumpHeight, float runSpeed, int speedIndex);
  void UpdateCoins_YZ(float jumpHeight, float runSpeed, int speedIndex);
  // Grows (copies of the first coin) or shrinks (from the end) to coinCounts[speedIndex];
  // never below one coin, so the template coin is kept.
  void UpdateCoinsCount(int speedIndex);
};

}  // namespace game
