// The daily play rule of the maps with a play limit (Sewer and Roof): one free play a
// day, then plays bought with keys at a price that doubles each time, up to 1024.
// Every screen that starts or repeats a run on such a map pays through here, and the
// record is saved before the run starts.
#pragma once
#include "game/player/PlayerTypes.h"

namespace game::ChallengePlay {

// Sewer and Roof have the daily limit; Normal is played freely.
bool HasPlayLimit(MapType mapType);
// Takes the day's free play of the map when one is left and saves: true. False, with
// nothing changed, when none is left.
bool TakeFreePlay(MapType mapType);
// Pays the map's key price and doubles it, then saves: true. When the keys do not
// cover the price the economy shows its hint and nothing is charged: false.
bool TakeKeyPlay(MapType mapType);

}  // namespace game::ChallengePlay
