// The input-action map: named actions in named maps, each bound to keys and
// gamepad controls, loaded from JSON (content/input/actions.json). An asset reads
// its Input in every poll and tells listeners when an action starts, is
// performed and is canceled, so one press gives one Started however long it is held.
//
// The JSON format:
//   {
//     "name": "GameInputActions",
//     "maps": [
//       { "name": "Player", "id": "...",
//         "actions": [ { "name": "MoveLeft", "type": "Button", "id": "..." } ],
//         "bindings": [ { "action": "MoveLeft", "path": "<Keyboard>/leftArrow",
//                         "groups": ";Keyboard&Mouse", "id": "..." } ] } ],
//     "controlSchemes": [
//       { "name": "Gamepad", "bindingGroup": "Gamepad",
//         "devices": [ { "devicePath": "<Gamepad>", "isOptional": false, "isOR": false } ] } ]
//   }
// "id" members are optional. Binding paths:
//   "<Keyboard>/KEY"   KEY: a to z, 0 to 9, space, escape, leftArrow, rightArrow, upArrow,
//                      downArrow, leftCtrl, rightCtrl
//   "<Gamepad>/CONTROL" (any gamepad) CONTROL: dpad/up, dpad/down, dpad/left, dpad/right,
//                      buttonSouth, buttonEast, buttonWest, buttonNorth, leftShoulder,
//                      rightShoulder, leftStickPress, rightStickPress, start, select
// The only action type is "Button".
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input;
class InputAction;
class InputActionMap;

enum class InputActionPhase : uint8_t { Disabled, Waiting, Started, Performed, Canceled };

const char* InputActionPhaseName(InputActionPhase phase);

// What a listener learns: the action, the phase it entered and the key that caused it.
struct InputActionContext {
  InputAction* action = nullptr;
  InputActionPhase phase = InputActionPhase::Started;
  KeyCode control = KeyCode::None;
};

struct InputBinding {
  std::string id;
  std::string path;    // as written, e.g. "<Gamepad>/dpad/left"
  std::string groups;  // the control schemes it belongs to, ';'-separated, e.g. ";Gamepad"
  std::string action;  // the action's name
  KeyCode key = KeyCode::None;
};

// Whether `binding` matches `mask`: every part the mask sets matches (the id exactly;
// the path and the action ignoring case; the groups when any one of the mask's
// ';'-separated groups is among the binding's). An empty mask matches every binding.
bool BindingMatches(const InputBinding& mask, const InputBinding& binding);

// The device a binding path belongs to: "<Keyboard>" for "<Keyboard>/space".
std::string_view DeviceOfBindingPath(std::string_view path);

struct InputDeviceRequirement {
  std::string devicePath;  // e.g. "<Keyboard>"
  bool isOptional = false;
  bool isOR = false;
};

struct InputControlScheme {
  std::string name;
  std::string bindingGroup;
  std::vector<InputDeviceRequirement> devices;
};

// A button action. Disabled until enabled. In the poll where one of its keys goes down
// while none of them was pressed, it enters Started and then Performed; when the last of
// its keys is released it is Canceled and waits again. Pressing a second key while the
// first is held starts nothing new.
class InputAction {
 public:
  InputAction(InputActionMap& map, std::string name, std::string id);
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  InputActionMap& actionMap() const { return map_; }
  // The keys of its bindings in force (see the asset's bindingMask and devices), in binding order.
  const std::vector<KeyCode>& keys() const { return keys_; }

  // Enables the action: from the next press of one of its keys on it starts (a key held
  // at this moment does not count until it is pressed again).
  void Enable();
  // Disables it; an action under way is Canceled first.
  void Disable();
  bool enabled() const { return phase_ != InputActionPhase::Disabled; }
  InputActionPhase phase() const { return phase_; }
  // True while the action is under way (one of its keys held since it started).
  bool IsPressed() const { return phase_ == InputActionPhase::Performed; }

