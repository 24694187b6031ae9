// A weighted random pickup: one of its nodes' pickups (or none) is shown per placement.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/track/MapItem.h"

namespace game {

struct RandomNode {
  engine::Handle<MapItem> mapItem;
  int randomRate = 0;  // per mille
};

class MapRandomItem : public MapObject {
 public:
  std::vector<RandomNode> randomNodes;

  void CallStart() override;
};

}  // namespace game
