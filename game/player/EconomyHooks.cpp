/*
 * Forwards the lookup and replacement of the installed hooks to their shared service slot.
 */
#include "game/player/EconomyHooks.h"

#include "game/framework/ServiceSlot.h"

namespace game {

EconomyHooks& EconomyHooks::Current() { return ServiceSlot<EconomyHooks>::Current(); }

EconomyHooks* EconomyHooks::Set(EconomyHooks* hooks) { return ServiceSlot<EconomyHooks>::Set(hooks); }

}  // namespace game
