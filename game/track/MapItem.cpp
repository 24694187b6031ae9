#include "game/track/MapItem.h"

namespace game {

void MapItem::CallStart() {}
void MapItem::Update() {}

}  // namespace game
