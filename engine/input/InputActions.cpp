/*
 * Turns a JSON action map into named actions and drives them from the key states of Input. Loading
 * resolves a binding path to one key code and stores the binding beside the action it feeds;
 * ApplyBindingFilters then rebuilds the actions' key lists from the bindings that pass the current
 * mask and device list. The asset registers with Input as the last step of loading, so later
 * updates reach it, and its destructor takes it out again. During an update an enabled action
 * moves from Waiting through Started, Performed and Canceled back to Waiting. Listeners run inside
 * those steps and may disable actions or change the filters.
 */
#include "engine/input/InputActions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// `control` is the part of a path after the device prefix, matched with exact case.
struct PathKey {
  std::string_view control;
  KeyCode key;
};

// Single letters and digits are missing here because KeyOfBindingPath handles them itself. The
// count must equal the number of rows: a larger one would add rows with an empty control name.
constexpr std::array<PathKey, 10> kKeyboardControls{{
    {"space", KeyCode::Space},
    {"enter", KeyCode::Return},
    {"backspace", KeyCode::Backspace},
    {"escape", KeyCode::Escape},
    {"leftArrow", KeyCode::LeftArrow},
    {"rightArrow", KeyCode::RightArrow},
    {"upArrow", KeyCode::UpArrow},
    {"downArrow", KeyCode::DownArrow},
    {"leftCtrl", KeyCode::LeftControl},
    {"rightCtrl", KeyCode::RightControl},
}};

// A binding path names no particular gamepad, so the rows use joystick number 0, which lies
// outside the 1 to 8 given to connected ones.
constexpr std::array<PathKey, 14> kGamepadControls{{
    {"dpad/up", JoystickButtonKey(0, GamepadControl::DpadUp)},
    {"dpad/down", JoystickButtonKey(0, GamepadControl::DpadDown)},
    {"dpad/left", JoystickButtonKey(0, GamepadControl::DpadLeft)},
    {"dpad/right", JoystickButtonKey(0, GamepadControl::DpadRight)},
    {"buttonSouth", JoystickButtonKey(0, GamepadControl::South)},
    {"buttonEast", JoystickButtonKey(0, GamepadControl::East)},
    {"buttonWest", JoystickButtonKey(0, GamepadControl::West)},
    {"buttonNorth", JoystickButtonKey(0, GamepadControl::North)},
    {"leftShoulder", JoystickButtonKey(0, GamepadControl::LeftShoulder)},
    {"rightShoulder", JoystickButtonKey(0, GamepadControl::RightShoulder)},
    {"leftStickPress", JoystickButtonKey(0, GamepadControl::LeftStick)},
    {"rightStickPress", JoystickButtonKey(0, GamepadControl::RightStick)},
    {"start", JoystickButtonKey(0, GamepadControl::Start)},
    {"select", JoystickButtonKey(0, GamepadControl::Back)},
}};

