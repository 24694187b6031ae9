// The input tests' one-word view of a key in this frame: "D" down, "H" held,
// "U" up (combined in that order), "-" for nothing.
#pragma once
#include <string>

#include "engine/input/Input.h"

namespace inputtest {

inline std::string KeyStateText(const engine::Input& input, engine::KeyCode key) {
  std::string s;
  if (input.GetKeyDown(key)) s += "D";
  if (input.GetKeyHeld(key)) s += "H";
  if (input.GetKeyUp(key)) s += "U";
  return s.empty() ? "-" : s;
}

}  // namespace inputtest
