// The runner's links to the track's map objects and the run HUD (see game/run/RunnerHooks.h).
#pragma once

namespace game {

// Installs the links; called once with the content registration.
void InstallRunnerLinks();

}  // namespace game
