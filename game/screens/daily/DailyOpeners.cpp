/*
 * Decides at the main menu which daily dialogs open unasked, from the loaded player record, the
 * last play time and the remote tuning. The two checks are independent, so both dialogs can open
 * in one call, sign-in first. One reading of the clock serves both.
 */
#include "game/screens/daily/DailyOpeners.h"

#include <algorithm>
#include <chrono>

#include "game/config/ConfigTables.h"
#include "game/config/RemoteConfig.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/daily/UIDlgOfflineRewards.h"
#include "game/screens/daily/UIDlgSignIn.h"

namespace game {

int OfflineRewardGold(TimeSpan away) {
  if (!RemoteConfig::offlineRewardsEnabled) return 0;
  // Part hours are dropped. With a minimum of 2, a maximum of 8 and 100 gold an hour, 1 h 59 min
  // earns 0, 3 h 30 min earns 300 and 10 h earns 800.
  const int64_t hours = std::chrono::duration_cast<std::chrono::hours>(away).count();
  if (hours < RemoteConfig::offlineRewardsHoursMin) return 0;
  // The cap is applied in 64 bits before narrowing, so a very long absence can't overflow the hour
  // count.
  return static_cast<int>(std::min<int64_t>(hours, RemoteConfig::offlineRewardsHoursMax)) *
         RemoteConfig::offlineRewardsHourGold;
}

namespace {

bool SignInClaimable(const PlayerData& record) {
  // The shorter of reward table and calendar sets the limit: with 5 rows and 7 days, signInDay 5
  // leaves nothing to claim.
  const int days = std::min(static_cast<int>(TbSignInRewardList::List().size()), UIDlgSignIn::kDays);
  const int d = record.signInDay;
  // Day 0 skips the date check, so a record with no claim yet is always claimable while rewards
  // exist.
  return d < days && (d == 0 || !record.IsSignInCurrentDay());
}

}  // namespace

void ShowDailyOpeners() {
  if (!GameManager::playerData || GameManager::IsNewUse || !UISystem::haveInstance()) return;
  const DateTime last = GameManager::lastPlayTimeAtLoad;
  if (last.IsMinValue()) return;
  UISystem* ui = UISystem::Instance();
  const DateTime now = DateTime::Now();
  // Compares calendar days, not elapsed hours: 23:50 to 00:10 counts as a new day.
  if (last.DayNumber() != now.DayNumber() && SignInClaimable(*GameManager::playerData)) ui->ShowPanel<UIDlgSignIn>();
  // Loaded rather than shown directly, because the dialog's own Show needs the amount.
  if (const int gold = OfflineRewardGold(now - last); gold > 0)
    if (UIDlgOfflineRewards* dialog = ui->LoadUI<UIDlgOfflineRewards>()) dialog->Show(gold);
}

}  // namespace game
