/*
 * Collects input events in a queue and turns them into per-frame state when Poll runs. The Push
 * methods only record; Poll clears the last frame's edges, applies the batch in order and then
 * updates the action assets, so those see the finished frame. Keys and mouse buttons are kept as
 * flag bits, gamepad buttons become key codes, and mouse button 0 also drives a touch. A touch
 * event that would hide a phase from the game is put back for the next poll.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputScript.h"

namespace engine {
namespace {


// Room for the events of a busy frame; a burst beyond it grows the queue once.
constexpr size_t kQueueReserve = 256;

}  // namespace

Input::Input() {
  pending_.reserve(kQueueReserve);
  applying_.reserve(kQueueReserve);
  deferredSources_.reserve(kMaxTouches);
}

Input::~Input() {
  // Action assets that outlive the service stop reading it.
  for (InputActionAsset* asset : actionAssets_)
    if (asset) asset->input_ = nullptr;
}

uint8_t Input::KeyFlags(KeyCode key) const {
  const int code = static_cast<int>(key);
  // Code 0 and codes out of range read as not pressed.
  return code > 0 && code < kKeyCodeCount ? keys_[code] : 0;
}

uint8_t Input::MouseFlags(int button) const {
  return button >= 0 && button < kMouseButtonCount ? mouseButtons_[button] : 0;
}

const Touch& Input::GetTouch(int index) const {
  // An index out of range yields this ended touch. A real one refers into touches_, which the next
  // poll shifts and rewrites.
  static const Touch none{0, TouchPhase::Ended, {0.0f, 0.0f}, {0.0f, 0.0f}};
  return index >= 0 && index < touchCount_ ? touches_[index] : none;
}

void Input::SetScreenSize(int widthPx, int heightPx) {
  if (widthPx > 0 && heightPx > 0) screenSize_ = {widthPx, heightPx};
}

// ----- gamepads -----

int Input::gamepadCount() const {
  return static_cast<int>(std::count_if(gamepads_.begin(), gamepads_.end(), [](const Gamepad& g) { return g.connected; }));
}

bool Input::IsGamepadConnected(int joystick) const {
  return joystick >= 1 && joystick <= kMaxJoysticks && gamepads_[joystick - 1].connected;
}

std::string_view Input::GetGamepadName(int joystick) const {
  return IsGamepadConnected(joystick) ? std::string_view(gamepads_[joystick - 1].name) : std::string_view();
}

SignalId Input::AddDeviceChangeListener(std::function<void(const DeviceChange&)> listener) {
  // Added without an owner, so the listener stays until it is removed by id.
  return deviceChanged_.Add(std::move(listener));
}

void Input::RemoveDeviceChangeListener(SignalId id) { deviceChanged_.Remove(id); }

int Input::FindGamepad(int32_t deviceId) const {
  // A freed slot keeps its old device id, so the connected flag must be checked too.
  for (int i = 0; i < kMaxJoysticks; ++i)
    if (gamepads_[i].connected && gamepads_[i].device == deviceId) return i;
  return -1;
}

// ----- pushing -----

void Input::PushKey(KeyCode key, bool down) {
  Event e;
  e.kind = Event::Kind::Key;
  e.code = static_cast<int16_t>(key);
  e.down = down;
  pending_.push_back(e);
}

void Input::PushText(std::string_view utf8) {
  while (!utf8.empty()) {
    Event e;
    e.kind = Event::Kind::Text;
    // One byte is kept back because Apply reads the piece as a zero-terminated string. If there
    // were room for 4 bytes, three letters and a 3-byte character would be cut after the letters:
    // the byte at index 4 is a continuation byte (10xxxxxx), so the length steps back to 3.
    size_t length = std::min(utf8.size(), e.name.size() - 1);
    // Pieces end between characters, never inside one.
    if (length < utf8.size())
      while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
    // A run of nothing but continuation bytes steps back to 0, and the loop would never advance,
    // so such a run is cut at full length.
    if (length == 0) length = std::min(utf8.size(), e.name.size() - 1);
    std::memcpy(e.name.data(), utf8.data(), length);
    pending_.push_back(e);
    utf8.remove_prefix(length);
  }
}

void Input::PushTextEdit(TextEdit edit) {
  Event e;
  e.kind = Event::Kind::TextEdit;
  e.code = static_cast<int16_t>(edit);
  pending_.push_back(e);
}

void Input::PushMouseMove(glm::vec2 positionPx) {
  Event e;
  e.kind = Event::Kind::MouseMove;
  e.position = positionPx;
  pending_.push_back(e);
}

void Input::PushMouseButton(int button, bool down) {
  Event e;
  e.kind = Event::Kind::MouseButton;
  // Clamping stops the narrowing cast from turning a wild number into a valid one: 65536 would
  // wrap to 0, but becomes 255. Apply does the range check.
  e.code = static_cast<int16_t>(std::clamp(button, -1, 255));
  e.down = down;
  pending_.push_back(e);
}

void Input::PushTouch(TouchOrigin origin, int64_t sourceId, TouchAction action, glm::vec2 positionPx) {
  Event e;
  e.kind = Event::Kind::Touch;
  e.origin = origin;
  e.source = sourceId;
  e.touchAction = action;
  e.position = positionPx;
  pending_.push_back(e);
}

void Input::PushGamepadAdded(int32_t deviceId, std::string_view name) {
  Event e;
  e.kind = Event::Kind::GamepadAdded;
  e.device = deviceId;
  const size_t length = std::min(name.size(), e.name.size() - 1);
  std::memcpy(e.name.data(), name.data(), length);
  pending_.push_back(e);
}

void Input::PushGamepadRemoved(int32_t deviceId) {
  Event e;
  e.kind = Event::Kind::GamepadRemoved;
  e.device = deviceId;
  pending_.push_back(e);
}

void Input::PushGamepadButton(int32_t deviceId, int button, bool down) {
  Event e;
  e.kind = Event::Kind::GamepadButton;
  e.device = deviceId;
  e.code = static_cast<int16_t>(std::clamp(button, -1, 255));
  e.down = down;
  pending_.push_back(e);
}

// ----- the frame -----

void Input::Poll(double timeSec) {
  BeginFrame();
  if (script_) {
    // The script runs before the queues are swapped, so what it pushes is applied in this same
    // poll. Its frames count from 1.
    script_->Feed(*this, ++scriptFrame_, timeSec - scriptStartSec_);
    if (script_->finished()) script_.reset();
  }
  // Events pushed while this batch is applied (by a notice's listener, or touches kept
  // for the next frame) land in the other queue and wait for the next poll.
  std::swap(pending_, applying_);
  deferredSources_.clear();
  for (const Event& e : applying_) Apply(e);
  applying_.clear();
  UpdateActionAssets();
  lastPollSec_ = timeSec;
}

void Input::BeginFrame() {
  text_.clear();
  textEdits_.clear();
  // Down and up bits last one poll; only the held bit carries over.
  for (uint8_t& k : keys_) k &= kHeld;
  for (uint8_t& b : mouseButtons_) b &= kHeld;
  int kept = 0;
  for (int i = 0; i < touchCount_; ++i) {
    // An ended touch has been visible for one frame and is dropped here. The rest close up in
    // place, and touchSources_ must move with touches_ because both use the same index.
    if (touches_[i].phase == TouchPhase::Ended) continue;
    touches_[kept] = touches_[i];
    touchSources_[kept] = touchSources_[i];
    touches_[kept].phase = TouchPhase::Stationary;
    touches_[kept].deltaPosition = {0.0f, 0.0f};
    ++kept;
  }
  touchCount_ = kept;
}

void Input::Apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Key:
      ApplyKey(static_cast<KeyCode>(e.code), e.down);
      break;
    case Event::Kind::MouseMove:
      mousePosition_ = e.position;
      if (mouseButtons_[0] & kHeld) {
        Event touch;
        touch.kind = Event::Kind::Touch;
        touch.origin = TouchOrigin::Mouse;
        touch.touchAction = TouchAction::Move;
        touch.position = e.position;
        ApplyTouch(touch);
      }
      break;
    case Event::Kind::MouseButton: {
      if (e.code < 0 || e.code >= kMouseButtonCount) break;
      uint8_t& flags = mouseButtons_[e.code];
      // A repeated press or release makes no second edge. A press and release in one batch leave
      // the down and up bits set with held clear, so a quick click is still seen.
      if (e.down == ((flags & kHeld) != 0)) break;
      flags = e.down ? static_cast<uint8_t>(flags | kHeld | kDown) : static_cast<uint8_t>((flags & ~kHeld) | kUp);
      if (e.code == 0) {
        Event touch;
        touch.kind = Event::Kind::Touch;
        touch.origin = TouchOrigin::Mouse;
        touch.touchAction = e.down ? TouchAction::Down : TouchAction::Up;
        touch.position = mousePosition_;
        ApplyTouch(touch);
      }
      break;
    }
    case Event::Kind::Touch:
      ApplyTouch(e);
      break;
    case Event::Kind::GamepadAdded: {
      const std::string_view name(e.name.data());
      if (FindGamepad(e.device) >= 0) break;  // SDL reports pads opened earlier once more
      // The lowest free slot is taken, so numbers are reused: when joystick 1 leaves and 2 stays,
      // the next pad becomes 1.
      const auto free = std::find_if(gamepads_.begin(), gamepads_.end(), [](const Gamepad& g) { return !g.connected; });
      if (free == gamepads_.end()) {
        LogWarning("INPUT: " + std::to_string(kMaxJoysticks) + " gamepads are connected already; '" + std::string(name) +
                   "' is not used");
        break;
      }
      free->connected = true;
      free->device = e.device;
      free->held.fill(false);
      free->name.assign(name);
      const int joystick = static_cast<int>(free - gamepads_.begin()) + 1;
      LogInfo("INPUT: gamepad " + std::to_string(joystick) + " connected: " + free->name);
      deviceChanged_.Invoke(DeviceChange{DeviceChange::Kind::GamepadAdded, joystick, free->name});
      break;
    }
    case Event::Kind::GamepadRemoved:
      if (const int slot = FindGamepad(e.device); slot >= 0) ApplyGamepadRemoved(slot);
      break;
    case Event::Kind::GamepadButton:
      if (const int slot = FindGamepad(e.device); slot >= 0 && e.code >= 0 && e.code < kJoystickButtonCount)
        ApplyGamepadButton(slot, e.code, e.down);
      break;
    case Event::Kind::Text:
      text_.append(e.name.data());
      break;
    case Event::Kind::TextEdit:
      textEdits_.push_back(static_cast<TextEdit>(e.code));
      break;
  }
}

void Input::ApplyKey(KeyCode key, bool down) {
  const int code = static_cast<int>(key);
  if (code <= 0 || code >= kKeyCodeCount) return;
  uint8_t& flags = keys_[code];
  if (down == ((flags & kHeld) != 0)) return;
  flags = down ? static_cast<uint8_t>(flags | kHeld | kDown) : static_cast<uint8_t>((flags & ~kHeld) | kUp);
}

void Input::ApplyGamepadButton(int slot, int button, bool down) {
  Gamepad& pad = gamepads_[slot];
  // Repeats must stop here, or one pad would be counted twice in anyJoystickHeld_.
  if (pad.held[button] == down) return;
  pad.held[button] = down;
  ApplyKey(JoystickButtonKey(slot + 1, button), down);
  // The any-joystick code is held while at least one gamepad holds the button.
  uint8_t& holders = anyJoystickHeld_[button];
  // With two pads holding the button the count goes 1, 2; the first release leaves 1 and the
  // shared code stays held, and the second brings 0 and releases it.
  if (down && holders++ == 0) ApplyKey(JoystickButtonKey(0, button), true);
  if (!down && --holders == 0) ApplyKey(JoystickButtonKey(0, button), false);
}

void Input::ApplyGamepadRemoved(int slot) {
  Gamepad& pad = gamepads_[slot];
  // Buttons still held are released first, so their keys get an up edge and the shared counts
  // drop; otherwise they would stay held with no pad to release them.
  for (int b = 0; b < kJoystickButtonCount; ++b)
    if (pad.held[b]) ApplyGamepadButton(slot, b, false);
  pad.connected = false;
  LogInfo("INPUT: gamepad " + std::to_string(slot + 1) + " removed: " + pad.name);
  deviceChanged_.Invoke(DeviceChange{DeviceChange::Kind::GamepadRemoved, slot + 1, pad.name});
}

// ----- touches -----

int Input::FindTouch(TouchSource source) const {
  for (int i = 0; i < touchCount_; ++i)
    if (touchSources_[i] == source) return i;
  return -1;
}

int Input::LowestFreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = false;
    // Ended touches still occupy their ids until the next poll. With 0 and 2 in use the result is
    // 1.
    for (int i = 0; i < touchCount_ && !used; ++i) used = touches_[i].fingerId == id;
    if (!used) return id;
  }
}

void Input::ApplyTouch(const Event& e) {
  const TouchSource source{e.origin, e.source};
  const auto defer = [&] {
    pending_.push_back(e);
    if (std::find(deferredSources_.begin(), deferredSources_.end(), source) == deferredSources_.end())
      deferredSources_.push_back(source);
  };
  // Once one event of a source waits for the next frame, its later ones wait behind it.
  if (std::find(deferredSources_.begin(), deferredSources_.end(), source) != deferredSources_.end()) return defer();

  // Each press and each release must be visible for one poll. For Down, Up, Down in one batch, the
  // first poll shows Began and keeps back the other two, the second shows Ended and keeps back the
  // last Down, and the third shows Began again.
  const int index = FindTouch(source);
  switch (e.touchAction) {
    case TouchAction::Down:
      if (index >= 0) {
        if (touches_[index].phase == TouchPhase::Ended) return defer();  // the same finger again, next frame
        break;  // a repeated down changes nothing
      }
      // A finger refused here has no entry, so its later moves and its up are ignored as well.
      if (touchCount_ == kMaxTouches) {
        LogWarning("INPUT: " + std::to_string(kMaxTouches) + " touches are down already; one more is ignored");
        break;
      }
      touches_[touchCount_] = Touch{LowestFreeFingerId(), TouchPhase::Began, e.position, {0.0f, 0.0f}};
      touchSources_[touchCount_] = source;
      ++touchCount_;
      break;
    case TouchAction::Move: {
      if (index < 0) break;
      Touch& t = touches_[index];
      if (t.phase == TouchPhase::Ended) break;
      if (e.position == t.position) break;
      // Moves in one frame add up: from 10 to 13 to 17 gives a delta of 7.
      t.deltaPosition += e.position - t.position;
      t.position = e.position;
      // A touch that begins and moves in one frame stays Began, so the press is not lost.
      if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
      break;
    }
    case TouchAction::Up: {
      if (index < 0) break;
      Touch& t = touches_[index];
      if (t.phase == TouchPhase::Ended) break;
      if (t.phase == TouchPhase::Began) return defer();
      t.deltaPosition += e.position - t.position;
      t.position = e.position;
      t.phase = TouchPhase::Ended;
      break;
    }
  }
}

// ----- action assets -----

void Input::AddActionAsset(InputActionAsset* asset) { actionAssets_.push_back(asset); }

void Input::RemoveActionAsset(InputActionAsset* asset) {
  const auto it = std::find(actionAssets_.begin(), actionAssets_.end(), asset);
  if (it == actionAssets_.end()) return;
  if (updatingAssets_)
    *it = nullptr;  // the update loop is walking the list
  else
    actionAssets_.erase(it);
}

void Input::UpdateActionAssets() {
  updatingAssets_ = true;
  // Assets made by a callback join in the next frame.
  const size_t count = actionAssets_.size();
  // Walked by index, since a callback may add an asset and move the list's storage; null marks one
  // removed during this loop.
  for (size_t i = 0; i < count; ++i)
    if (InputActionAsset* asset = actionAssets_[i]) asset->Update(*this);
  updatingAssets_ = false;
  std::erase(actionAssets_, nullptr);
}

// ----- input script -----

bool Input::LoadScript(const std::filesystem::path& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    LogError("INPUT: cannot read input script '" + path.string() + "'");
    return false;
  }
  return LoadScriptText(*text, path.string());
}

bool Input::LoadScriptText(std::string_view text, std::string_view sourceName) {
  std::unique_ptr<InputScript> script = InputScript::Parse(text, sourceName);
  // The running script is replaced only on success; a text that fails to parse leaves playback as
  // it was.
  if (!script) return false;
  LogInfo("INPUT: playing input script '" + std::string(sourceName) + "' (" + std::to_string(script->entryCount()) +
          " entries)");
  script_ = std::move(script);
  scriptFrame_ = 0;
  // Script time starts at the last poll: for a script loaded after a poll at 5.00 s, the next poll
  // at 5.02 s feeds frame 1 at 0.02 s.
  scriptStartSec_ = lastPollSec_;
  return true;
}

bool Input::IsScriptRunning() const { return script_ != nullptr; }

}  // namespace engine
