// The day's missions: three drawn from the mission table, each with a target drawn
// from its row, plus the all-missions entry that completes with the other three.
// EveryDayMissionSystem rolls a new day's set.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "game/framework/JsonExtension.h"
#include "game/framework/Singleton.h"
#include "game/player/OrderedMap.h"

namespace game {

struct TbMissionConfigs;

// The value is the position of the mission's row in the mission table.
enum class MissionType {
  Run = 0,
  PickUpElasticShoes = 1,
  PickUpJetpack = 2,
  PickUpPogostick = 3,
  PickUpDoubleScore = 4,
  DodgeWall = 5,
  LifeBack = 6,
  Roll = 7,
  Jump = 8,
  PickUpCoin = 9,
  CostCoin = 10,
  GetPoint = 11,
  UseBoard = 12,
  UseRocket = 13,
  UsedoubleScore = 14,
  BreakCurrentDayHighScoreRecord = 15,
  CompeletedCurrentDayHighScoreRecord = 16,
  DailyAllCompeleted = 9999,
};

class EveryDayMission : public JsonPolymorphic {
 public:
  static constexpr int kExp = 30;

  MissionType Mission = MissionType::Run;
  std::string MissionName;
  std::string MissionDetail;  // localisation key; {0} is the target
  int Exp = 0;
  int Target = 0;
  bool IsCollected = false;

  EveryDayMission() = default;
  // A mission of the row at its table position, with a target drawn from its Scores.
  explicit EveryDayMission(const TbMissionConfigs& row);

  virtual int Current() const { return _Current; }
  virtual bool IsCompeleted() const { return Current() >= Target; }

  // Progress = Current + score, kept within 0..Target.
  void AddScore(int score);
  void Collection();

  void JsonFields(JsonWriter& writer) override { Fields(writer); }
  void JsonFields(JsonReader& reader) override { Fields(reader); }

 protected:
  template <class V>
  void Fields(V& v) {
    v("Mission", Mission);
    v("MissionName", MissionName);
    v("MissionDetail", MissionDetail);
    v("Exp", Exp);
    v("Target", Target);
    v("_Current", _Current);
    v("IsCollected", IsCollected);
    v.ReadOnly("IsCompeleted", IsCompeleted());
  }

  int _Current = 0;
};

using MissionMap = OrderedMap<MissionType, std::shared_ptr<EveryDayMission>>;

// The fourth entry of the day: complete when the day's missions are; collecting it opens a box.
class EveryDayAllMission : public EveryDayMission {
 public:
  static constexpr const char* kTypeTag = "Game.Data.EveryDayAllMission, lanerun";

  EveryDayAllMission();

  // The day's missions it counts (the entries before it in the day's map).
  std::vector<std::shared_ptr<EveryDayMission>> EveryDayMissions() const;
  // Takes the day missions of `missions` (every entry but this kind), in map order.
  void Link(const MissionMap& missions);

  int Current() const override;
  bool IsCompeleted() const override;

  void JsonFields(JsonWriter& writer) override { AllFields(writer); }
  void JsonFields(JsonReader& reader) override { AllFields(reader); }

 private:
  template <class V>
  void AllFields(V& v) {
    v("Mission", Mission);
    v("MissionName", MissionName);
    v("MissionDetail", MissionDetail);
    v("Exp", Exp);
    v("Target", Target);
    v("IsCollected", IsCollected);
    v("_Current", _Current);
    v.ReadOnly("IsCompeleted", IsCompeleted());
  }

  std::vector<std::weak_ptr<EveryDayMission>> _everyDayMissions;
};

// Rolls the day's missions.
class EveryDayMissionSystem : public Singleton<EveryDayMissionSystem> {
 public:
  // Three distinct missions in draw order, then the all-missions entry. Rows in the
  // discard list, without targets or past the last mission kind are never drawn; with
  // fewer than three drawable rows, all of them are taken (logged).
  MissionMap RandomEveryDayMission();

  const std::vector<int>& DisCardList() const { return _DisCardList; }

 private:
  // Row positions never drawn: the kinds no run statistic can move. DodgeWall has no
  // feed at all, so a day holding it could never complete.
  std::vector<int> _DisCardList{5};
};

}  // namespace game

template <>
struct engine::EnumNames<game::MissionType> {
  static constexpr std::array<std::pair<game::MissionType, const char*>, 18> values{{
      {game::MissionType::Run, "Run"},
      {game::MissionType::PickUpElasticShoes, "PickUpElasticShoes"},
      {game::MissionType::PickUpJetpack, "PickUpJetpack"},
      {game::MissionType::PickUpPogostick, "PickUpPogostick"},
      {game::MissionType::PickUpDoubleScore, "PickUpDoubleScore"},
      {game::MissionType::DodgeWall, "DodgeWall"},
      {game::MissionType::LifeBack, "LifeBack"},
      {game::MissionType::Roll, "Roll"},
      {game::MissionType::Jump, "Jump"},
      {game::MissionType::PickUpCoin, "PickUpCoin"},
      {game::MissionType::CostCoin, "CostCoin"},
      {game::MissionType::GetPoint, "GetPoint"},
      {game::MissionType::UseBoard, "UseBoard"},
      {game::MissionType::UseRocket, "UseRocket"},
      {game::MissionType::UsedoubleScore, "UsedoubleScore"},
      {game::MissionType::BreakCurrentDayHighScoreRecord, "BreakCurrentDayHighScoreRecord"},
      {game::MissionType::CompeletedCurrentDayHighScoreRecord, "CompeletedCurrentDayHighScoreRecord"},
      {game::MissionType::DailyAllCompeleted, "DailyAllCompeleted"},
  }};
};
