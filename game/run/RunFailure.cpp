/*
 * Reports a run that cannot go on, first to the log and then to the player.
 */
#include "game/run/RunFailure.h"

#include "game/run/RunHooks.h"

namespace game {

// The log line comes first, so the reason is recorded even when the null hooks show no dialog.
void ShowRunFailure(const std::string& what) {
  engine::LogError("RUN: " + what);
  RunHooks::Current().ShowError(what);
}

}  // namespace game