  // Calls `listener` whenever the action enters `phase` (Started, Performed or Canceled).
  // Returns the id for RemoveListener.
  SignalId AddListener(InputActionPhase phase, std::function<void(const InputActionContext&)> listener);
  void RemoveListener(SignalId id);

 private:
  friend class InputActionAsset;
  void ClearKeys();
  void AddKey(KeyCode key);
  void Update(const Input& input);
  void Notify(InputActionPhase phase, KeyCode control);

  InputActionMap& map_;
  std::string name_;
  std::string id_;
  std::vector<KeyCode> keys_;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  KeyCode control_ = KeyCode::None;
  Signal<const InputActionContext&> listeners_;
};

class InputActionMap {
 public:
  InputActionMap(std::string name, std::string id) : name_(std::move(name)), id_(std::move(id)) {}
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  // The action of that name or id; nullptr when there is none.
  InputAction* FindAction(std::string_view nameOrId) const;

  void Enable();
  void Disable();
  // True when any of its actions is enabled.
  bool enabled() const;

 private:
  friend class InputActionAsset;
  std::string name_;
  std::string id_;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

class InputActionAsset {
 public:
  // Loads an asset from a JSON file and attaches it to `input`. On failure: nullptr and
  // one "INPUT:" log line naming the file. A binding with an unknown path or action is
  // left out with one log line; the rest of the asset loads.
  static std::unique_ptr<InputActionAsset> Load(Input& input, const std::filesystem::path& path);
  // The same from JSON text; `sourceName` names it in log lines.
  static std::unique_ptr<InputActionAsset> FromJson(Input& input, std::string_view text, std::string_view sourceName);
  ~InputActionAsset();
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
  const std::vector<InputBinding>& bindings() const { return bindings_; }
  const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }

  // The map of that name or id; nullptr when there is none.
  InputActionMap* FindActionMap(std::string_view nameOrId) const;
  // The action "Map/Action", or the first action of that name or id in any map; nullptr
  // when there is none.
  InputAction* FindAction(std::string_view nameOrId) const;
  // The index of the control scheme of that name; -1 when there is none.
  int FindControlSchemeIndex(std::string_view name) const;

  // Only the bindings that match the mask take effect; with none, every binding does.
  // A held action whose keys are masked out is canceled at the next poll.
  const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
  void SetBindingMask(std::optional<InputBinding> mask);
  // Only the bindings of these devices ("<Keyboard>", "<Gamepad>"; ignoring case) take
  // effect; with none, the bindings of every device do. Applies together with the mask.
  const std::optional<std::vector<std::string>>& devices() const { return devices_; }
  void SetDevices(std::optional<std::vector<std::string>> devices);
  // The first binding, in binding order, that matches `mask` (whether in force or not):
  // `action` becomes its action and the result is its index among that action's
  // bindings. -1, with `action` nullptr, when no binding matches.
  int FindBinding(const InputBinding& mask, InputAction*& action) const;

  // Enables or disables every action of every map.
  void Enable();
  void Disable();

 private:
  friend class Input;
  explicit InputActionAsset(Input& input) : input_(&input) {}
  // Runs in Input::Poll. An asset must not be destroyed by its own listeners; let the
  // owner go with Destroy(), which takes effect at the end of the frame.
  void Update(const Input& input);
  // Gives every action the keys of its bindings in force.
  void ApplyBindingFilters();

  Input* input_ = nullptr;  // cleared if the Input goes first
  std::string name_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::vector<InputBinding> bindings_;
  std::vector<InputAction*> bindingActions_;  // parallel to bindings_
  std::vector<InputControlScheme> schemes_;
  std::optional<InputBinding> bindingMask_;
  std::optional<std::vector<std::string>> devices_;
};

// The key a binding path stands for ("<Keyboard>/leftArrow" is LeftArrow,
// "<Gamepad>/dpad/left" is JoystickButton16); KeyCode::None for a path it does not know.
KeyCode KeyOfBindingPath(std::string_view path);

}  // namespace engine
