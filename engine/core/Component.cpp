/*
 * Implements enabling, routine ownership and teardown for components. The shared bookkeeping is in
 * state_: enabledCalled pairs OnEnabled with OnDisabled, and routines lists the ids this component
 * can stop. Routines run on the scheduler of the node's scene, so starting one needs an attached
 * node.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() {
  // A component that was not attached, or whose node is in no scene, has no engine to leave.
  if (state_.node && state_.node->scene()) state_.node->scene()->engine().Unregister(this);
}

Transform& Component::transform() const { return state_.node->transform(); }

bool Component::isActiveAndEnabled() const {
  return state_.enabled && !IsDestroyed() && state_.node && state_.node->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (state_.enabled == enabled) return;
  state_.enabled = enabled;
  if (!state_.node) return;  // not attached yet (a template being read): the flag is all there is
  Node& n = *state_.node;
  if (enabled) {
    // With an inactive node, or before OnCreated, only the flag changes and OnEnabled is left for
    // activation.
    if (!n.activeInHierarchy() || IsDestroyed() || !state_.created || state_.enabledCalled) return;
    // Set before the hook, so a SetEnabled(false) made inside OnEnabled still gets its OnDisabled.
    state_.enabledCalled = true;
    Engine::CallHook(*this, &Component::OnEnabled, "OnEnabled");
    n.scene()->engine().QueueStart(this);
  } else if (state_.enabledCalled) {
    // Cleared before the hook, so nested calls cannot run OnDisabled twice for one OnEnabled.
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
  // Holds a place before the routine runs, as it goes on up to its first wait inside the call
  // below. If it calls StopAllRoutines meanwhile, the list is emptied and the check on slot keeps
  // the write in bounds.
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
  // Emptied before anything is stopped, so the walk below does not depend on a list that may
  // change.
  ids.swap(state_.routines);
  Scheduler& scheduler = state_.node->scene()->engine().scheduler();
  // A 0 is the placeholder of a routine still in its first run, whose id is not stored yet.
  for (RoutineId id : ids)
    if (id) scheduler.StopRoutine(id);
}

std::string_view Component::TypeName() const {
  // Only log lines ask for this; the demangled name is kept per type.
  thread_local std::string name;
  int status = 0;
  // The demangler returns memory from malloc, so it has to be released with free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                                   std::free);
  name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
  return name;
}

}  // namespace engine
