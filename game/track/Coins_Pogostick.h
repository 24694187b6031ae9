// The coins along the pogostick's jump curve and one random pickup at the landing.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/track/MapCoinLine.h"
#include "game/track/MapItem.h"

namespace game {

class Coins_Pogostick : public MapObject {
 public:
  std::vector<engine::Handle<MapCoinLine>> _lines;  // at least two
  engine::Handle<engine::Node> _itemsRoot;
  std::vector<engine::Handle<MapItem>> _randomItems;
  engine::Handle<MapItem> nowItem;

  void OnStarted() override;
  // Lays the coins along the flight and picks the landing pickup.
  void CallStart() override;
};

}  // namespace game
