#include "game/track/MapRandomItem.h"

namespace game {

void MapRandomItem::CallStart() {}

}  // namespace game
