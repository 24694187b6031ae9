/*
 * Repairs the player record and answers questions about it: the score multiplier, the daily reset,
 * sign-in, the competition week, achievements and missions. SafeChecked fills gaps and clamps
 * ranges, while CheckSelectedSkins separately makes the selected skin and board fit what is owned
 * and what the tables list. Both report whether they changed the record. The daily reset and the
 * mission check share ResetDailyMission, which replaces the whole mission map.
 */
#include "game/player/PlayerData.h"

#include <algorithm>
#include <climits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/ConfigTables.h"
#include "game/player/GameManager.h"

namespace game {
namespace {

constexpr int kCharacterSkillAddScoreMultiply = 5;
constexpr int kBoardSkillScoreMutiply = 5;

bool Owns(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Clamps a loaded value into [low, high], logging a change.
bool ClampField(const char* name, int& value, int low, int high) {
  if (value >= low && value <= high) return false;
  const int fixed = value < low ? low : high;
  engine::LogWarning(engine::Format("Record: {0} {1} is outside {2}..{3}, using {4}", name, value, low, high, fixed));
  value = fixed;
  return true;
}

// The first character skin the skins screen lists (OrderIndex >= 0, lowest first, ties in table order).
const TbCharacterSkin* FirstListedSkin() {
  const TbCharacterSkin* first = nullptr;
  for (const TbCharacterSkin& row : TbCharacterSkinList::List())
    if (row.OrderIndex >= 0 && (!first || row.OrderIndex < first->OrderIndex)) first = &row;
  return first;
}

}  // namespace

// The bonuses are added to the level, not multiplied: level 7 with a board bonus of 5 and a skin
// bonus of 10 gives 22.
int PlayerData::ScoreMultiple() const {
  return expData.CurrentLv + ExtraScoreMultiplyByBoardSkin() + ExtraScoreMultiplyByCharacterSkin();
}

int PlayerData::ExtraScoreMultiplyByBoardSkin() const {
  const TbBoardSkin* board = TbBoardSkinList::GetData(selectedBoard);
  // A board without a row, or with another skill, adds 0.
  return board && board->SkillId == kBoardSkillScoreMutiply ? static_cast<int>(board->SkillVal) : 0;
}

int PlayerData::ExtraScoreMultiplyByCharacterSkin() const {
  const TbCharacterSkin* skin = TbCharacterSkinList::GetData(selectedSkin);
  if (!skin) return 0;
  // The first skill of the matching type decides; further ones on the same skin are not summed.
  for (int skillId : skin->SkillIdList)
    if (const TbCharacterSkillConfigs* skill = TbCharacterSkillConfigsList::GetData(skillId);
        skill && skill->SkillType == kCharacterSkillAddScoreMultiply)
      return skill->SkillNum;
  return 0;
}

// The results are joined with |=, which does not short-circuit, so each check runs even after an
// earlier one has changed something.
bool PlayerData::SafeChecked() {
  bool changed = false;
  // Zero stands for a week not set yet; it is filled with the current week, so IsCompetitionEnd
  // does not report an end straight away.
  if (ChampionWeek == 0) {
    ChampionWeek = GameManager::GetCurrentWeek();
    changed = true;
  }
  changed |= expData.SafeChecked();
  changed |= highScoreData.SafeChecked();
  if (skins.empty()) {
    engine::LogWarning(engine::Format("Record: no character skin owned, adding the base skin {0}", RemoteConfig::baseSkin));
    skins.push_back(RemoteConfig::baseSkin);
    changed = true;
  }
  if (boards.empty()) {
    engine::LogWarning(engine::Format("Record: no board owned, adding the base board {0}", RemoteConfig::baseBoard));
    boards.push_back(RemoteConfig::baseBoard);
    changed = true;
  }
  // Only an empty map is filled from the table; a partly filled one gets no missing kinds added.
  if (achievements.empty()) {
    for (const TbAchievementConfigs& row : TbAchievementConfigsList::List()) {
      const auto type = static_cast<AchievementType>(row.Id);
      // The cast accepts any number, so the name look-up is what rejects ids without an
      // enumerator.
      if (!engine::EnumToName(type)) {
        engine::LogWarning(engine::Format("Record: achievement row {0} has no achievement kind; skipped", row.Id));
        continue;
      }
      achievements.Set(type, Achievement(row));
    }
    changed = true;
  }
  for (auto& [type, achievement] : achievements) changed |= achievement.SafeChecked();
  changed |= CheckMissions();
  changed |= CheckRanges();
  return changed;
}

bool PlayerData::CheckMissions() {
  // Null missions are left out by copying the others into a new map, which also keeps their order.
  MissionMap kept;
  for (auto& [type, mission] : everyDayMissions)
    if (mission) kept.Set(type, mission);
  const bool droppedEmpty = kept.size() != everyDayMissions.size();
  everyDayMissions = std::move(kept);

  int dayMissions = 0;
  for (const auto& [type, mission] : everyDayMissions)
    if (type != MissionType::DailyAllCompeleted) ++dayMissions;
  // The all-missions entry alone is not a usable day, so a fresh set is rolled and the repair
  // below is skipped.
  if (dayMissions == 0) {
    ResetDailyMission();
    return true;
  }

  bool changed = droppedEmpty;
  std::shared_ptr<EveryDayMission>* all = everyDayMissions.Find(MissionType::DailyAllCompeleted);
  if (!all || !std::dynamic_pointer_cast<EveryDayAllMission>(*all)) {
    // An entry read without its class tag (or none at all) cannot count the day's missions.
    engine::LogWarning("Record: the all-missions entry is missing or untyped; rebuilding it");
    auto rebuilt = std::make_shared<EveryDayAllMission>();
    // The target never exceeds the missions present: two missions give 2, five give 3.
    rebuilt->Target = std::min(dayMissions, 3);
    // Carried over so that rebuilding the entry does not turn a collected one back into an
    // uncollected one.
    if (all) rebuilt->IsCollected = (*all)->IsCollected;
    // An existing key is replaced in its place and a missing one is appended, so the entry does
    // not jump ahead of the day's missions.
    everyDayMissions.Set(MissionType::DailyAllCompeleted, rebuilt);
    changed = true;
  }
  LinkMissions();
  return changed;
}

bool PlayerData::CheckRanges() {
  bool changed = false;
  struct Upgrade {
    const char* name;
    UpgradeItemType type;
    // A reference, so that clamping writes straight into the record's field.
    int& level;
  };
  Upgrade upgrades[] = {{"JetpackLv", UpgradeItemType::Jetpack, JetpackLv},
                        {"SuperSneakersLv", UpgradeItemType::ElasticShoes, SuperSneakersLv},
                        {"MagnetLv", UpgradeItemType::Magnet, MagnetLv},
                        {"DoubleScoreLv", UpgradeItemType::DoubleScore, DoubleScoreLv}};
  for (Upgrade& upgrade : upgrades) {
    // Stays -1 when the table has no row for the type; the level is then left alone instead of
    // being clamped to a made-up limit. With rows up to level 6, a level of 9 becomes 6.
    int top = -1;
    for (const TbUpgradeItem& row : TbUpgradeItemList::List())
      if (row.Type == static_cast<int>(upgrade.type)) top = std::max(top, row.Level);
    if (top >= 0) changed |= ClampField(upgrade.name, upgrade.level, 0, top);
  }
  changed |= ClampField("signInDay", signInDay, 0, kSignInDays);
  // With INT_MAX as the upper bound only negative counts are changed, to 0.
  changed |= ClampField("DailyLuckyTimes", DailyLuckyTimes, 0, INT_MAX);
  changed |= ClampField("DailyAdRewardsCount", DailyAdRewardsCount, 0, INT_MAX);
  changed |= ClampField("dailyTotalGold", dailyTotalGold, 0, INT_MAX);
  changed |= ClampField("AdCount", shopData.AdCount, 0, INT_MAX);
  return changed;
}

bool PlayerData::CheckSelectedSkins() {
  bool changed = false;
  // Ownership is settled first, so the table checks further down start from an owned id whenever
  // the list is not empty.
  if (!Owns(skins, selectedSkin) && !skins.empty()) {
    engine::LogWarning(engine::Format("Record: selected skin {0} is not owned, selecting {1}", selectedSkin, skins.front()));
    selectedSkin = skins.front();
    changed = true;
  }
  if (!Owns(boards, selectedBoard) && !boards.empty()) {
    engine::LogWarning(engine::Format("Record: selected board {0} is not owned, selecting {1}", selectedBoard, boards.front()));
    selectedBoard = boards.front();
    changed = true;
  }

  // Datas, not GetData: a table that is not loaded yet must not look like a skin without a row.
  const TbCharacterSkin* skin = TbCharacterSkinList::Datas().Find(selectedSkin);
  if (!skin || skin->OrderIndex < 0) {
    // A hidden or unknown skin stays owned; only the selection moves to a listed one.
    if (const TbCharacterSkin* listed = FirstListedSkin()) {
      engine::LogInfo(engine::Format("AAA:{0}=>{1}", selectedSkin, listed->Id));
      selectedSkin = listed->Id;
      // The replacement is granted if it was not owned, which keeps the selected skin among the
      // owned ones.
      if (!Owns(skins, listed->Id)) skins.push_back(listed->Id);
      changed = true;
    } else {
      engine::LogError(engine::Format("Record: skin {0} has no row and no skin is listed", selectedSkin));
    }
  }

  const auto& boardRows = TbBoardSkinList::Datas();
  if (!boardRows.Contains(selectedBoard)) {
    // The first owned board that has a row is preferred, and the base board is the fallback.
    auto known = std::find_if(boards.begin(), boards.end(), [&](int id) { return boardRows.Contains(id); });
    const int fixed = known != boards.end() ? *known : RemoteConfig::baseBoard;
    // The fallback itself may lack a row; the selection then stays as it is and only an error is
    // logged.
    if (fixed != selectedBoard && boardRows.Contains(fixed)) {
      engine::LogWarning(engine::Format("Record: board {0} has no row, selecting {1}", selectedBoard, fixed));
      selectedBoard = fixed;
      if (!Owns(boards, fixed)) boards.push_back(fixed);
      changed = true;
    } else {
      engine::LogError(engine::Format("Record: board {0} has no row and no owned board has one", selectedBoard));
    }
  }
  return changed;
}

void PlayerData::ResetDailyMission() { everyDayMissions = EveryDayMissionSystem::Instance().RandomEveryDayMission(); }

void PlayerData::LinkMissions() {
  // Does nothing when the entry is missing or is not an EveryDayAllMission.
  if (auto* all = everyDayMissions.Find(MissionType::DailyAllCompeleted))
    if (auto typed = std::dynamic_pointer_cast<EveryDayAllMission>(*all)) typed->Link(everyDayMissions);
}

void PlayerData::ResetDailyTask() {
  DHS_RewardsTakeFlags = 0;
  dailyTotalGold = 0;
  DTG_RewardsTakeFlags = 0;
  // Passes the level as it is now, which fixes the day's tier scale even if the player levels up
  // later.
  highScoreData.ReFlushData(expData.CurrentLv);
  ResetDailyMission();
  DailyAdRewardsCount = 0;
  DailyLuckyTimes = 0;
  // Stamping the time makes NeedsDailyReset false for the rest of this date.
  lastResetTime = DateTime::Now();
}

// Dates are compared, not elapsed hours: a reset at 23:59 is due again at 00:01. A clock set back
// to an earlier date triggers one too.
bool PlayerData::NeedsDailyReset() const { return lastResetTime.DayNumber() != DateTime::Now().DayNumber(); }

bool PlayerData::IsSignInCurrentDay() const {
  // Once signInDay reaches kSignInDays this is true on every date. Before that, a last sign-in
  // dated today or later counts as signed in, so setting the clock back gives no extra sign-in.
  return signInDay > kSignInDays - 1 || DateTime::Now().DayNumber() - lastSignInTime.DayNumber() <= 0;
}

// Tests for a different week rather than a later one, so the step from week 52 to week 1 ends the
// competition as well.
bool PlayerData::IsCompetitionEnd() const { return ChampionWeek != GameManager::GetCurrentWeek(); }

void PlayerData::UpdateChampionWeek() { ChampionWeek = GameManager::GetCurrentWeek(); }

int PlayerData::GetPlayerCharacterCount() const {
  // Counts the owned ids that end in 1: 11, 12 and 21 give 2.
  return static_cast<int>(std::count_if(skins.begin(), skins.end(), [](int id) { return id % 10 == 1; }));
}

// True means that the kind has an entry, not that its score changed; the entry is updated in
// place.
bool PlayerData::UpdateAchievementData(AchievementType type, int score) {
  Achievement* achievement = achievements.Find(type);
  if (!achievement) return false;
  achievement->TryUpdateAchievementScore(score);
  return true;
}

bool PlayerData::AddAchievementData(AchievementType type, int score) {
  Achievement* achievement = achievements.Find(type);
  if (!achievement) return false;
  // Adds to the achievement through its own method, where UpdateAchievementData hands over a score
  // to update with.
  achievement->TryAddAchevementScore(score);
  return true;
}

bool PlayerData::PrefactUpdateAchievementData(AchievementType type, int score) {
  Achievement* achievement = achievements.Find(type);
  if (!achievement) return false;
  achievement->TryUpdatePrefectAchievementScore(score);
  return true;
}

void PlayerData::UpdateEveryDayMission(MissionType missionType, int score) {
  // A kind that is not among today's missions is ignored, and so is an entry holding a null
  // pointer.
  if (auto* mission = everyDayMissions.Find(missionType); mission && *mission) (*mission)->AddScore(score);
}

}  // namespace game
