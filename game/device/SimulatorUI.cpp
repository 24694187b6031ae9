#include "game/device/SimulatorUI.h"

#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

using engine::KeyCode;

// One place on the stack. Components are also known by id, so one that is destroyed
// reads as gone at once, before its memory is freed at the end of the frame.
struct StackEntry {
  ISimulatorInputHandler* handler = nullptr;  // nullptr once the handler's memory is freed
  engine::ObjectId object;
  bool isObject = false;
};

struct HandlerStack {
  std::vector<StackEntry> entries;  // newest first
  // The copies walked by the offers under way, one per nesting level (a handler may
  // issue another command); a deque, so a deeper level never moves the ones above it.
  std::deque<std::vector<StackEntry>> offers;
  size_t offerDepth = 0;
};

HandlerStack& Stack() {
  static HandlerStack stack;
  return stack;
}

bool Alive(const StackEntry& e) { return e.handler && (!e.isObject || engine::ResolveObject(e.object)); }

void Prune() { std::erase_if(Stack().entries, [](const StackEntry& e) { return !Alive(e); }); }

void SendToNewest(void (ISimulatorInputHandler::*command)()) {
  Prune();
  HandlerStack& stack = Stack();
  if (stack.entries.empty()) return;
  (stack.entries.front().handler->*command)();
}

void OfferDownTheStack(bool (ISimulatorInputHandler::*command)()) {
  Prune();
  HandlerStack& stack = Stack();
  if (stack.entries.empty()) return;
  if (stack.offers.size() <= stack.offerDepth) stack.offers.emplace_back();
  std::vector<StackEntry>& offer = stack.offers[stack.offerDepth++];
  offer.assign(stack.entries.begin(), stack.entries.end());
  struct Leave {
    ~Leave() { --Stack().offerDepth; }
  } leave;
  for (const StackEntry& e : offer)
    if (Alive(e) && (e.handler->*command)()) break;
}

// Real time since start-up: the engine's wall clock from its first reading here, which
// the first hub takes when it is made (the boot scene's, as the game starts).
int64_t RealtimeSinceStartupMs() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) return 0;
  static std::optional<int64_t> startMs;
  const int64_t now = engine->clock().NowMs();
  if (!startMs) startMs = now;
  return now - *startMs;
}

// The keys polled per command: keyboard keys, joystick button N of any joystick, of joystick 1.
// The keyboard's A steers left (WASD), so Submit is Enter on a keyboard; B still cancels, and so
// does Backspace.
constexpr std::array<KeyCode, 3> kSubmitKeys{KeyCode::Return, KeyCode::JoystickButton0, KeyCode::Joystick1Button0};
constexpr std::array<KeyCode, 4> kCancelKeys{KeyCode::B, KeyCode::Backspace, KeyCode::JoystickButton1,
                                             KeyCode::Joystick1Button1};
constexpr std::array<KeyCode, 3> kLastKeys{KeyCode::X, KeyCode::JoystickButton2, KeyCode::Joystick1Button2};
constexpr std::array<KeyCode, 3> kNextKeys{KeyCode::Y, KeyCode::JoystickButton3, KeyCode::Joystick1Button3};
constexpr std::array<KeyCode, 3> kStartKeys{KeyCode::Escape, KeyCode::JoystickButton10, KeyCode::Joystick1Button10};
constexpr std::array<KeyCode, 3> kPowerKeys{KeyCode::Space, KeyCode::JoystickButton12, KeyCode::Joystick1Button12};

template <size_t N>
bool AnyDown(const engine::Input& input, const std::array<KeyCode, N>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return input.GetKeyDown(k); });
}
template <size_t N>
bool AnyUp(const engine::Input& input, const std::array<KeyCode, N>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return input.GetKeyUp(k); });
}

void LogDeviceChange(const engine::DeviceChange& change) {
  engine::LogInfo(change.kind == engine::DeviceChange::Kind::GamepadAdded ? "手柄已连接" : "手柄已断开");
}

}  // namespace

ISimulatorInputHandler::~ISimulatorInputHandler() {
  HandlerStack& stack = Stack();
  std::erase_if(stack.entries, [this](const StackEntry& e) { return e.handler == this; });
  for (size_t level = 0; level < stack.offerDepth; ++level)
    for (StackEntry& e : stack.offers[level])
      if (e.handler == this) e.handler = nullptr;
}

void SimulatorUI::AddInputHandler(ISimulatorInputHandler* inputHandler) {
  if (!inputHandler) return;
  Prune();
  auto& entries = Stack().entries;
  if (std::any_of(entries.begin(), entries.end(), [&](const StackEntry& e) { return e.handler == inputHandler; }))
    return;
  StackEntry entry{inputHandler, {}, false};
  // Once per activation: lets a destroyed component leave the stack before it is freed.
  if (auto* object = dynamic_cast<engine::Object*>(inputHandler)) {
    if (object->IsDestroyed()) return;
    entry.object = object->id();
    entry.isObject = true;
  }
  entries.insert(entries.begin(), entry);
}

void SimulatorUI::RemoveInputHandler(ISimulatorInputHandler* inputHandler) {
  std::erase_if(Stack().entries, [&](const StackEntry& e) { return e.handler == inputHandler; });
}

