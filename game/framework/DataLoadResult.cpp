/*
 * Builds the failure value and its two texts, one for the log and one for the screen.
 */
#include "game/framework/DataLoadResult.h"

#include "engine/core/Log.h"

namespace game {

DataLoadResult DataLoadResult::Fail(std::string file, int line, std::string message) {
  DataLoadResult result{false, std::move(file), line, std::move(message)};
  // Reads the members of result because file and message were moved from above.
  engine::LogError("Config data error. File:" + result.file + " Line:" + std::to_string(result.line) + " " +
                   result.message);
  return result;
}

std::string DataLoadResult::ToText() const {
  if (ok) return {};
  return file + ":" + std::to_string(line) + ": " + message;
}

}  // namespace game
