#include "game/player/GameSettings.h"

#include "engine/core/Paths.h"
#include "game/framework/RecordJson.h"

namespace game {

GameSettings GameSettings::settings;

std::filesystem::path GameSettings::FileName() { return engine::DataFolder() / "settings.cfg"; }

bool GameSettings::Load() {
  std::optional<GameSettings> loaded;
  if (RecordJson::Load(FileName(), loaded)) {
    settings = *loaded;
    return true;
  }
  settings = GameSettings();
  return false;
}

bool GameSettings::Save() { return RecordJson::Save(settings, FileName()); }

}  // namespace game
