// The game's key numbering: keyboard keys and gamepad buttons share one list of
// codes, so code that asks "did Submit's key go down" never cares which device
// it came from. Letters and digits are their lower-case character codes; the
// arrows and Control keys follow the classic SDL numbering (273 on).
//
// Gamepad buttons are joystick buttons: JoystickButtonN (330 + N) is button N of
// any gamepad, Joystick1ButtonN (350 + N) button N of the first connected one,
// and joystick J (1 to 8) has the codes from 350 + 20 (J - 1). A gamepad's
// controls raise these joystick buttons (SDL's controller names in brackets):
//   0 south face button (A)       1 east face button (B)
//   2 west face button (X)        3 north face button (Y)
//   4 left shoulder               5 right shoulder
//   8 left stick press            9 right stick press
//   10 start                      11 guide (home)
//   12 back (select)              13 misc (share, capture)
//   14 d-pad up  15 d-pad down    16 d-pad left  17 d-pad right
// Buttons 6 and 7 stay free: the triggers are axes, and nothing reads them.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace engine {

enum class KeyCode : int16_t {
  None = 0,
  Backspace = 8,
  Return = 13,
  Escape = 27,
  Space = 32,
  Digit0 = 48, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  F1 = 282,
  RightControl = 305,
  LeftControl = 306,
  JoystickButton0 = 330, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
  JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
  JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
  Joystick1Button0 = 350, Joystick1Button1, Joystick1Button2, Joystick1Button3, Joystick1Button4,
  Joystick1Button5, Joystick1Button6, Joystick1Button7, Joystick1Button8, Joystick1Button9,
  Joystick1Button10, Joystick1Button11, Joystick1Button12, Joystick1Button13, Joystick1Button14,
  Joystick1Button15, Joystick1Button16, Joystick1Button17, Joystick1Button18, Joystick1Button19,
};

constexpr int kJoystickButtonCount = 20;
constexpr int kMaxJoysticks = 8;
// One past the highest code (the last button of joystick 8).
constexpr int kKeyCodeCount = 350 + kMaxJoysticks * kJoystickButtonCount;

// The joystick buttons of the controls above.
enum class GamepadControl : int8_t {
  South = 0, East = 1, West = 2, North = 3,
  LeftShoulder = 4, RightShoulder = 5,
  LeftStick = 8, RightStick = 9,
  Start = 10, Guide = 11, Back = 12, Misc = 13,
  DpadUp = 14, DpadDown = 15, DpadLeft = 16, DpadRight = 17,
};

// Button `button` (0 to 19) of joystick `joystick` (1 to 8), or of any joystick when
// `joystick` is 0; KeyCode::None outside those ranges.
constexpr KeyCode JoystickButtonKey(int joystick, int button) {
  if (button < 0 || button >= kJoystickButtonCount || joystick < 0 || joystick > kMaxJoysticks) return KeyCode::None;
  const int base = joystick == 0 ? 330 : 350 + (joystick - 1) * kJoystickButtonCount;
  return static_cast<KeyCode>(base + button);
}

constexpr KeyCode JoystickButtonKey(int joystick, GamepadControl control) {
  return JoystickButtonKey(joystick, static_cast<int>(control));
}

