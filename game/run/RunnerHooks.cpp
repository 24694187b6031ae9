/*
 * Holds the runner's link to the track and the HUD as one pointer that is never null: it points at
 * the installed hooks or at a do-nothing default.
 */
#include "game/run/RunnerHooks.h"

namespace game {

namespace {
RunnerHooks nullHooks;
RunnerHooks* current = &nullHooks;
}  // namespace

RunnerHooks& RunnerHooks::Current() { return *current; }

// The hooks are not owned: whoever installs them must keep them alive until another Set replaces
// them.
RunnerHooks* RunnerHooks::Set(RunnerHooks* hooks) {
  RunnerHooks* previous = current;
  current = hooks ? hooks : &nullHooks;
  // The default is reported as nullptr, so passing the result back to Set restores the earlier
  // state in either case.
  return previous == &nullHooks ? nullptr : previous;
}

}  // namespace game
