// The run core's hooks into the track streamer and the screens, which sit above it.
// Installed once with the game's content; tests that want the null hooks set their own.
#pragma once

namespace game {

void InstallRunLinks();

}  // namespace game
