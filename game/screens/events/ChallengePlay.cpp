/*
 * Charges for a play on a limited map. Both functions change the map's high score entry and then
 * save, so a play taken is on record before the caller starts the run; without player data they
 * return false.
 */
#include "game/screens/events/ChallengePlay.h"

#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"

namespace game::ChallengePlay {

bool HasPlayLimit(MapType mapType) { return mapType == MapType::Sewer || mapType == MapType::Roof; }

bool TakeFreePlay(MapType mapType) {
  if (!GameManager::playerData) return false;
  HighScoreDataItem& entry = GameManager::playerData->highScoreData.GetHighScoreByMap(mapType);
  if (!entry.CanPlay()) return false;
  entry.Play();
  RecordManager::SaveRecord();
  return true;
}

bool TakeKeyPlay(MapType mapType) {
  if (!GameManager::playerData) return false;
  HighScoreDataItem& entry = GameManager::playerData->highScoreData.GetHighScoreByMap(mapType);
  // Read before PlayWithKey raises keyNeed: at a price of 4 the player pays 4 and the next play
  // costs 8.
  const int price = entry.keyNeed;
  if (!GameManager::CheckHaveKey(price, true)) return false;
  GameManager::ChangeKey(-price, false);
  entry.PlayWithKey();
  RecordManager::SaveRecord();
  return true;
}

}  // namespace game::ChallengePlay
