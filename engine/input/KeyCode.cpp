#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {
namespace {

// Every valid code's name, built once; "" where a code is no key.
const std::array<std::string, kKeyCodeCount>& NameTable() {
  static const std::array<std::string, kKeyCodeCount> table = [] {
    std::array<std::string, kKeyCodeCount> names;
    names[27] = "Escape";
    names[32] = "Space";
    for (int d = 0; d <= 9; ++d) names[48 + d] = "Digit" + std::to_string(d);
    for (int c = 'a'; c <= 'z'; ++c) names[c] = std::string(1, static_cast<char>(c - 'a' + 'A'));
    names[273] = "UpArrow";
    names[274] = "DownArrow";
    names[275] = "RightArrow";
    names[276] = "LeftArrow";
    names[305] = "RightControl";
    names[306] = "LeftControl";
    for (int j = 0; j <= kMaxJoysticks; ++j) {
      const std::string prefix = j == 0 ? "JoystickButton" : "Joystick" + std::to_string(j) + "Button";
      for (int b = 0; b < kJoystickButtonCount; ++b)
        names[static_cast<size_t>(JoystickButtonKey(j, b))] = prefix + std::to_string(b);
    }
    return names;
  }();
  return table;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool IsValidKeyCode(KeyCode key) {
  const int code = static_cast<int>(key);
  return code > 0 && code < kKeyCodeCount && !NameTable()[code].empty();
}

std::string_view KeyCodeName(KeyCode key) {
  return IsValidKeyCode(key) ? std::string_view(NameTable()[static_cast<int>(key)]) : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  const auto& names = NameTable();
  for (int code = 1; code < kKeyCodeCount; ++code)
    if (!names[code].empty() && EqualsIgnoringCase(names[code], name)) return static_cast<KeyCode>(code);
  return std::nullopt;
}

}  // namespace engine
