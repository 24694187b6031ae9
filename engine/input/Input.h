// The input service: keys, mouse, touches and gamepads as the game reads them in
// one frame. Backends push what happened between frames; Poll applies it all at
// the start of the next, so a key that goes down reads as down for exactly one
// frame. One instance, owned by the app; InputSystem polls it every frame.
//
// Positions are window pixels with the origin at the bottom-left corner, y up.
// The left mouse button stands in for one touch (with the mouse's position),
// so code that reads touches also works with a mouse.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Signal.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputActionAsset;
class InputScript;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;  // the lowest id free when the touch began, kept until it has ended
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};       // window pixels, y up
  glm::vec2 deltaPosition{0.0f};  // movement since the last frame
};

// Where a touch comes from, so ids from different sources never collide.
enum class TouchOrigin : uint8_t { Device, Mouse, Script };
enum class TouchAction : uint8_t { Down, Move, Up };

// A gamepad was connected or removed.
struct DeviceChange {
  enum class Kind : uint8_t { GamepadAdded, GamepadRemoved };
  Kind kind = Kind::GamepadAdded;
  int joystick = 0;       // 1 to 8: the gamepad's number in the key codes (Joystick1Button0 ...)
  std::string_view name;  // the controller's name as SDL reports it; valid during the call
};

// Editing keys for text fields; unlike game keys they repeat while held.
enum class TextEdit : uint8_t { Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

class Input {
 public:
  static constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle
  static constexpr int kMaxTouches = 10;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Frames.
  // Starts a frame at game time `timeSec`: forgets last frame's downs, ups and ended
  // touches, feeds the input script, applies every pushed event in order, then
  // updates the action maps (their callbacks run here). InputSystem calls it.
  void Poll(double timeSec);

  // Keys, in the game's numbering (keyboard keys and gamepad buttons alike).
  // True in the one frame the key went down. Held keys never repeat.
  bool GetKeyDown(KeyCode key) const { return (KeyFlags(key) & kDown) != 0; }
  // True while the key is held.
  bool GetKeyHeld(KeyCode key) const { return (KeyFlags(key) & kHeld) != 0; }
  // True in the one frame the key was released.
  bool GetKeyUp(KeyCode key) const { return (KeyFlags(key) & kUp) != 0; }

  // Mouse; buttons 0 left, 1 right, 2 middle (other numbers read false).
  glm::vec2 mousePosition() const { return mousePosition_; }
  bool GetMouseButtonDown(int button) const { return (MouseFlags(button) & kDown) != 0; }
  bool GetMouseButtonHeld(int button) const { return (MouseFlags(button) & kHeld) != 0; }
  bool GetMouseButtonUp(int button) const { return (MouseFlags(button) & kUp) != 0; }

  // Touches of this frame, in the order they began; an ended touch is listed for one
  // frame with phase Ended.
  int touchCount() const { return touchCount_; }
  std::span<const Touch> touches() const { return {touches_.data(), static_cast<size_t>(touchCount_)}; }
  // The touch at `index` (0 to touchCount() - 1); an empty Ended touch outside that range.
  const Touch& GetTouch(int index) const;

  // The window's size in pixels; the SDL backend flips y with it (540 x 960 until told).
  void SetScreenSize(int widthPx, int heightPx);
  glm::ivec2 screenSize() const { return screenSize_; }

  // Text typed this frame (UTF-8, as the system's keyboard layout and input method
  // give it) and the editing keys pressed this frame, in order; text fields read these.
  std::string_view inputString() const { return text_; }
  std::span<const TextEdit> textEdits() const { return textEdits_; }

  // Gamepads, by joystick number (1 to 8, in the order they were connected; a number
  // freed by a removed gamepad goes to the next one).
  int gamepadCount() const;
  bool IsGamepadConnected(int joystick) const;
  // The controller's name; "" when that joystick is not connected.
  std::string_view GetGamepadName(int joystick) const;

  // Calls `listener` in the input poll whenever a gamepad is connected or removed.
  // Returns the id for RemoveDeviceChangeListener.
  SignalId AddDeviceChangeListener(std::function<void(const DeviceChange&)> listener);
  void RemoveDeviceChangeListener(SignalId id);