// The names of the keys above, for content and scripts; joysticks 2 to 8 are read by
// KeyCodeFromName and written by KeyCodeName without being listed here.
template <>
struct EnumNames<KeyCode> {
  static constexpr std::array<std::pair<KeyCode, const char*>, 87> values{{
    {KeyCode::Backspace, "Backspace"}, {KeyCode::Return, "Return"}, {KeyCode::Escape, "Escape"}, {KeyCode::Space, "Space"}, {KeyCode::Digit0, "Digit0"}, {KeyCode::Digit1, "Digit1"},
    {KeyCode::Digit2, "Digit2"}, {KeyCode::Digit3, "Digit3"}, {KeyCode::Digit4, "Digit4"},
    {KeyCode::Digit5, "Digit5"}, {KeyCode::Digit6, "Digit6"}, {KeyCode::Digit7, "Digit7"},
    {KeyCode::Digit8, "Digit8"}, {KeyCode::Digit9, "Digit9"}, {KeyCode::A, "A"}, {KeyCode::B, "B"},
    {KeyCode::C, "C"}, {KeyCode::D, "D"}, {KeyCode::E, "E"}, {KeyCode::F, "F"}, {KeyCode::G, "G"}, {KeyCode::H, "H"},
    {KeyCode::I, "I"}, {KeyCode::J, "J"}, {KeyCode::K, "K"}, {KeyCode::L, "L"}, {KeyCode::M, "M"}, {KeyCode::N, "N"},
    {KeyCode::O, "O"}, {KeyCode::P, "P"}, {KeyCode::Q, "Q"}, {KeyCode::R, "R"}, {KeyCode::S, "S"}, {KeyCode::T, "T"},
    {KeyCode::U, "U"}, {KeyCode::V, "V"}, {KeyCode::W, "W"}, {KeyCode::X, "X"}, {KeyCode::Y, "Y"}, {KeyCode::Z, "Z"},
    {KeyCode::UpArrow, "UpArrow"}, {KeyCode::DownArrow, "DownArrow"}, {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"}, {KeyCode::F1, "F1"}, {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftControl, "LeftControl"}, {KeyCode::JoystickButton0, "JoystickButton0"},
    {KeyCode::JoystickButton1, "JoystickButton1"}, {KeyCode::JoystickButton2, "JoystickButton2"},
    {KeyCode::JoystickButton3, "JoystickButton3"}, {KeyCode::JoystickButton4, "JoystickButton4"},
    {KeyCode::JoystickButton5, "JoystickButton5"}, {KeyCode::JoystickButton6, "JoystickButton6"},
    {KeyCode::JoystickButton7, "JoystickButton7"}, {KeyCode::JoystickButton8, "JoystickButton8"},
    {KeyCode::JoystickButton9, "JoystickButton9"}, {KeyCode::JoystickButton10, "JoystickButton10"},
    {KeyCode::JoystickButton11, "JoystickButton11"}, {KeyCode::JoystickButton12, "JoystickButton12"},
    {KeyCode::JoystickButton13, "JoystickButton13"}, {KeyCode::JoystickButton14, "JoystickButton14"},
    {KeyCode::JoystickButton15, "JoystickButton15"}, {KeyCode::JoystickButton16, "JoystickButton16"},
    {KeyCode::JoystickButton17, "JoystickButton17"}, {KeyCode::JoystickButton18, "JoystickButton18"},
    {KeyCode::JoystickButton19, "JoystickButton19"}, {KeyCode::Joystick1Button0, "Joystick1Button0"},
    {KeyCode::Joystick1Button1, "Joystick1Button1"}, {KeyCode::Joystick1Button2, "Joystick1Button2"},
    {KeyCode::Joystick1Button3, "Joystick1Button3"}, {KeyCode::Joystick1Button4, "Joystick1Button4"},
    {KeyCode::Joystick1Button5, "Joystick1Button5"}, {KeyCode::Joystick1Button6, "Joystick1Button6"},
    {KeyCode::Joystick1Button7, "Joystick1Button7"}, {KeyCode::Joystick1Button8, "Joystick1Button8"},
    {KeyCode::Joystick1Button9, "Joystick1Button9"}, {KeyCode::Joystick1Button10, "Joystick1Button10"},
    {KeyCode::Joystick1Button11, "Joystick1Button11"}, {KeyCode::Joystick1Button12, "Joystick1Button12"},
    {KeyCode::Joystick1Button13, "Joystick1Button13"}, {KeyCode::Joystick1Button14, "Joystick1Button14"},
    {KeyCode::Joystick1Button15, "Joystick1Button15"}, {KeyCode::Joystick1Button16, "Joystick1Button16"},
    {KeyCode::Joystick1Button17, "Joystick1Button17"}, {KeyCode::Joystick1Button18, "Joystick1Button18"},
    {KeyCode::Joystick1Button19, "Joystick1Button19"}
  }};
};

// Whether the code is one of the keys above (joysticks 2 to 8 included).
bool IsValidKeyCode(KeyCode key);

// The key's name as written above ("LeftArrow", "A", "Joystick2Button4"); "None" for
// codes that are not keys.
std::string_view KeyCodeName(KeyCode key);
// The key of a name, ignoring case; nothing when no key has that name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
