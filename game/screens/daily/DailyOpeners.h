// What opens the daily dialogs by itself when the main menu first shows after the
// game starts: the sign-in calendar at the first start of a day while a day can be
// claimed, and the gold earned during an absence.
#pragma once
#include "game/player/DateTime.h"

namespace game {

// The gold an absence of `away` earns: nothing below the tuning's minimum hours, then
// the hourly gold for each whole hour, counting at most the maximum hours.
int OfflineRewardGold(TimeSpan away);

// Shows the sign-in and the offline reward as the record loaded at start-up asks; a
// new player, or a record that never saved its time, gets neither.
void ShowDailyOpeners();

}  // namespace game
