// Reading one of the player's files: a file that exists but cannot be read or does not
// fit its record is moved aside under a dated name (never overwritten) and logged, so
// the next save cannot replace what the player had.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/framework/JsonExtension.h"

namespace game {

// True with `result` set when the file holds a record. False without a log line when
// there is no file or it holds none (empty, null); false with error lines (the reason,
// and where the file went) when it is unreadable.
template <class T>
bool ReadSaveFile(const std::filesystem::path& file, std::optional<T>& result) {
  result.reset();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  std::string reason;
  if (std::optional<std::string> bytes = engine::ReadWholeFile(file)) {
    if (bytes->rfind("\xEF\xBB\xBF", 0) == 0) bytes->erase(0, 3);
    try {
      result = JsonExtension::DeserializeObjectFromJson<T>(*bytes);
      return result.has_value();
    } catch (const std::exception& e) {
      reason = e.what();
      result.reset();
    }
  } else {
    reason = "the file cannot be read";
  }
  engine::LogError(file.string() + ": " + reason);
  if (auto moved = engine::MoveAside(file, "unreadable")) {
    engine::LogError("The unreadable file was moved to " + moved->string() + "; starting afresh");
  } else {
    engine::LogError("The unreadable file " + file.string() + " could not be moved aside");
  }
  return false;
}

}  // namespace game
