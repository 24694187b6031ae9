// The player's level and experience inside the record, and the result of one
// experience grant (LvUpData) that the top bar's level-up animation plays.
// The per-level needs and key rewards come from TbExpConfigs in row order.
#pragma once
#include <optional>
#include <vector>

#include "game/framework/JsonExtension.h"

namespace game {

class ExpData {
 public:
  ExpData();

  int CurrentLv = 1;
  int CurrentExp = 0;
  int TargetExp = 0;  // the first level's need once constructed
  int SaveExp = 0;    // experience of finished runs not yet applied

  // Entry i: experience needed to leave level i + 1 (built on first use, then kept).
  const std::vector<int>& Exp1Data() const;
  // Entry i: keys granted for leaving level i + 1.
  const std::vector<int>& KeyData() const;
  int MaxLv() const { return static_cast<int>(Exp1Data().size()); }
  bool IsFullLevel() const { return CurrentLv >= MaxLv() && CurrentExp >= TargetExp; }
  // The keys that leaving the current level grants; 0 at the top.
  int LvRewardKeyCount() const;

  // Applies experience within the current level; true when the level rose, with the
  // rest for the next level in `remainExp`. Beyond the top level the surplus is dropped.
  bool AddExp(int exp, int& remainExp);
  void AddSaveExp(int exp) { SaveExp += exp; }
  // Takes the pending experience, leaving 0.
  int UseSaveExp();
  bool CanLevelUp() const { return !IsFullLevel() && TargetExp < SaveExp + CurrentExp; }
  void LevelUp();

  // Brings loaded values back into range: level 1..MaxLv, the level's need from the
  // table, no negative experience. True when something changed (each change logged).
  bool SafeChecked();

  template <class V>
  void Fields(V& v) {
    v("CurrentLv", CurrentLv);
    v("CurrentExp", CurrentExp);
    v("TargetExp", TargetExp);
    v("SaveExp", SaveExp);
    v.ReadOnly("Exp1Data", Exp1Data());
    v.ReadOnly("KeyData", KeyData());
    v.ReadOnly("LvRewardKeyCount", LvRewardKeyCount());
    v.ReadOnly("MaxLv", MaxLv());
    v.ReadOnly("IsFullLevel", IsFullLevel());
  }

 private:
  // The need of a level (1-based), 0 outside the table.
  int NeedOf(int level) const;

  mutable std::optional<std::vector<int>> _Exp1Data;
  mutable std::optional<std::vector<int>> _KeyData;
};

// What one grant did: before, after, and the keys earned by the levels left.
struct LvUpData {
  int OldLv = 0;
  int OldExp = 0;
  int CurrentLv = 0;
  int CurrentExp = 0;
  int AddExp = 0;
  int KeyCount = 0;

  LvUpData() = default;
  LvUpData(int oldLv, int oldExp, int addExp) : OldLv(oldLv), OldExp(oldExp), AddExp(addExp) {}
  // One level of the animation shown: the next level, from 0.
  void LvUp() {
    OldLv += 1;
    OldExp = 0;
  }
};

}  // namespace game
