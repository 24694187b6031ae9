// Reads and writes the player record as the save file "record.data" in the data folder.
// A save is written whole to a temporary file and renamed over the old one. A file
// that cannot be read is moved aside under a dated name, never overwritten, so the
// player's old record survives for repair.
#pragma once
#include <filesystem>
#include <memory>

#include "game/player/PlayerData.h"

namespace game {

class RecordManager {
 public:
  // The record last loaded or saved; the same object as GameManager::playerData after start-up.
  static inline std::shared_ptr<PlayerData> NowRecord;

  // The data folder followed by "/record.data".
  static std::filesystem::path RecordFile();

  // Reads the save file into NowRecord; true when a record was read. No file, an empty
  // file or the JSON null: false, silently. An unreadable file: one error line with the
  // reason, the file moved aside (logged with its new name), false.
  static bool LoadRecord();
  // Stamps GameManager::playerData's lastPlayTime and writes it; false, with an error
  // line, when it cannot be written. The record in memory keeps every change either way.
  static bool SaveRecord();
};

}  // namespace game
