/*
 * Loads the input-action asset, resolves the map "Player" and its four actions once, and routes
 * their notices to registered callback interfaces. The asset owns the map and the actions, so the
 * pointers kept here are valid only until Dispose. Each registration keeps its listener ids so
 * that exactly those listeners can be taken off again.
 */
#include "game/device/GameInputActions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Paths.h"
#include "engine/input/Input.h"

namespace game {
namespace {

// Turns a missing action into an exception that names it, so the four action pointers are never
// null once construction has succeeded.
engine::InputAction* RequireAction(engine::InputActionMap& map, const char* name) {
  engine::InputAction* action = map.FindAction(name);
  if (!action) throw std::runtime_error("GameInputActions: the map 'Player' has no action '" + std::string(name) + "'");
  return action;
}

}  // namespace

std::filesystem::path GameInputActions::DefaultFile() { return engine::ContentRoot() / "input" / "actions.json"; }

GameInputActions::GameInputActions(engine::Input& input, const std::filesystem::path& file)
    : asset_(engine::InputActionAsset::Load(input, file)) {
  // Each check guards the lookup after it. When one throws, the destructor does not run, but the
  // asset_ member is already constructed and still frees the asset.
  if (!asset_) throw std::runtime_error("GameInputActions: the action map '" + file.string() + "' does not load");
  player_ = asset_->FindActionMap("Player");
  if (!player_) throw std::runtime_error("GameInputActions: '" + file.string() + "' has no map 'Player'");
  moveLeft_ = RequireAction(*player_, "MoveLeft");
  moveRight_ = RequireAction(*player_, "MoveRight");
  moveUp_ = RequireAction(*player_, "MoveUp");
  moveDown_ = RequireAction(*player_, "MoveDown");
}

GameInputActions::~GameInputActions() { Dispose(); }

void GameInputActions::Dispose() {
  // Makes a second call harmless, as when the destructor runs after an explicit Dispose.
  if (!asset_) return;
  // Has to come first: Unlisten goes through the action pointers, which are cleared below and
  // whose actions go away with the asset.
  for (const Registered& r : callbacks_) Unlisten(r);
  callbacks_.clear();
  player_ = nullptr;
  moveLeft_ = moveRight_ = moveUp_ = moveDown_ = nullptr;
  asset_.reset();
}

// Compares addresses, not names, so an equally named action of another asset does not count. Needs
// the asset, so it must not be called after Dispose.
bool GameInputActions::Contains(const engine::InputAction* action) const {
  if (!action) return false;
  for (const auto& map : asset_->actionMaps())
    for (const auto& a : map->actions())
      if (a.get() == action) return true;
  return false;
}

engine::InputAction* GameInputActions::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  engine::InputAction* action = asset_->FindAction(nameOrId);
  if (!action && throwIfNotFound)
    throw std::runtime_error("GameInputActions: no action '" + std::string(nameOrId) + "'");
  return action;
}

const engine::InputControlScheme& GameInputActions::Scheme(std::string_view name, int& cachedIndex) {
  // -1 means not looked up yet. A found index is reused on later calls, while a failed search that
  // gives -1 is repeated next time.
  if (cachedIndex == -1) cachedIndex = asset_->FindControlSchemeIndex(name);
  if (cachedIndex < 0) throw std::runtime_error("GameInputActions: no control scheme '" + std::string(name) + "'");
  return asset_->controlSchemes()[static_cast<size_t>(cachedIndex)];
}

void GameInputActions::AddCallbacks(IPlayerActions* instance) {
  // After Dispose there are no actions to listen to, so a late registration is ignored.
  if (!instance || !asset_) return;
  if (std::any_of(callbacks_.begin(), callbacks_.end(), [&](const Registered& r) { return r.instance == instance; }))
    return;
  using Method = void (IPlayerActions::*)(const engine::InputActionContext&);
  // The order of the actions here must match the array in Unlisten, since listener ids are stored
  // by position alone.
  const std::array<std::pair<engine::InputAction*, Method>, 4> routes{{
      {moveLeft_, &IPlayerActions::OnMoveLeft},
      {moveRight_, &IPlayerActions::OnMoveRight},
      {moveUp_, &IPlayerActions::OnMoveUp},
      {moveDown_, &IPlayerActions::OnMoveDown},
  }};
  Registered registered{instance, {}};
  // Runs over the actions and, within each, over started, performed and canceled: MoveLeft fills
  // slots 0 to 2, and the performed notice of MoveUp lands in slot 2 * 3 + 1 = 7. The listeners
  // capture the bare instance pointer, so an instance must be removed before it is destroyed.
  size_t slot = 0;
  for (const auto& route : routes)
    for (const engine::InputActionPhase phase :
         {engine::InputActionPhase::Started, engine::InputActionPhase::Performed, engine::InputActionPhase::Canceled})
      registered.listeners[slot++] = route.first->AddListener(
          phase, [instance, method = route.second](const engine::InputActionContext& c) { (instance->*method)(c); });
  callbacks_.push_back(registered);
}

void GameInputActions::RemoveCallbacks(IPlayerActions* instance) {
  const auto it =
      std::find_if(callbacks_.begin(), callbacks_.end(), [&](const Registered& r) { return r.instance == instance; });
  if (it == callbacks_.end()) return;
  Unlisten(*it);
  callbacks_.erase(it);
}

void GameInputActions::SetCallbacks(IPlayerActions* instance) {
  // Clears the list before adding, so an instance that was already registered is not rejected as a
  // duplicate. Passing nullptr just removes everyone.
  for (const Registered& r : callbacks_) Unlisten(r);
  callbacks_.clear();
  AddCallbacks(instance);
}

void GameInputActions::Unlisten(const Registered& registered) {
  // Same order as the routes in AddCallbacks; a different one would hand an action the ids of
  // another action's listeners.
  const std::array<engine::InputAction*, 4> actions{moveLeft_, moveRight_, moveUp_, moveDown_};
  size_t slot = 0;
  for (engine::InputAction* action : actions)
    for (int phase = 0; phase < 3; ++phase) action->RemoveListener(registered.listeners[slot++]);
}

void GameInputActions::PlayerActions::AddCallbacks(IPlayerActions* instance) const { wrapper_->AddCallbacks(instance); }
void GameInputActions::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
  wrapper_->RemoveCallbacks(instance);
}
void GameInputActions::PlayerActions::SetCallbacks(IPlayerActions* instance) const { wrapper_->SetCallbacks(instance); }

}  // namespace game