// A string member, "" when absent; false when present with another type.
bool ReadString(const Json& object, const char* member, std::string& out) {
  // An absent member leaves `out` untouched, so the caller's initial value is the default; an
  // action's type stays "Button" this way. A JSON null counts as another type and gives false.
  const auto it = object.find(member);
  if (it == object.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Same contract as ReadString: absent keeps the caller's value, another type gives false.
bool ReadBool(const Json& object, const char* member, bool& out) {
  const auto it = object.find(member);
  if (it == object.end()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

// Folds ASCII letters only; other bytes must be identical. The size test comes first because
// std::equal reads as many characters of `b` as `a` has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Calls `each` with every non-empty group of a ';'-separated list until it returns true.
template <class F>
bool AnyGroup(std::string_view groups, F each) {
  // For "Pad;;Touch" `each` sees "Pad" and then "Touch"; the empty piece between them is passed
  // over. Without a further semicolon the piece is the whole rest, and the loop ends after it.
  while (!groups.empty()) {
    const size_t semicolon = groups.find(';');
    const std::string_view group = groups.substr(0, semicolon);
    if (!group.empty() && each(group)) return true;
    if (semicolon == std::string_view::npos) break;
    groups.remove_prefix(semicolon + 1);
  }
  return false;
}

}  // namespace

// An empty field of the mask places no condition, so a wholly empty mask matches any binding. Ids
// are compared exactly, the other fields without regard to case.
bool BindingMatches(const InputBinding& mask, const InputBinding& binding) {
  if (!mask.id.empty() && mask.id != binding.id) return false;
  if (!mask.path.empty() && !EqualsIgnoringCase(mask.path, binding.path)) return false;
  if (!mask.action.empty() && !EqualsIgnoringCase(mask.action, binding.action)) return false;
  // One shared group is enough: mask "Pad;Touch" matches binding "Keys;Touch". A binding without
  // groups fails any mask that asks for one.
  if (!mask.groups.empty() &&
      !AnyGroup(mask.groups, [&](std::string_view wanted) {
        return AnyGroup(binding.groups, [&](std::string_view group) { return EqualsIgnoringCase(wanted, group); });
      }))
    return false;
  return true;
}

// "<Gamepad>/dpad/up" gives "<Gamepad>", brackets included. The result is empty when the prefix is
// missing or not closed. It points into `path`, so it must not outlive that text.
std::string_view DeviceOfBindingPath(std::string_view path) {
  if (!path.starts_with('<')) return {};
  const size_t close = path.find('>');
  return close == std::string_view::npos ? std::string_view{} : path.substr(0, close + 1);
}

const char* InputActionPhaseName(InputActionPhase phase) {
  switch (phase) {
    case InputActionPhase::Disabled: return "Disabled";
    case InputActionPhase::Waiting: return "Waiting";
    case InputActionPhase::Started: return "Started";
    case InputActionPhase::Performed: return "Performed";
    case InputActionPhase::Canceled: return "Canceled";
  }
  return "?";
}

// Matching is case-sensitive here, unlike in BindingMatches. None tells the loader to leave the
// binding out.
KeyCode KeyOfBindingPath(std::string_view path) {
  constexpr std::string_view keyboard = "<Keyboard>/";
  constexpr std::string_view gamepad = "<Gamepad>/";
  if (path.starts_with(keyboard)) {
    const std::string_view control = path.substr(keyboard.size());
    // The cast relies on letter and digit key codes being equal to their ASCII values, so
    // "<Keyboard>/a" becomes 97. A capital letter is not accepted and ends as None.
    if (control.size() == 1 && ((control[0] >= 'a' && control[0] <= 'z') || (control[0] >= '0' && control[0] <= '9')))
      return static_cast<KeyCode>(control[0]);
    for (const PathKey& k : kKeyboardControls)
      if (k.control == control) return k.key;
  } else if (path.starts_with(gamepad)) {
    const std::string_view control = path.substr(gamepad.size());
    for (const PathKey& k : kGamepadControls)
      if (k.control == control) return k.key;
  }
  return KeyCode::None;
}

// ----- InputAction -----

InputAction::InputAction(InputActionMap& map, std::string name, std::string id)
    : map_(map), name_(std::move(name)), id_(std::move(id)) {}

// The phase is left alone: if a performed action loses its held key here, its next Update finds
// nothing held and cancels it.
void InputAction::ClearKeys() { keys_.clear(); }

// Two bindings may lead to the same key; it is kept once. The order matters, since Update reports
// the first key that went down.
void InputAction::AddKey(KeyCode key) {
  if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
}

// Acts on a disabled action only, so a repeated call does not interrupt a press in progress. A key
// already held at this point does not start the action; Update waits for a fresh press.
void InputAction::Enable() {
  if (phase_ == InputActionPhase::Disabled) phase_ = InputActionPhase::Waiting;
}

void InputAction::Disable() {
  // A press in progress is closed with a Canceled call, so listeners that saw Started can undo
  // their work. The phase changes before the call, so a nested Disable from a listener does not
  // notify twice.
  if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
    phase_ = InputActionPhase::Canceled;
    Notify(InputActionPhase::Canceled, control_);
  }
  // Set without a condition after the listeners ran, so an Enable called from a Canceled listener
  // does not survive.
  phase_ = InputActionPhase::Disabled;
}

SignalId InputAction::AddListener(InputActionPhase phase, std::function<void(const InputActionContext&)> listener) {
  // An empty function is not registered and gives 0, as calling it later would throw.
  if (!listener) return 0;
  // All phases share one signal and the wrapper filters by phase, which is why RemoveListener
  // needs nothing but the id.
  return listeners_.Add([phase, fn = std::move(listener)](const InputActionContext& context) {
    if (context.phase == phase) fn(context);
  });
}

void InputAction::RemoveListener(SignalId id) { listeners_.Remove(id); }

void InputAction::Notify(InputActionPhase phase, KeyCode control) {
  listeners_.Invoke(InputActionContext{this, phase, control});
}

void InputAction::Update(const Input& input) {
  if (phase_ == InputActionPhase::Disabled) return;
  KeyCode pressed = KeyCode::None;
  bool held = false;
  // Both results are gathered before any listener runs, so a listener that rebuilds keys_ through
  // SetBindingMask cannot disturb this loop. With several keys bound, the action stays performed
  // until all are up, and a second key pressed meanwhile does not start it again.
  for (const KeyCode key : keys_) {
    if (pressed == KeyCode::None && input.GetKeyDown(key)) pressed = key;
    held = held || input.GetKeyHeld(key);
  }
  // Each step checks the phase again: a listener may have disabled the action.
  if (phase_ == InputActionPhase::Waiting && pressed != KeyCode::None) {
    // Remembered for the whole press: the Canceled call names the key that started it, even if
    // another bound key was released last.
    control_ = pressed;
    // The phase changes before listeners are called, so a Disable from inside one sees a press in
    // progress and cancels it.
    phase_ = InputActionPhase::Started;
    Notify(InputActionPhase::Started, control_);
    if (phase_ == InputActionPhase::Started) {
      phase_ = InputActionPhase::Performed;
      Notify(InputActionPhase::Performed, control_);
    }
  }
  // A key pressed and released between two frames starts and cancels in the same poll.
  if (phase_ == InputActionPhase::Performed && !held) {
    phase_ = InputActionPhase::Canceled;
    Notify(InputActionPhase::Canceled, control_);
    // If a listener disabled the action, that phase must stand; resetting to Waiting regardless
    // would enable it again.
    if (phase_ == InputActionPhase::Canceled) phase_ = InputActionPhase::Waiting;
  }
}

// ----- InputActionMap -----

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
  // The first match in file order wins. The test for an empty id keeps an empty query from finding
  // an action that has no id.
  for (const auto& action : actions_)
    if (action->name() == nameOrId || (!action->id().empty() && action->id() == nameOrId)) return action.get();
  return nullptr;
}

void InputActionMap::Enable() {
  for (const auto& action : actions_) action->Enable();
}

void InputActionMap::Disable() {
  for (const auto& action : actions_) action->Disable();
}

bool InputActionMap::enabled() const {
  // One enabled action is enough, so a partly enabled map also reads as enabled.
  for (const auto& action : actions_)
    if (action->enabled()) return true;
  return false;
}

// ----- InputActionAsset -----

std::unique_ptr<InputActionAsset> InputActionAsset::Load(Input& input, const std::filesystem::path& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    LogError("INPUT: cannot read action map '" + path.string() + "'");
    return nullptr;
  }
  return FromJson(input, *text, path.string());
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(Input& input, std::string_view text,
                                                             std::string_view sourceName) {
  // `fail` gives up the whole asset, and what was built so far is destroyed with its unique_ptr.
  // `skip` logs a warning and lets loading go on.
  const auto fail = [&](const std::string& why) -> std::unique_ptr<InputActionAsset> {
    LogError("INPUT: action map '" + std::string(sourceName) + "': " + why);
    return nullptr;
  };
  const auto skip = [&](const std::string& why) {
    LogWarning("INPUT: action map '" + std::string(sourceName) + "': " + why);
  };
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    return fail(std::string("not valid JSON: ") + error.what());
  }
  if (!root.is_object()) return fail("the top level is not an object");

  auto asset = std::unique_ptr<InputActionAsset>(new InputActionAsset(input));
  if (!ReadString(root, "name", asset->name_)) return fail("\"name\" is not a string");

  const auto maps = root.find("maps");
  if (maps == root.end() || !maps->is_array()) return fail("\"maps\" is missing or not an array");
  for (const Json& mapJson : *maps) {
    std::string mapName, mapId;
    if (!mapJson.is_object() || !ReadString(mapJson, "name", mapName) || !ReadString(mapJson, "id", mapId) ||
        mapName.empty())
      return fail("every map needs a \"name\"");
    // The lookup also compares ids, so a name equal to an earlier map's id is refused too.
    if (asset->FindActionMap(mapName)) return fail("two maps are named '" + mapName + "'");
    auto map = std::make_unique<InputActionMap>(mapName, mapId);

    const auto actions = mapJson.find("actions");
    if (actions == mapJson.end() || !actions->is_array())
      return fail("map '" + mapName + "' has no \"actions\" array");
    for (const Json& actionJson : *actions) {
      std::string actionName, actionId, type = "Button";
      if (!actionJson.is_object() || !ReadString(actionJson, "name", actionName) ||
          !ReadString(actionJson, "id", actionId) || !ReadString(actionJson, "type", type) || actionName.empty())
        return fail("every action of map '" + mapName + "' needs a \"name\"");
      if (map->FindAction(actionName))
        return fail("map '" + mapName + "' has two actions named '" + actionName + "'");
      if (type != "Button")
        skip("action '" + mapName + "/" + actionName + "' has type '" + type + "'; it works as a Button");
      // The action keeps a reference to its map. The map lives on the heap, so moving its
      // unique_ptr into the asset later leaves that reference valid.
      map->actions_.push_back(std::make_unique<InputAction>(*map, actionName, actionId));
    }

    const auto bindings = mapJson.find("bindings");
    if (bindings != mapJson.end() && !bindings->is_array())
      return fail("\"bindings\" of map '" + mapName + "' is not an array");
    if (bindings != mapJson.end()) {
      for (const Json& bindingJson : *bindings) {
        InputBinding binding;
        if (!bindingJson.is_object() || !ReadString(bindingJson, "action", binding.action) ||
            !ReadString(bindingJson, "path", binding.path) || !ReadString(bindingJson, "groups", binding.groups) ||
            !ReadString(bindingJson, "id", binding.id))
          return fail("a binding of map '" + mapName + "' is not an object of strings");
        // The file may name the action by name or by id. The binding keeps the text as written,
        // and that text is what a mask's action field is compared with.
        InputAction* action = map->FindAction(binding.action);
        if (!action) {
          skip("binding '" + binding.path + "' names no action of map '" + mapName + "' ('" + binding.action +
                      "'); it is left out");
          continue;
        }
        // Resolved once here, so changing filters later does not parse paths again.
        binding.key = KeyOfBindingPath(binding.path);
        if (binding.key == KeyCode::None) {
          skip("binding path '" + binding.path + "' of action '" + binding.action + "' is unknown; it is left out");
          continue;
        }
        // bindings_ and bindingActions_ run in parallel: entry i of one belongs to entry i of the
        // other. Both must grow together, and a skipped binding enters neither.
        asset->bindings_.push_back(std::move(binding));
        asset->bindingActions_.push_back(action);
      }
    }
    asset->maps_.push_back(std::move(map));
  }

  if (const auto schemes = root.find("controlSchemes"); schemes != root.end()) {
    if (!schemes->is_array()) return fail("\"controlSchemes\" is not an array");
    for (const Json& schemeJson : *schemes) {
      InputControlScheme scheme;
      if (!schemeJson.is_object() || !ReadString(schemeJson, "name", scheme.name) ||
          !ReadString(schemeJson, "bindingGroup", scheme.bindingGroup) || scheme.name.empty())
        return fail("every control scheme needs a \"name\"");
      if (const auto devices = schemeJson.find("devices"); devices != schemeJson.end()) {
        if (!devices->is_array()) return fail("\"devices\" of scheme '" + scheme.name + "' is not an array");
        for (const Json& deviceJson : *devices) {
          InputDeviceRequirement device;
          if (!deviceJson.is_object() || !ReadString(deviceJson, "devicePath", device.devicePath) ||
              !ReadBool(deviceJson, "isOptional", device.isOptional) || !ReadBool(deviceJson, "isOR", device.isOR))
            return fail("a device of scheme '" + scheme.name + "' is not a device object");
          scheme.devices.push_back(std::move(device));
        }
      }
      asset->schemes_.push_back(std::move(scheme));
    }
  }

  // Fills the key lists, which are empty until now. Registration follows last, so Input does not
  // get an asset that failed halfway.
  asset->ApplyBindingFilters();
  input.AddActionAsset(asset.get());
  return asset;
}

