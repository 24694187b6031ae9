// The texts of one language: a map from key to text, kept in the order the entries
// were added, filled from the language's string files (rows of key and text).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

class LocalStringTable {
 public:
  void Clear();

  // Adds every row of exactly two cells (key, text). Any other row is skipped with
  // the warning "Load LocalString Error. Line_{n}"; a row with broken quoting logs its
  // reason as well. Empty lines are skipped silently.
  void LoadFromText(std::string_view text);

  // An empty value is ignored; a key already present keeps its first text and the
  // warning "The key is exists. Key:… Value:…" names the rejected one.
  void Add(const std::string& key, const std::string& value);
  // As Add, but a value holding a comma or a line feed (and not starting with a quote)
  // is stored quoted, ready to be written back to a string file.
  void AddEx(const std::string& key, const std::string& value);

  // Writes the entries as a string file (one "key,value" line each); false, with a log line, on failure.
  bool SaveToFile(const std::filesystem::path& fileName) const;

  // The text of a key, or nullptr.
  const std::string* Find(const std::string& key) const;
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  size_t size() const { return entries_.size(); }
  // (key, text) in the order they were added.
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace game
