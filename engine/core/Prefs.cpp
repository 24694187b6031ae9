#include "engine/core/Prefs.h"

#include <cstdint>
#include <memory>
#include <utility>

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
  nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
  // An integer that does not fit makes the file unreadable, as it would load as another value.
  const auto fitsInt = [](const nlohmann::json& v) {
    return v.is_number_unsigned() ? std::in_range<int>(v.get<uint64_t>()) : std::in_range<int>(v.get<int64_t>());
  };
  bool readable = doc.is_object();
  if (readable)
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it->is_number_integer() && !fitsInt(*it)) readable = false;
  if (!readable) {
    auto moved = MoveAside(file_, "unreadable");
    LogError("PREFS: " + file_.string() + " cannot be read; starting fresh" +
             (moved ? ", the old file is at " + moved->string() : std::string()));
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it->is_number_integer()) values_[it.key()] = static_cast<int>(it->get<int64_t>());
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
  if (values_.erase(key)) Save();
}

}  // namespace engine