  // Feeding input; the backends call these between frames, Poll applies them in order.
  // A key that goes down while held, or up while not held, changes nothing.
  void PushKey(KeyCode key, bool down);
  void PushMouseMove(glm::vec2 positionPx);
  // Presses or releases a mouse button where the mouse is.
  void PushMouseButton(int button, bool down);
  // A touch of a source: Down begins it, Move moves it, Up ends it. An Up in the frame the
  // touch began is kept for the next frame, so every touch shows Began for one frame.
  void PushTouch(TouchOrigin origin, int64_t sourceId, TouchAction action, glm::vec2 positionPx);
  // A gamepad, known by the backend's device id, gets the lowest free joystick number.
  // At most 8 at a time; a ninth is left out with one log line.
  void PushGamepadAdded(int32_t deviceId, std::string_view name);
  // Releases the gamepad's held buttons (their key ups show this frame), then frees its number.
  void PushGamepadRemoved(int32_t deviceId);
  // Joystick button `button` (0 to 19, see KeyCode.h) of a connected gamepad; both its
  // JoystickNButton code and the any-joystick JoystickButton code follow it.
  void PushGamepadButton(int32_t deviceId, int button, bool down);

  // Typed text (split into pieces as long as needed) and editing keys.
  void PushText(std::string_view utf8);
  void PushTextEdit(TextEdit edit);

  // Input script (format in InputScript.h): timed input played from the next poll on,
  // in place of any script loaded before. False with one "INPUT:" log line when the file
  // cannot be read or a line is wrong; nothing of it is played then.
  bool LoadScript(const std::filesystem::path& path);
  bool LoadScriptText(std::string_view text, std::string_view sourceName);
  // True from a load until the script's last input has been pushed.
  bool IsScriptRunning() const;

 private:
  friend class InputActionAsset;

  static constexpr uint8_t kHeld = 1;
  static constexpr uint8_t kDown = 2;
  static constexpr uint8_t kUp = 4;

  struct Event {
    enum class Kind : uint8_t { Key, MouseMove, MouseButton, Touch, GamepadAdded, GamepadRemoved, GamepadButton, Text, TextEdit };
    Kind kind = Kind::Key;
    bool down = false;
    TouchOrigin origin = TouchOrigin::Device;
    TouchAction touchAction = TouchAction::Down;
    int16_t code = 0;  // key code, mouse button or joystick button
    int32_t device = 0;
    int64_t source = 0;
    glm::vec2 position{0.0f};
    std::array<char, 64> name{};
  };

  struct TouchSource {
    TouchOrigin origin = TouchOrigin::Device;
    int64_t id = 0;
    bool operator==(const TouchSource&) const = default;
  };

  struct Gamepad {
    bool connected = false;
    int32_t device = 0;
    std::array<bool, kJoystickButtonCount> held{};
    std::string name;
  };

  uint8_t KeyFlags(KeyCode key) const;
  uint8_t MouseFlags(int button) const;
  void BeginFrame();
  void Apply(const Event& e);
  void ApplyKey(KeyCode key, bool down);
  void ApplyTouch(const Event& e);
  void ApplyGamepadButton(int slot, int button, bool down);
  void ApplyGamepadRemoved(int slot);
  int FindTouch(TouchSource source) const;
  int FindGamepad(int32_t deviceId) const;
  int LowestFreeFingerId() const;
  void UpdateActionAssets();
  void AddActionAsset(InputActionAsset* asset);
  void RemoveActionAsset(InputActionAsset* asset);

  std::array<uint8_t, kKeyCodeCount> keys_{};
  std::array<uint8_t, kMouseButtonCount> mouseButtons_{};
  glm::vec2 mousePosition_{0.0f};
  glm::ivec2 screenSize_{540, 960};

  std::array<Touch, kMaxTouches> touches_{};
  std::array<TouchSource, kMaxTouches> touchSources_{};
  int touchCount_ = 0;

  std::string text_;
  std::vector<TextEdit> textEdits_;

  std::array<Gamepad, kMaxJoysticks> gamepads_{};
  std::array<uint8_t, kJoystickButtonCount> anyJoystickHeld_{};  // gamepads holding each button
  Signal<const DeviceChange&> deviceChanged_;

  std::vector<Event> pending_;   // pushed since the last poll
  std::vector<Event> applying_;  // the poll's batch; swapped with pending_ so nothing reallocates
  std::vector<TouchSource> deferredSources_;  // sources whose events wait for the next frame

  std::vector<InputActionAsset*> actionAssets_;  // nullptr where one went away during an update
  bool updatingAssets_ = false;

  std::unique_ptr<InputScript> script_;
  uint64_t scriptFrame_ = 0;
  double scriptStartSec_ = 0.0;
  double lastPollSec_ = 0.0;
};

}  // namespace engine
