// The user's settings record (language, music and sound switches) and its
// file "settings.cfg" in the data folder.
#pragma once
#include <filesystem>
#include <optional>

namespace game {

class GameSettings {
 public:
  int LanIndex = 0;
  bool BGMEnabled = true;
  bool AudioEnabled = true;

  template <class V>
  void Fields(V& v) {
    v("LanIndex", LanIndex);
    v("BGMEnabled", BGMEnabled);
    v("AudioEnabled", AudioEnabled);
  }

  // The current settings; a constructed record until Load runs.
  static GameSettings settings;

  // Reads the file into `settings`; false (and a constructed record, not saved) when there is none.
  static bool Load();
  // Writes `settings`; false when the write failed (logged).
  static bool Save();

  // The file's path: the data folder followed by "/settings.cfg".
  static std::filesystem::path FileName();
};

}  // namespace game
