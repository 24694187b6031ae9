/*
 * Stores texts in a vector that keeps their order, with a map from each key to its position. Rows
 * from a file and single additions both pass through Add, which keeps the two in step; Find goes
 * through the map, and saving walks the vector.
 */
#include "game/localisation/LocalStringTable.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/localisation/CSVUtil.h"

namespace game {
namespace {

// A value that already starts with a quote is left alone, so one quoted by AddEx is not quoted
// again by SaveToFile.
bool NeedsQuotes(const std::string& value) {
  return !value.empty() && value.front() != '"' && value.find_first_of(",\n") != std::string::npos;
}

}  // namespace

void LocalStringTable::Clear() {
  entries_.clear();
  index_.clear();
}

void LocalStringTable::LoadFromText(std::string_view text) {
  std::vector<CsvSplitError> errors;
  const std::vector<CsvSplitRow> rows = CSVUtil::SplitCSV(text, &errors);
  for (const CsvSplitError& error : errors) {
    engine::LogWarning(error.message);
    engine::LogWarning(engine::Format("Load LocalString Error. Line_{0}", error.line));
  }
  for (const CsvSplitRow& row : rows) {
    if (row.cells.size() == 2) {
      // An empty line arrives as a single empty cell, which the next test lets pass silently.
      Add(row.cells[0], row.cells[1]);
    } else if (!(row.cells.size() == 1 && row.cells[0].empty())) {
      engine::LogWarning(engine::Format("Load LocalString Error. Line_{0}", row.line));
    }
  }
}

void LocalStringTable::Add(const std::string& key, const std::string& value) {
  // The key is not taken either, so a later row can still supply its text.
  if (value.empty()) return;
  if (index_.contains(key)) {
    engine::LogWarning("The key is exists. Key:" + key + " Value:" + value);
    return;
  }
  // The size before the append is the new entry's position, so this must come first.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, value);
}

void LocalStringTable::AddEx(const std::string& key, const std::string& value) {
  Add(key, NeedsQuotes(value) ? "\"" + value + "\"" : value);
}

bool LocalStringTable::SaveToFile(const std::filesystem::path& fileName) const {
  std::string out;
  for (const auto& [key, value] : entries_) {
    out += NeedsQuotes(value) ? engine::Format("{0},{1}{2}{3}", key, "\"", value, "\"") : key + "," + value;
    out += "\r\n";
  }
  std::string error;
  if (engine::WriteWholeFile(fileName, out, &error)) return true;
  engine::LogError("Save localized file error. File:" + fileName.string() + " " + error);
  return false;
}

const std::string* LocalStringTable::Find(const std::string& key) const {
  const auto it = index_.find(key);
  // The pointer leads into the vector, so a later Add or Clear can invalidate it.
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

}  // namespace game
