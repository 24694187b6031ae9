/*
 * Tracks one achievement through its levels: scores raise CurrentScore, and CurrentLevel indexes
 * both the target to reach and the keys to pay. Claiming moves CurrentLevel on, so a caller reads
 * GetLevelRewards before TryLevelUp, or it gets the next level's amount. SafeChecked repairs
 * loaded values that the other methods would misread.
 */
#include "game/player/Achievement.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/ConfigTables.h"

namespace game {

Achievement::Achievement(const TbAchievementConfigs& row)
    : AchievementType(static_cast<::game::AchievementType>(row.Id)),
      TargetScores(row.Scores),
      AchievementName(row.AchievementNameKey),
      AchievementDetail(row.AchievementDetailKey) {}

int Achievement::TargetScore() const {
  if (TargetScores.empty()) return 0;
  // The negative check comes before the cast, since -1 as size_t would be huge and select the last
  // target. With three targets, a CurrentLevel of 3 reads index 2.
  const size_t level = std::min(static_cast<size_t>(std::max(CurrentLevel, 0)), TargetScores.size() - 1);
  return TargetScores[level];
}

bool Achievement::TryLevelUp() {
  if (!CanLevelUp()) return false;
  CurrentLevel += 1;
  return true;
}

int Achievement::GetLevelRewards() const {
  if (IsCompeleted()) return 0;
  // Levels past the table repeat its last entry: level 5 reads index 3 and pays 10.
  const size_t level = std::min(static_cast<size_t>(std::max(CurrentLevel, 0)), RewardKeys.size() - 1);
  return RewardKeys[level];
}

float Achievement::GetTargetFillAmount() const {
  if (IsCompeleted()) return 1.0f;
  const int target = TargetScore();
  // A zero target would divide by zero, so it shows as full.
  if (target <= 0) return 1.0f;
  return std::clamp(static_cast<float>(CurrentScore) / static_cast<float>(target), 0.0f, 1.0f);
}

int Achievement::GetCurrentLevel() const {
  int level = 0;
  while (level < static_cast<int>(TargetScores.size()) && TargetScores[static_cast<size_t>(level)] < CurrentScore) ++level;
  return level;
}

void Achievement::TryUpdateAchievementScore(int score) { CurrentScore = std::max(CurrentScore, score); }

void Achievement::TryAddAchevementScore(int score) { CurrentScore += score; }

void Achievement::TryUpdatePrefectAchievementScore(int score) {
  if (!IsCompeleted() && score == TargetScore()) CurrentScore = score;
}

bool Achievement::SafeChecked() {
  bool changed = false;
  const char* name = engine::EnumToName(AchievementType);
  if (TargetScores.empty()) {
    if (const TbAchievementConfigs* row = TbAchievementConfigsList::GetData(static_cast<int>(AchievementType));
        row && !row->Scores.empty()) {
      engine::LogWarning(engine::Format("Record: achievement {0} has no targets, taking them from its row", name ? name : "?"));
      TargetScores = row->Scores;
      changed = true;
    }
  }
  // Counted after the refill above; with the targets still empty, the check below would reset each
  // claimed level to 0.
  const int levels = static_cast<int>(TargetScores.size());
  if (CurrentLevel < 0 || CurrentLevel > levels) {
    const int fixed = CurrentLevel < 0 ? 0 : levels;
    engine::LogWarning(engine::Format("Record: achievement {0} level {1} is outside 0..{2}, using {3}", name ? name : "?",
                                      CurrentLevel, levels, fixed));
    CurrentLevel = fixed;
    changed = true;
  }
  return changed;
}

}  // namespace game
