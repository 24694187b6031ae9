/*
 * Maps key codes to names and back through one table indexed by code, built on first use and
 * shared by all the lookups.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {
namespace {

// Every valid code's name, built once; "" where a code is no key.
const std::array<std::string, kKeyCodeCount>& NameTable() {
  static const std::array<std::string, kKeyCodeCount> table = [] {
    std::array<std::string, kKeyCodeCount> names;
    for (const auto& [key, name] : EnumNames<KeyCode>::values) names[static_cast<size_t>(key)] = name;
    // Joystick 1 and the any-joystick buttons are already in EnumNames, so this starts at 2;
    // Joystick2Button4 lands at 350 + 20 + 4 = 374.
    for (int j = 2; j <= kMaxJoysticks; ++j)
      for (int b = 0; b < kJoystickButtonCount; ++b)
        names[static_cast<size_t>(JoystickButtonKey(j, b))] = "Joystick" + std::to_string(j) + "Button" + std::to_string(b);
    return names;
  }();
  return table;
}

// Folds only ASCII letters; other characters must match exactly.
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
  // The range test must come before the table is indexed.
  return code > 0 && code < kKeyCodeCount && !NameTable()[code].empty();
}

std::string_view KeyCodeName(KeyCode key) {
  return IsValidKeyCode(key) ? std::string_view(NameTable()[static_cast<int>(key)]) : std::string_view("None");
}

// Starts at 1, so "None" yields nothing, and skips unnamed codes so an empty name cannot match a
// gap.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  const auto& names = NameTable();
  for (int code = 1; code < kKeyCodeCount; ++code)
    if (!names[code].empty() && EqualsIgnoringCase(names[code], name)) return static_cast<KeyCode>(code);
  return std::nullopt;
}

}  // namespace engine
