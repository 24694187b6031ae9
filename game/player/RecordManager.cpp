/*
 * Moves the player record between memory and disk: a load fills only NowRecord, while a save makes
 * NowRecord share GameManager::playerData, stamps the play time and writes the whole record as
 * JSON.
 */
#include "game/player/RecordManager.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/framework/RecordJson.h"
#include "game/player/GameManager.h"
#include "game/player/SaveFile.h"

namespace game {

std::filesystem::path RecordManager::RecordFile() { return engine::DataFolder() / "record.data"; }

bool RecordManager::LoadRecord() {
  std::optional<PlayerData> record;
  if (!ReadSaveFile(RecordFile(), record)) return false;
  // Replaced only after a successful read, so a failed load leaves the earlier NowRecord in place.
  NowRecord = std::make_shared<PlayerData>(std::move(*record));
  return true;
}

bool RecordManager::SaveRecord() {
  if (!GameManager::playerData) {
    engine::LogError("Record: there is no player record to save");
    return false;
  }
  NowRecord = GameManager::playerData;
  NowRecord->lastPlayTime = DateTime::Now();
  return RecordJson::Save(*NowRecord, RecordFile());
}

}  // namespace game
