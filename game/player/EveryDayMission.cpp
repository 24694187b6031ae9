/*
 * Draws a day's missions from the mission table and keeps their progress. The map owns the
 * missions, and the all-missions entry only watches them through weak pointers, counting the
 * completed ones each time it is asked. Those links are not among its JSON fields, so a map read
 * from JSON needs a Link call before that entry can complete.
 */
#include "game/player/EveryDayMission.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/ConfigTables.h"

namespace game {
namespace {

// The all-missions entry is written with its class tag; reading accepts only this class.
const bool kRegistered = [] {
  JsonTypes::Register<EveryDayAllMission, EveryDayMission>(EveryDayAllMission::kTypeTag);
  return true;
}();

constexpr int kDayMissionCount = 3;

}  // namespace

EveryDayMission::EveryDayMission(const TbMissionConfigs& row)
    : Mission(static_cast<MissionType>(row.INDEX)), MissionName(row.Explain), MissionDetail(row.MissionDetail), Exp(kExp) {
  // A row without Scores leaves Target at 0, which counts as completed at once.
  if (!row.Scores.empty())
    Target = row.Scores[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(row.Scores.size())))];
}

// With Target 50 and progress 45, adding 10 stops at 50. A negative Target is raised to 0 because
// std::clamp needs its upper bound not to be below the lower one.
void EveryDayMission::AddScore(int score) { _Current = std::clamp(Current() + score, 0, std::max(Target, 0)); }

void EveryDayMission::Collection() {
  IsCollected = true;
  _Current = Target;
}

EveryDayAllMission::EveryDayAllMission() {
  (void)kRegistered;
  Mission = MissionType::DailyAllCompeleted;
  Exp = 1;
  Target = kDayMissionCount;
  MissionDetail = "AllMissions";
}

std::vector<std::shared_ptr<EveryDayMission>> EveryDayAllMission::EveryDayMissions() const {
  std::vector<std::shared_ptr<EveryDayMission>> missions;
  // Missions whose map is gone no longer lock and are left out.
  for (const auto& weak : _everyDayMissions)
    if (auto mission = weak.lock()) missions.push_back(std::move(mission));
  return missions;
}

void EveryDayAllMission::Link(const MissionMap& missions) {
  _everyDayMissions.clear();
  for (const auto& [type, mission] : missions) {
    if (type == MissionType::DailyAllCompeleted || !mission) continue;
    if (_everyDayMissions.size() == kDayMissionCount) break;
    _everyDayMissions.push_back(mission);
  }
}

int EveryDayAllMission::Current() const {
  int done = 0;
  for (const auto& mission : EveryDayMissions())
    if (mission->IsCompeleted()) ++done;
  return done;
}

bool EveryDayAllMission::IsCompeleted() const {
  const auto missions = EveryDayMissions();
  // Without the empty check, an unlinked entry would compare 0 with 0 and count as complete.
  return !missions.empty() && Current() == static_cast<int>(missions.size());
}

MissionMap EveryDayMissionSystem::RandomEveryDayMission() {
  const std::vector<TbMissionConfigs>& rows = TbMissionConfigsList::List();
  const int n = static_cast<int>(rows.size());
  auto drawable = [&](int position) {
    const auto kind = static_cast<MissionType>(position);
    // A position without an enum name lies past the known mission kinds.
    return std::find(_DisCardList.begin(), _DisCardList.end(), position) == _DisCardList.end() &&
           !rows[static_cast<size_t>(position)].Scores.empty() && kind != MissionType::DailyAllCompeleted &&
           engine::EnumToName(kind) != nullptr;
  };
  // Counting first bounds the draw below: asking for more distinct rows than exist would loop
  // forever.
  int drawableCount = 0;
  for (int i = 0; i < n; ++i)
    if (drawable(i)) ++drawableCount;
  const int wanted = std::min(kDayMissionCount, drawableCount);
  if (wanted < kDayMissionCount)
    engine::LogWarning(engine::Format("Missions: only {0} mission rows can be drawn; the day gets {0}", drawableCount));

  std::vector<int> drawn;
  while (static_cast<int>(drawn.size()) < wanted) {
    const int position = engine::Random::Shared().Range(0, n);
    // Rejected and repeated positions are simply drawn again, so the order of drawn is the order
    // of the day's map.
    if (!drawable(position) || std::find(drawn.begin(), drawn.end(), position) != drawn.end()) continue;
    drawn.push_back(position);
  }

  MissionMap missions;
  for (int position : drawn)
    missions.Set(static_cast<MissionType>(position), std::make_shared<EveryDayMission>(rows[static_cast<size_t>(position)]));
  auto all = std::make_shared<EveryDayAllMission>();
  // Replaces the constructor's 3 when fewer rows could be drawn. With none, the map holds only
  // this entry, which cannot complete.
  all->Target = wanted;
  all->Link(missions);
  missions.Set(MissionType::DailyAllCompeleted, all);
  return missions;
}

}  // namespace game
