// The integer preference store: a small JSON file in the data folder,
// rewritten whole at every change.
#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Prefs {
 public:
  // The store in DataFolder()/prefs.json, loaded on first use.
  static Prefs& Shared();

  explicit Prefs(std::filesystem::path file);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  // Stores the value and writes the file at once; a failed write is logged and the value kept in memory.
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);

  // Points the shared store at another file (the app's --data-dir, tests).
  static void ResetShared(const std::filesystem::path& file);

 private:
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::map<std::string, int> values_;
};

}  // namespace engine
