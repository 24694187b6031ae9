/*
 * Loads integers from a JSON object into a map, answers reads from that map and writes all of it
 * back when a value is set or a key removed. ResetShared destroys the previous shared store, so
 * references obtained from Shared() before it must not be used afterwards.
 */
#include "engine/core/Prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {
std::unique_ptr<Prefs>& SharedSlot() {
  static std::unique_ptr<Prefs> shared;
  return shared;
}
}  // namespace

Prefs& Prefs::Shared() {
  auto& slot = SharedSlot();
  if (!slot) slot = std::make_unique<Prefs>(DataFolder() / "prefs.json");
  return *slot;
}

void Prefs::ResetShared(const std::filesystem::path& file) { SharedSlot() = std::make_unique<Prefs>(file); }

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void Prefs::Load() {
  auto bytes = ReadWholeFile(file_);
  if (!bytes) return;
  // With exceptions off, bad JSON yields a discarded value, which fails the is_object test below.
  nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
  // A number that does not fit an int makes the file unreadable, rather than a silently cut value.
  const auto fits = [](const nlohmann::json& v) {
    // Unsigned values are tested first, since one above the int64_t range would not survive the
    // signed read below.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return true;
    const int64_t n = v.get<int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  };
  if (!doc.is_object() || !std::all_of(doc.begin(), doc.end(), fits)) {
    auto moved = MoveAside(file_, "unreadable");
    LogError("PREFS: " + file_.string() + " cannot be read; starting fresh" +
             (moved ? ", the old file is at " + moved->string() : std::string()));
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it->is_number_integer()) values_[it.key()] = it->get<int>();
}

void Prefs::Save() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  std::string error;
  if (!WriteWholeFile(file_, doc.dump(2), &error)) LogError("PREFS: " + error);
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Save();
}

void Prefs::DeleteKey(const std::string& key) {
  // Removing an absent key does not touch the disk.
  if (values_.erase(key)) Save();
}

}  // namespace engine
