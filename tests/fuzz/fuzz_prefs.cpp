// The preference store: whatever it loads, it writes back so it loads again the same.
#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/fuzz/FuzzSupport.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"

// Loads the input as a store, forces a save, loads that into a second store and compares the keys
// the first one accepted. Inputs that give no such keys end early as uninteresting, not as
// failures.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::QuietLog quiet;
  // The process id keeps parallel runs out of each other's files.
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("lanerun-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  const std::filesystem::path file = dir / "prefs.json";
  // Clears the whole folder, so nothing left by the previous input can affect this one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string text = fuzz::Text(data, size);
  if (!engine::WriteWholeFile(file, text)) return 0;
  engine::Prefs first(file);
  if (!std::filesystem::exists(file)) return 0;  // unreadable: moved aside
  // Parsed separately to learn the key names. With exceptions off, bad text gives a discarded
  // value, which the object check below turns away.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return 0;
  std::vector<std::string> keys;
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (first.HasKey(it.key())) keys.push_back(it.key());
  if (keys.empty()) return 0;
  first.SetInt(keys.front(), first.GetInt(keys.front()));  // writes the whole store
  engine::Prefs second(file);
  for (const std::string& key : keys)
    if (!second.HasKey(key) || second.GetInt(key) != first.GetInt(key)) fuzz::Fail("prefs key changed: " + key, text);
  return 0;
}
