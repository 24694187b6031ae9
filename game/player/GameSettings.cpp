#include "game/player/GameSettings.h"

#include "engine/core/Paths.h"
#include "game/framework/RecordJson.h"
#include "game/player/SaveFile.h"

namespace game {

GameSettings GameSettings::settings;

std::filesystem::path GameSettings::FileName() { return engine::DataFolder() / "settings.cfg"; }

bool GameSettings::Load() {
  // An unreadable file is moved aside, so the next save cannot replace what the player had.
  std::optional<GameSettings> loaded;
  if (ReadSaveFile(FileName(), loaded)) {
    settings = *loaded;
    return true;
  }
  settings = GameSettings();
  return false;
}

bool GameSettings::Save() { return RecordJson::Save(settings, FileName()); }

}  // namespace game
