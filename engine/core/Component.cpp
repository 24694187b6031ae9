#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() {
  if (state_.node && state_.node->scene()) state_.node->scene()->engine().Unregister(this);
}

Transform& Component::transform() const { return state_.node->transform(); }

Engine& Component::engine() const { return state_.node->scene()->engine(); }

const Time& Component::time() const { return engine().time(); }

bool Component::isActiveAndEnabled() const {
  return state_.enabled && !IsDestroyed() && state_.node && state_.node->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (state_.enabled == enabled) return;
  state_.enabled = enabled;
  if (!state_.node) return;  // not on a node yet (a loader setting its fields): the flag is all there is
  Node& n = *state_.node;
  if (enabled) {
    if (!n.activeInHierarchy() || IsDestroyed() || !state_.created || state_.enabledCalled) return;
    state_.enabledCalled = true;
    Engine::CallHook(*this, &Component::OnEnabled, "OnEnabled");
    n.scene()->engine().QueueStart(this);
  } else if (state_.enabledCalled) {
    state_.enabledCalled = false;
    Engine::CallHook(*this, &Component::OnDisabled, "OnDisabled");
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  auto frame = routine.Release();
  Scheduler& scheduler = state_.node->scene()->engine().scheduler();
  if (!state_.node->activeInHierarchy() || IsDestroyed() || scheduler.shuttingDown()) {
    // A routine of an inactive object would never be resumed; it never starts.
    frame.destroy();
    return 0;
  }
  frame.promise().owner = this;
  state_.routines.push_back(0);
  const size_t slot = state_.routines.size() - 1;
  const RoutineId id = scheduler.StartRoutine(*this, frame, &frame.promise().id);
  if (slot < state_.routines.size()) state_.routines[slot] = id;
  return id;
}

void Component::StopRoutine(RoutineId id) {
  if (!id || !state_.node) return;
  std::erase(state_.routines, id);
  state_.node->scene()->engine().scheduler().StopRoutine(id);
}

void Component::StopAllRoutines() {
  if (state_.routines.empty()) return;
  std::vector<RoutineId> ids;
  ids.swap(state_.routines);
  Scheduler& scheduler = state_.node->scene()->engine().scheduler();
  for (RoutineId id : ids)
    if (id) scheduler.StopRoutine(id);
}

std::string_view Component::TypeName() const {
  // Only log lines ask for this, so a lock and a map lookup cost nothing that matters.
  // Map nodes never move, so a view of a kept name stays valid.
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::string> names;
  const std::type_index type(typeid(*this));
  const std::lock_guard lock(mutex);
  auto it = names.find(type);
  if (it == names.end()) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    it = names.emplace(type, status == 0 && demangled ? demangled.get() : type.name()).first;
  }
  return it->second;
}

}  // namespace engine