InputActionAsset::~InputActionAsset() {
  // Input holds a plain pointer to the asset, which would dangle if it stayed in the list.
  if (input_) input_->RemoveActionAsset(this);
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
  for (const auto& map : maps_)
    if (map->name() == nameOrId || (!map->id().empty() && map->id() == nameOrId)) return map.get();
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId) const {
  // Splits at the first slash: "UI/a/b" looks for action "a/b" in map "UI". An unknown map gives
  // null without trying the others. A query without a slash takes the first match across the maps
  // in file order.
  if (const size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
    const InputActionMap* map = FindActionMap(nameOrId.substr(0, slash));
    return map ? map->FindAction(nameOrId.substr(slash + 1)) : nullptr;
  }
  for (const auto& map : maps_)
    if (InputAction* action = map->FindAction(nameOrId)) return action;
  return nullptr;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
  for (size_t i = 0; i < schemes_.size(); ++i)
    if (schemes_[i].name == name) return static_cast<int>(i);
  return -1;
}

// No mask lifts the filter. Phases do not change here; an action whose held key drops out is
// canceled in its next Update.
void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
  bindingMask_ = std::move(mask);
  ApplyBindingFilters();
}

// No value means all devices pass, while an empty list lets no binding through. Entries need the
// brackets, as in "<Gamepad>".
void InputActionAsset::SetDevices(std::optional<std::vector<std::string>> devices) {
  devices_ = std::move(devices);
  ApplyBindingFilters();
}

