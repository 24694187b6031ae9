// Loading and saving one record as one whole JSON file.
// A save goes to a temporary file beside the target, is flushed and renamed
// over it, so a crash or a failed save never leaves a cut file.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/framework/JsonExtension.h"

namespace game {

class RecordJson {
 public:
  // False without a log line when there is no file or it holds no record (empty, null);
  // false with one error line (the failure's message) when it cannot be read or converted.
  template <class T>
  static bool Load(const std::filesystem::path& fileName, std::optional<T>& result) {
    result.reset();
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) return false;
    auto bytes = engine::ReadWholeFile(fileName);
    if (!bytes) {
      engine::LogError("cannot read " + fileName.string());
      return false;
    }
    try {
      result = JsonExtension::DeserializeObjectFromJson<T>(StripBom(*bytes));
    } catch (const std::exception& e) {
      engine::LogError(e.what());
      result.reset();
      return false;
    }
    return result.has_value();
  }

  // Writes the record indented, UTF-8 without a byte-order mark. On failure the
  // old file is left as it was, the message is logged and the result is false.
  template <class T>
  static bool Save(const T& data, const std::filesystem::path& fileName) {
    std::string text;
    try {
      text = JsonExtension::SerializeObjectToJson(data, true);
    } catch (const std::exception& e) {
      engine::LogError(e.what());
      return false;
    }
    std::string error;
    if (!engine::WriteWholeFile(fileName, text, &error)) {
      engine::LogError(error);
      return false;
    }
    return true;
  }

 private:
  static std::string StripBom(const std::string& bytes) {
    return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
  }
};

}  // namespace game
