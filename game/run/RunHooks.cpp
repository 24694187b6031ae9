/*
 * Reaches the installed run hooks through ServiceSlot, which holds the state both functions share.
 */
#include "game/run/RunHooks.h"

#include "game/framework/ServiceSlot.h"

namespace game {

RunHooks& RunHooks::Current() { return ServiceSlot<RunHooks>::Current(); }

RunHooks* RunHooks::Set(RunHooks* hooks) { return ServiceSlot<RunHooks>::Set(hooks); }

}  // namespace game
