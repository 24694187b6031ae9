// The outcome of loading one data file (a configuration table or the language list).
// The errors that must stop start-up come back as a value the loading screen can show,
// with the file and line, instead of escaping as an exception.
#pragma once
#include <string>

namespace game {

struct DataLoadResult {
  bool ok = true;
  std::string file;     // content key of the file at fault
  int line = 0;         // 1-based line in that file, 0 when no single line is at fault
  std::string message;  // what is wrong, in plain words

  static DataLoadResult Ok() { return {}; }
  // Logs "Config data error. File:{file} Line:{line} {message}" at error level and returns the failure.
  static DataLoadResult Fail(std::string file, int line, std::string message);

  // "file:line: message" for a screen; empty when ok.
  std::string ToText() const;
};

}  // namespace game
