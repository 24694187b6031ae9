// Shared pieces of the fuzz targets: quiet logs and the load-save-load check of a record.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/framework/JsonExtension.h"

namespace fuzz {

// Swallows log lines: bad input logs by design, and printing them slows the run.
struct QuietLog : engine::LogSink {
  QuietLog() { engine::SetLogSink(this); }
  void Write(engine::LogLevel, std::string_view) override {}
};

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

[[noreturn]] inline void Fail(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "%s\n---\n%s\n---\n", what.c_str(), text.c_str());
  std::abort();
}

// Whatever a record file loads as must save in a form that loads again to the same value.
template <class T>
void CheckRoundTrip(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::optional<T> first;
  try {
    first = game::JsonExtension::DeserializeObjectFromJson<T>(text);
  } catch (const std::exception&) {
    return;  // an unreadable file: the game moves it aside
  }
  if (!first) return;
  const std::string saved = game::JsonExtension::SerializeObjectToJson(*first, true);
  std::optional<T> second;
  try {
    second = game::JsonExtension::DeserializeObjectFromJson<T>(saved);
  } catch (const std::exception& e) {
    Fail(std::string("the saved form does not load: ") + e.what(), saved);
  }
  if (!second) Fail("the saved form holds no record", saved);
  const std::string again = game::JsonExtension::SerializeObjectToJson(*second, true);
  if (again != saved) Fail("the value changed on a second save", saved + "\n---\n" + again);
}

}  // namespace fuzz
