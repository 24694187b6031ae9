// One multi-level achievement of the player record: its progress over the player's
// whole life, the level targets from its table row and the levels claimed so far.
// Each claimed level pays keys (3, 5, 8, 10; later levels pay the last amount).
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "game/framework/JsonExtension.h"

namespace game {

struct TbAchievementConfigs;

// Equal to the Id of the achievement's row.
enum class AchievementType {
  None = 0,
  OneWay = 1,
  Runner = 2,
  CharacterCount = 3,
  GetItem = 4,
  NotJumpAndRoll = 5,
  NotGetCoin = 6,
  JumpItemUseTime = 7,
  PerfactCoinCount = 8,
  CharacterBoardCount = 9,
  DayAllChallengeCount = 10,
  DayChallengeCount = 11,
  CharacterSkinCount = 12,
  GetBronzeOrSilverMedal = 13,
  GetGoldMedal = 14,
  GetDiamondMedal = 15,
  GetChampionMedal = 16,
  GetSuperBox = 17,
};

class Achievement {
 public:
  static constexpr std::array<int, 4> RewardKeys{3, 5, 8, 10};

  ::game::AchievementType AchievementType = ::game::AchievementType::None;
  int CurrentLevel = 0;  // levels claimed
  int CurrentScore = 0;
  std::vector<int> TargetScores;
  std::string AchievementName;    // localisation key
  std::string AchievementDetail;  // localisation key; {0} is the target

  Achievement() = default;
  explicit Achievement(const TbAchievementConfigs& row);

  // The current level's target, or the last one once every level is claimed (0 without targets).
  int TargetScore() const;
  bool IsCompeleted() const { return CurrentLevel >= static_cast<int>(TargetScores.size()); }

  bool CanLevelUp() const { return !IsCompeleted() && CurrentScore >= TargetScore(); }
  bool TryLevelUp();
  // The keys for claiming the current level; 0 when complete.
  int GetLevelRewards() const;
  float GetTargetFillAmount() const;
  // How many leading targets are below the score.
  int GetCurrentLevel() const;

  void TryUpdateAchievementScore(int score);
  void TryAddAchevementScore(int score);
  // Sets the score only when it equals the current level's target exactly.
  void TryUpdatePrefectAchievementScore(int score);

  // Claimed levels back within 0..targets, targets from the row when the record has none.
  // True when something changed (logged).
  bool SafeChecked();

  template <class V>
  void Fields(V& v) {
    v("AchievementType", AchievementType);
    v("CurrentLevel", CurrentLevel);
    v("CurrentScore", CurrentScore);
    v("TargetScores", TargetScores);
    v("AchievementName", AchievementName);
    v("AchievementDetail", AchievementDetail);
    v.ReadOnly("TargetScore", TargetScore());
    v.ReadOnly("IsCompeleted", IsCompeleted());
  }
};

}  // namespace game

template <>
struct engine::EnumNames<game::AchievementType> {
  static constexpr std::array<std::pair<game::AchievementType, const char*>, 18> values{{
      {game::AchievementType::None, "None"},
      {game::AchievementType::OneWay, "OneWay"},
      {game::AchievementType::Runner, "Runner"},
      {game::AchievementType::CharacterCount, "CharacterCount"},
      {game::AchievementType::GetItem, "GetItem"},
      {game::AchievementType::NotJumpAndRoll, "NotJumpAndRoll"},
      {game::AchievementType::NotGetCoin, "NotGetCoin"},
      {game::AchievementType::JumpItemUseTime, "JumpItemUseTime"},
      {game::AchievementType::PerfactCoinCount, "PerfactCoinCount"},
      {game::AchievementType::CharacterBoardCount, "CharacterBoardCount"},
      {game::AchievementType::DayAllChallengeCount, "DayAllChallengeCount"},
      {game::AchievementType::DayChallengeCount, "DayChallengeCount"},
      {game::AchievementType::CharacterSkinCount, "CharacterSkinCount"},
      {game::AchievementType::GetBronzeOrSilverMedal, "GetBronzeOrSilverMedal"},
      {game::AchievementType::GetGoldMedal, "GetGoldMedal"},
      {game::AchievementType::GetDiamondMedal, "GetDiamondMedal"},
      {game::AchievementType::GetChampionMedal, "GetChampionMedal"},
      {game::AchievementType::GetSuperBox, "GetSuperBox"},
  }};
};
