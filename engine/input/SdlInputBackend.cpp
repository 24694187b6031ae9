/*
 * Translates SDL events into pushes on a shared Input object, with lookup functions that give
 * None, -1 or no value for codes to be dropped. Pointer events first refresh the Input's screen
 * size, because the y flip is computed from it. Controllers go through a small list keyed by SDL's
 * instance id: an added pad is opened and announced once, its buttons are pushed under that id,
 * and removal closes it. If the controller subsystem did not start, adding a pad does nothing.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Letters and digits pass through by value, which relies on KeyCode giving them the same numbers
// as SDL's character codes (SDLK_a is 97). A key that yields None is not pushed as a key, though
// it may still yield a text edit.
KeyCode KeyOfSdlKey(SDL_Keycode sym) {
  if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) return static_cast<KeyCode>(sym);
  switch (sym) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    default: return KeyCode::None;
  }
}

// SDL's controller buttons as the game's joystick buttons; -1 for buttons the game has no number for.
int JoystickButtonOfSdlButton(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(GamepadControl::South);
    case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(GamepadControl::East);
    case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(GamepadControl::West);
    case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(GamepadControl::North);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(GamepadControl::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(GamepadControl::RightShoulder);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return static_cast<int>(GamepadControl::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return static_cast<int>(GamepadControl::RightStick);
    case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(GamepadControl::Start);
    case SDL_CONTROLLER_BUTTON_GUIDE: return static_cast<int>(GamepadControl::Guide);
    case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(GamepadControl::Back);
    case SDL_CONTROLLER_BUTTON_MISC1: return static_cast<int>(GamepadControl::Misc);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(GamepadControl::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(GamepadControl::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(GamepadControl::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(GamepadControl::DpadRight);
    default: return -1;
  }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the Input takes left 0, right 1, middle
// 2, so subtracting one would swap the last two. Side buttons give -1 and are dropped.
int MouseButtonOfSdlButton(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Kept apart from KeyOfSdlKey because one press can mean both things: Backspace yields a text edit
// and a key press, while Home yields only an edit.
std::optional<TextEdit> TextEditOfSdlKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: return TextEdit::Backspace;
    case SDLK_DELETE: return TextEdit::Delete;
    case SDLK_LEFT: return TextEdit::Left;
    case SDLK_RIGHT: return TextEdit::Right;
    case SDLK_HOME: return TextEdit::Home;
    case SDLK_END: return TextEdit::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return TextEdit::Submit;
    case SDLK_ESCAPE: return TextEdit::Cancel;
    default: return std::nullopt;
  }
}

}  // namespace

// The Input is held by reference, so it must outlive the handling of events.
SdlInputBackend::SdlInputBackend(Input& input) : input_(input) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    controllersStarted_ = true;
  else
    LogWarning(std::string("INPUT: no gamepads: ") + SDL_GetError());
}

SdlInputBackend::~SdlInputBackend() {
  // After SDL_Quit the controllers are gone already and must not be touched.
  if (!controllersStarted_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  // The controllers must be closed while their subsystem is still running. SDL counts subsystem
  // starts, so the quit below pairs with the one start in the constructor.
  for (const OpenController& c : controllers_) SDL_GameControllerClose(c.controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Window id 0 means that the event belongs to no window. For that, or for an id SDL no longer
// knows, the Input keeps the last size it was given.
void SdlInputBackend::UpdateScreenSize(uint32_t windowId) {
  if (windowId == 0) return;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    input_.SetScreenSize(width, height);
  }
}

void SdlInputBackend::HandleEvent(const SDL_Event& event) {
  // With a height of 720, SDL's top row 0 becomes 719 and row 719 becomes 0. The height is read at
  // the time of the call, so UpdateScreenSize has to run first.
  const auto flip = [&](float x, float y) { return glm::vec2(x, static_cast<float>(input_.screenSize().y - 1) - y); };
  switch (event.type) {
    case SDL_TEXTINPUT:
      input_.PushText(event.text.text);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // This comes before the repeat check so that holding Backspace or an arrow goes on editing
      // text, while the key itself is pushed as down only once.
      if (event.type == SDL_KEYDOWN)
        if (const std::optional<TextEdit> edit = TextEditOfSdlKey(event.key.keysym.sym)) input_.PushTextEdit(*edit);
      if (event.key.repeat != 0) break;
      const KeyCode key = KeyOfSdlKey(event.key.keysym.sym);
      if (key != KeyCode::None) input_.PushKey(key, event.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEMOTION:
      // SDL's mouse events made from touches (and touches made from the mouse) would count
      // twice: the Input lets the mouse stand in for a touch by itself.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      UpdateScreenSize(event.motion.windowID);
      input_.PushMouseMove(flip(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const int button = MouseButtonOfSdlButton(event.button.button);
      // An unmapped button leaves before the position is pushed, so it has no effect at all.
      if (button < 0) break;
      UpdateScreenSize(event.button.windowID);
      // The position goes in ahead of the button, so the press or release is preceded by the place
      // where it happened.
      input_.PushMouseMove(flip(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      input_.PushMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      UpdateScreenSize(event.tfinger.windowID);
      // SDL gives 0 to 1 across the window; the last pixel is width - 1.
      const glm::ivec2 size = input_.screenSize();
      // In a window 1280 wide and 720 high, x = 1.0 gives 1279, and y = 1.0 gives 719 before the
      // flip and 0 after it.
      const glm::vec2 position = flip(event.tfinger.x * static_cast<float>(size.x - 1), event.tfinger.y * static_cast<float>(size.y - 1));
      const TouchAction action = event.type == SDL_FINGERDOWN   ? TouchAction::Down
                                 : event.type == SDL_FINGERUP ? TouchAction::Up
                                                              : TouchAction::Move;
      input_.PushTouch(TouchOrigin::Device, event.tfinger.fingerId, action, position);
      break;
    }
    case SDL_WINDOWEVENT:
      // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, with the new
      // width in data1 and the height in data2.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) input_.SetScreenSize(event.window.data1, event.window.data2);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device "which" is a device index, but for a removed one, and for button
      // events, it is the instance id. The two must not be mixed up.
      AddController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemoveController(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int button = JoystickButtonOfSdlButton(event.cbutton.button);
      if (button >= 0) input_.PushGamepadButton(event.cbutton.which, button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    default:
      break;
  }
}

void SdlInputBackend::AddController(int deviceIndex) {
  if (!controllersStarted_) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    LogWarning("INPUT: cannot open gamepad " + std::to_string(deviceIndex) + ": " + SDL_GetError());
    return;
  }
  // Device indices shift as pads come and go, while the instance id stays the same for as long as
  // the pad is connected, so the list and the Input use the id.
  const int32_t instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  const bool known = std::any_of(controllers_.begin(), controllers_.end(),
                                 [&](const OpenController& c) { return c.instanceId == instanceId; });
  if (known) {
    SDL_GameControllerClose(controller);  // SDL counts opens; keep one
    return;
  }
  controllers_.push_back({instanceId, controller});
  // SDL returns null when it has no name for the pad.
  const char* name = SDL_GameControllerName(controller);
  input_.PushGamepadAdded(instanceId, name ? name : "gamepad");
}

// An id that is not in the list, such as that of a pad that could not be opened, is ignored, so
// the Input hears only of removals it was told of as additions.
void SdlInputBackend::RemoveController(int32_t instanceId) {
  const auto it = std::find_if(controllers_.begin(), controllers_.end(),
                               [&](const OpenController& c) { return c.instanceId == instanceId; });
  if (it == controllers_.end()) return;
  // The list entry holds the pointer needed for closing, so it is erased afterwards.
  SDL_GameControllerClose(it->controller);
  controllers_.erase(it);
  input_.PushGamepadRemoved(instanceId);
}

}  // namespace engine
