// The one way a screen starts a run. Every path closes the full panels above the
// main menu first, so the back stack stays whole and no menu is left live over
// the run, and a request while a run is live is refused.
#pragma once
#include <functional>

#include "game/player/PlayerTypes.h"

namespace game::ScreenFlow {

// Hides every full panel on the back stack above the main menu, the top first (each
// hide brings the one below back, as a player's close would). Without the main menu
// on the stack every full panel is hidden.
void CloseFullPanelsAboveMain();

// A run can start from a screen: the game waits before a run or shows a run's end.
bool CanStartRun();

// Closes the full panels above the main menu, then starts a run on the current map.
// At a run's end the game goes back to the pre-run state first. Refused, with a log
// line, while a run is live.
void StartRun();

// Switches the track to `mapType` (loading what it needs), then, once it is ready:
// rebuilds the track, runs `beforeStart` (the caller hides its own panels there),
// starts the run as StartRun does and plays the map's music. A second request
// while the first is loading finds the run live and is refused.
void ChangeMapAndPlay(MapType mapType, std::function<void()> beforeStart = {});

// Another run at once on the current map from a run's end (play again): hides every
// full panel, the results included, then restarts. Refused, with a log line, while a
// run is live.
void RestartRun();

// The music of a map: Normal "BGM", Sewer "BGM_Sewer", Roof "BGM_Roof".
void PlayMapBgm(MapType mapType);

}  // namespace game::ScreenFlow
