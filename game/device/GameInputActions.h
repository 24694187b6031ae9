// The game's input-action map "GameInputActions" (content/input/actions.json): the
// map "Player" with its four button actions MoveLeft, MoveRight, MoveUp and MoveDown,
// and the five control schemes. Owns the loaded asset and the callback interfaces
// registered through Player().AddCallbacks. One per input hub.
#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputActions.h"

namespace engine {
class Input;
}

namespace game {

class GameInputActions {
 public:
  // Receives the four actions' started, performed and canceled notices.
  class IPlayerActions {
   public:
    virtual ~IPlayerActions() = default;
    virtual void OnMoveLeft(const engine::InputActionContext& context) = 0;
    virtual void OnMoveRight(const engine::InputActionContext& context) = 0;
    virtual void OnMoveUp(const engine::InputActionContext& context) = 0;
    virtual void OnMoveDown(const engine::InputActionContext& context) = 0;
  };

  // A light view of the map "Player"; copies refer to the same map.
  class PlayerActions {
   public:
    explicit PlayerActions(GameInputActions& wrapper) : wrapper_(&wrapper) {}

    engine::InputAction& MoveLeft() const { return *wrapper_->moveLeft_; }
    engine::InputAction& MoveRight() const { return *wrapper_->moveRight_; }
    engine::InputAction& MoveUp() const { return *wrapper_->moveUp_; }
    engine::InputAction& MoveDown() const { return *wrapper_->moveDown_; }
    engine::InputActionMap& Get() const { return *wrapper_->player_; }
    operator engine::InputActionMap&() const { return Get(); }  // NOLINT: the view stands for its map
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().enabled(); }

    // Registers the instance's four methods for every notice of the matching action;
    // nullptr or an instance already registered is ignored.
    void AddCallbacks(IPlayerActions* instance) const;
    // Unregisters the instance when it was registered.
    void RemoveCallbacks(IPlayerActions* instance) const;
    // Unregisters every registered instance, then adds `instance`.
    void SetCallbacks(IPlayerActions* instance) const;

   private:
    GameInputActions* wrapper_;
  };

  // Loads the map from `file` and attaches it to `input`. Throws std::runtime_error
  // naming what is missing when the file does not load or lacks the map "Player" or
  // one of its four actions.
  explicit GameInputActions(engine::Input& input, const std::filesystem::path& file = DefaultFile());
  ~GameInputActions();
  GameInputActions(const GameInputActions&) = delete;
  GameInputActions& operator=(const GameInputActions&) = delete;

  // content/input/actions.json under the content root.
  static std::filesystem::path DefaultFile();

  // Drops every callback and the asset; the instance is empty afterwards.
  void Dispose();

  engine::InputActionAsset& asset() const { return *asset_; }
  const std::vector<engine::InputBinding>& bindings() const { return asset_->bindings(); }
  const std::vector<engine::InputControlScheme>& controlSchemes() const { return asset_->controlSchemes(); }
  // Which bindings are in force: those matching the mask, of the listed devices.
  const std::optional<engine::InputBinding>& bindingMask() const { return asset_->bindingMask(); }
  void SetBindingMask(std::optional<engine::InputBinding> mask) { asset_->SetBindingMask(std::move(mask)); }
  const std::optional<std::vector<std::string>>& devices() const { return asset_->devices(); }
  void SetDevices(std::optional<std::vector<std::string>> devices) { asset_->SetDevices(std::move(devices)); }
  // The first binding matching `mask`: its index among its action's bindings, and the action.
  int FindBinding(const engine::InputBinding& mask, engine::InputAction*& action) const {
    return asset_->FindBinding(mask, action);
  }
  // Whether the action belongs to this asset.
  bool Contains(const engine::InputAction* action) const;
  void Enable() { asset_->Enable(); }
  void Disable() { asset_->Disable(); }
  // The action "Map/Action" or of that name or id; nullptr when there is none, or
  // std::runtime_error with `throwIfNotFound`.
  engine::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

  PlayerActions Player() { return PlayerActions(*this); }

  // The control scheme of that name; its index is looked up once. Throws
  // std::runtime_error when the asset has no such scheme.
  const engine::InputControlScheme& KeyboardMouseScheme() { return Scheme("Keyboard&Mouse", keyboardMouseSchemeIndex_); }
  const engine::InputControlScheme& GamepadScheme() { return Scheme("Gamepad", gamepadSchemeIndex_); }
  const engine::InputControlScheme& TouchScheme() { return Scheme("Touch", touchSchemeIndex_); }
  const engine::InputControlScheme& JoystickScheme() { return Scheme("Joystick", joystickSchemeIndex_); }
  const engine::InputControlScheme& XRScheme() { return Scheme("XR", xrSchemeIndex_); }

 private:
  // One registered callback interface and its listener ids: 4 actions x 3 notices.
  struct Registered {
    IPlayerActions* instance = nullptr;
    std::array<engine::SignalId, 12> listeners{};
  };

  const engine::InputControlScheme& Scheme(std::string_view name, int& cachedIndex);
  void AddCallbacks(IPlayerActions* instance);
  void RemoveCallbacks(IPlayerActions* instance);
  void SetCallbacks(IPlayerActions* instance);
  void Unlisten(const Registered& registered);

  std::unique_ptr<engine::InputActionAsset> asset_;
  engine::InputActionMap* player_ = nullptr;
  engine::InputAction* moveLeft_ = nullptr;
  engine::InputAction* moveRight_ = nullptr;
  engine::InputAction* moveUp_ = nullptr;
  engine::InputAction* moveDown_ = nullptr;
  std::vector<Registered> callbacks_;
  int keyboardMouseSchemeIndex_ = -1;
  int gamepadSchemeIndex_ = -1;
  int touchSchemeIndex_ = -1;
  int joystickSchemeIndex_ = -1;
  int xrSchemeIndex_ = -1;
};

}  // namespace game
