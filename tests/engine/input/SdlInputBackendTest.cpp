/*
 * Hands made-up SDL events to the backend and checks what arrives in the Input after a poll. The
 * helpers fill just the fields their kind of event needs and call HandleEvent() directly, without
 * SDL's event queue. The tests cover key codes, mouse buttons, the conversion of positions to
 * pixels with y pointing up, and controller buttons. The last test goes the longer way with a
 * virtual joystick and events polled from SDL.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SdlInputBackend.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

class SdlInputBackendTest : public ::testing::Test {
 protected:
  // The positions expected below depend on this size: the highest pixel is 539 across and 959 up.
  void SetUp() override { input.SetScreenSize(540, 960); }
  void Frame() { input.Poll(timeSec += 1.0 / 60.0); }

  // The event is zeroed first, so fields that are not set here are 0 and not leftovers of the
  // stack.
  void Key(SDL_Keycode sym, bool down, uint8_t repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    backend.HandleEvent(e);
  }
  // SDL puts SDL_TOUCH_MOUSEID into which when it makes a mouse event out of a finger. The default
  // 0 stands for an ordinary mouse.
  void MouseButton(uint8_t button, bool down, int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    backend.HandleEvent(e);
  }
  void MouseMotion(int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    backend.HandleEvent(e);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, with y pointing down.
  void Finger(uint32_t type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    backend.HandleEvent(e);
  }
  void ControllerButton(SDL_JoystickID which, uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = button;
    backend.HandleEvent(e);
  }

  Input input;
  // Keeps feeding the Input it was given, so it is declared after it and destroyed before it.
  engine::SdlInputBackend backend{input};
  double timeSec = 0.0;
};

TEST_F(SdlInputBackendTest, KeysMapToTheGameNumberingWithoutAutoRepeat) {
  const struct {
    SDL_Keycode sym;
    KeyCode key;
  } cases[] = {
      {SDLK_a, KeyCode::A},           {SDLK_y, KeyCode::Y},           {SDLK_p, KeyCode::P},
      {SDLK_3, KeyCode::Digit3},      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
      {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_UP, KeyCode::UpArrow},
      {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RCTRL, KeyCode::RightControl},
  };
  for (const auto& c : cases) {
    Key(c.sym, true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(c.key)) << SDL_GetKeyName(c.sym);
    // The repeat must leave the key held without a second down edge, so GetKeyDown() turns false
    // here. Each key is released again before the next row.
    Key(c.sym, true, 1);  // SDL's auto-repeat
    Frame();
    EXPECT_FALSE(input.GetKeyDown(c.key)) << SDL_GetKeyName(c.sym);
    EXPECT_TRUE(input.GetKeyHeld(c.key)) << SDL_GetKeyName(c.sym);
    Key(c.sym, false);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(c.key)) << SDL_GetKeyName(c.sym);
  }
}

// The flip is height - 1 - y: in a window 960 high, 0 becomes 959 and 959 becomes 0. After the
// change to 1920, y 100 becomes 1819, so the size in force when the event comes in is the one that
// counts.
TEST_F(SdlInputBackendTest, MouseYIsFlippedUp) {
  MouseMotion(20, 0);
  Frame();
  EXPECT_EQ(input.mousePosition(), glm::vec2(20.0f, 959.0f));
  // A button event brings its own position, so the mouse position changes without a motion event.
  MouseButton(SDL_BUTTON_LEFT, true, 30, 959);
  Frame();
  EXPECT_EQ(input.mousePosition(), glm::vec2(30.0f, 0.0f));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(30.0f, 0.0f));

  input.SetScreenSize(1080, 1920);
  MouseButton(SDL_BUTTON_LEFT, false, 30, 100);
  Frame();
  EXPECT_EQ(input.mousePosition(), glm::vec2(30.0f, 1819.0f));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

// SDL counts left, middle, right, while the Input counts left 0, right 1, middle 2. The X1 button
// has no place there and must not show up as one of the three.
TEST_F(SdlInputBackendTest, MouseButtonsMapLeftRightMiddle) {
  MouseButton(SDL_BUTTON_RIGHT, true, 0, 0);
  MouseButton(SDL_BUTTON_MIDDLE, true, 0, 0);
  MouseButton(SDL_BUTTON_X1, true, 0, 0);
  Frame();
  EXPECT_FALSE(input.GetMouseButtonHeld(0));
  EXPECT_TRUE(input.GetMouseButtonHeld(1));
  EXPECT_TRUE(input.GetMouseButtonHeld(2));
}

TEST_F(SdlInputBackendTest, TouchesAreWindowPixelsYUpAndNotCountedTwice) {
  Finger(SDL_FINGERDOWN, 9, 0.0f, 0.0f);
  MouseButton(SDL_BUTTON_LEFT, true, 0, 0, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of the finger
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(0.0f, 959.0f));
  EXPECT_FALSE(input.GetMouseButtonHeld(0));

  Finger(SDL_FINGERMOTION, 9, 1.0f, 1.0f);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // A fraction of 1 lands on the last pixel and not one past it: x is 1 * 539, and y is (1 - 1) *
  // 959 = 0.
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(539.0f, 0.0f));

  Finger(SDL_FINGERUP, 9, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // SDL's touch copy of a mouse press
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // x is 0.5 * 539 = 269.5, and y is (1 - 0.25) * 959. The position keeps its fraction.
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(269.5f, 0.75f * 959.0f));
}

TEST_F(SdlInputBackendTest, ControllerButtonsAndDpadBecomeJoystickButtons) {
  // Added straight to the Input, so no SDL device is needed. The id 7 must equal the one in the
  // button events, which is how they find their pad.
  input.PushGamepadAdded(7, "Test pad");
  Frame();
  const struct {
    SDL_GameControllerButton button;
    int joystickButton;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, 0},          {SDL_CONTROLLER_BUTTON_B, 1},
      {SDL_CONTROLLER_BUTTON_X, 2},          {SDL_CONTROLLER_BUTTON_Y, 3},
      {SDL_CONTROLLER_BUTTON_START, 10},     {SDL_CONTROLLER_BUTTON_BACK, 12},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 14},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 15},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 16}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 17},
  };
  for (const auto& c : cases) {
    const std::string name = SDL_GameControllerGetStringForButton(c.button);
    ControllerButton(7, c.button, true);
    Frame();
    // Number 0 is the any-joystick code and 1 the first pad; a press must set both in the same
    // frame.
    EXPECT_TRUE(input.GetKeyDown(engine::JoystickButtonKey(0, c.joystickButton))) << name;
    EXPECT_TRUE(input.GetKeyDown(engine::JoystickButtonKey(1, c.joystickButton))) << name;
    ControllerButton(7, c.button, false);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(engine::JoystickButtonKey(1, c.joystickButton))) << name;
  }
  ControllerButton(99, SDL_CONTROLLER_BUTTON_A, true);  // a controller that was never added
  Frame();
  EXPECT_FALSE(input.GetKeyHeld(KeyCode::JoystickButton0));
}

TEST_F(SdlInputBackendTest, ControllerConnectAndRemoveReachTheDeviceChangeNotice) {
  std::vector<std::string> notices;
  input.AddDeviceChangeListener([&](const engine::DeviceChange& change) {
    notices.push_back(std::string(change.kind == engine::DeviceChange::Kind::GamepadAdded ? "added " : "removed ") +
                      std::to_string(change.joystick));
  });
  // Empties SDL's queue into the backend before the poll, so a notice or button that SDL has
  // already queued is visible right after it.
  const auto pump = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) backend.HandleEvent(e);
    Frame();
  };
  // Six axes, 15 buttons and no hats. The d-pad of this type counts as buttons, so 15 is enough to
  // reach the one pressed below.
  const int deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(deviceIndex, 0) << SDL_GetError();
  const SDL_JoystickID instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  pump();
  ASSERT_EQ(notices, (std::vector<std::string>{"added 1"}));
  EXPECT_FALSE(input.GetGamepadName(1).empty());

  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instanceId);  // opened by the backend
  ASSERT_NE(joystick, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  // SDL turns the virtual button's new value into an event only during an update, so this has to
  // come before the pump.
  SDL_GameControllerUpdate();
  pump();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::JoystickButton16));

  // Detached while the d-pad button is still down, so the up edge below can come only from the
  // removal.
  ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex), 0) << SDL_GetError();
  pump();
  EXPECT_EQ(notices, (std::vector<std::string>{"added 1", "removed 1"}));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::JoystickButton16)) << "a removed pad lets go of its buttons";
}

}  // namespace