void InputActionAsset::ApplyBindingFilters() {
  // Lists are cleared and rebuilt from the full set of bindings, so widening a filter brings keys
  // back. Keys end up in the file's binding order.
  for (const auto& map : maps_)
    for (const auto& action : map->actions_) action->ClearKeys();
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const InputBinding& binding = bindings_[i];
    if (bindingMask_ && !BindingMatches(*bindingMask_, binding)) continue;
    if (devices_) {
      const std::string_view device = DeviceOfBindingPath(binding.path);
      const auto listed = [device](const std::string& d) { return EqualsIgnoringCase(d, device); };
      if (std::none_of(devices_->begin(), devices_->end(), listed)) continue;
    }
    bindingActions_[i]->AddKey(binding.key);
  }
}

// The index counts within the matching binding's own action, filtered-out bindings included. If
// the stored bindings belong to Jump, Fire, Jump and the third matches, one earlier entry is
// Jump's, so the result is 1.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
  action = nullptr;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    if (!BindingMatches(mask, bindings_[i])) continue;
    action = bindingActions_[i];
    return static_cast<int>(std::count(bindingActions_.begin(), bindingActions_.begin() + i, action));
  }
  return -1;
}

void InputActionAsset::Enable() {
  for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
  for (const auto& map : maps_) map->Disable();
}

void InputActionAsset::Update(const Input& input) {
  // Actions run in file order, and a listener of an earlier one may disable a later one, which
  // then skips this frame.
  for (const auto& map : maps_)
    for (const auto& action : map->actions_) action->Update(input);
}

}  // namespace engine
