/*
 * Hides every candidate, then shows and starts the one that the shared track random draws.
 */
#include "game/track/MapRandomItem.h"

#include "game/track/TerrainManager.h"
#include "game/track/TrackRandom.h"

namespace game {

void MapRandomItem::CallStart() {
  int r = TerrainManager::TrackRandomSource().Range(0, 1000);
  for (RandomNode& n : randomNodes)
    if (MapItem* item = n.mapItem.get()) item->Hide();
  for (RandomNode& n : randomNodes) {
    if (r < n.randomRate) {
      if (MapItem* item = n.mapItem.get()) {
        item->Show();
        item->CallStart();
      }
      return;
    }
    // With two rates of 200, a draw of 250 leaves 50 and picks the second; a draw of 400 or more
    // shows none.
    r -= n.randomRate;
  }
}

}  // namespace game