std::vector<ISimulatorInputHandler*> SimulatorUI::lstInputHandler() {
  Prune();
  std::vector<ISimulatorInputHandler*> out;
  for (const StackEntry& e : Stack().entries) out.push_back(e.handler);
  return out;
}

void SimulatorUI::OnUpClick() { SendToNewest(&ISimulatorInputHandler::OnUpClick); }
void SimulatorUI::OnDownClick() { SendToNewest(&ISimulatorInputHandler::OnDownClick); }
void SimulatorUI::OnLeftClick() { SendToNewest(&ISimulatorInputHandler::OnLeftClick); }
void SimulatorUI::OnRightClick() { SendToNewest(&ISimulatorInputHandler::OnRightClick); }
void SimulatorUI::OnLastClick() { SendToNewest(&ISimulatorInputHandler::OnLastClick); }
void SimulatorUI::OnNextClick() { SendToNewest(&ISimulatorInputHandler::OnNextClick); }
void SimulatorUI::OnCancelClick() { OfferDownTheStack(&ISimulatorInputHandler::OnCancelClick); }
void SimulatorUI::OnSubmitClick() { OfferDownTheStack(&ISimulatorInputHandler::OnSubmitClick); }
void SimulatorUI::OnStartClick() { OfferDownTheStack(&ISimulatorInputHandler::OnButtonStartClick); }
void SimulatorUI::OnPowerClick() { OfferDownTheStack(&ISimulatorInputHandler::OnButtonPowerClick); }

void SimulatorUI::OnMoveLeft(const engine::InputActionContext& context) {
  if (context.phase == engine::InputActionPhase::Started) OnLeftClick();
}
void SimulatorUI::OnMoveRight(const engine::InputActionContext& context) {
  if (context.phase == engine::InputActionPhase::Started) OnRightClick();
}
void SimulatorUI::OnMoveUp(const engine::InputActionContext& context) {
  if (context.phase == engine::InputActionPhase::Started) OnUpClick();
}
void SimulatorUI::OnMoveDown(const engine::InputActionContext& context) {
  if (context.phase == engine::InputActionPhase::Started) OnDownClick();
}

void SimulatorUI::OnCreated() {
  instance = engine::Handle<SimulatorUI>(this);
  RealtimeSinceStartupMs();
  const engine::InputSystem* inputSystem = engine().Get<engine::InputSystem>();
  engine::Input* input = inputSystem ? &inputSystem->input() : nullptr;
  if (!input) {
    engine::LogWarning("SimulatorUI: no input service; only the on-screen buttons work");
  } else {
    deviceInput_ = input;
    deviceListener_ = input->AddDeviceChangeListener(LogDeviceChange);
    try {
      _myInputActions = std::make_unique<GameInputActions>(*input);
      _myInputActions->Player().AddCallbacks(this);
      _myInputActions->Enable();
    } catch (const std::exception& error) {
      engine::LogError(std::string("SimulatorUI: no direction commands from the action map: ") + error.what());
      _myInputActions.reset();
    }
  }
  if (onlyInput) return;
  WireButton(btnUp, &SimulatorUI::OnUpClick);
  WireButton(btnDown, &SimulatorUI::OnDownClick);
  WireButton(btnLeft, &SimulatorUI::OnLeftClick);
  WireButton(btnRight, &SimulatorUI::OnRightClick);
  WireButton(btnA, &SimulatorUI::OnSubmitClick);
  WireButton(btnB, &SimulatorUI::OnCancelClick);
  WireButton(btnX, &SimulatorUI::OnLastClick);
  WireButton(btnY, &SimulatorUI::OnNextClick);
}

void SimulatorUI::WireButton(const engine::Handle<engine::Button>& button, void (SimulatorUI::*command)()) {
  if (engine::Button* b = button.get()) b->onClick.Add([this, command] { (this->*command)(); }, this);
}

void SimulatorUI::Update() {
  const engine::Input* input = deviceInput_;
  if (!input) return;
  // Each test on its own, so several commands can fire in one frame, in this order.
  if (AnyDown(*input, kSubmitKeys)) OnSubmitClick();
  if (AnyDown(*input, kCancelKeys)) OnCancelClick();
  if (AnyDown(*input, kLastKeys)) OnLastClick();
  if (AnyDown(*input, kNextKeys)) OnNextClick();
  if (AnyDown(*input, kStartKeys)) OnStartClick();
  if (AnyDown(*input, kPowerKeys)) _powerDownTime = RealtimeSinceStartupMs();
  if (AnyUp(*input, kPowerKeys) && RealtimeSinceStartupMs() < _powerDownTime + kPowerHoldLimitMs) OnPowerClick();
}

void SimulatorUI::OnDestroyed() {
  _myInputActions.reset();
  // The listener goes with its hub, so hubs made later do not stack up copies of it.
  const engine::InputSystem* inputSystem = engine().Get<engine::InputSystem>();
  if (deviceListener_ != 0 && inputSystem && &inputSystem->input() == deviceInput_)
    deviceInput_->RemoveDeviceChangeListener(deviceListener_);
  deviceListener_ = 0;
  deviceInput_ = nullptr;
}

}  // namespace game
