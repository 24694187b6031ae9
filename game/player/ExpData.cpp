/*
 * Moves the player up the level table and repairs loaded values against it. AddExp climbs one
 * level per call and hands the surplus back, so a caller that wants to spend a whole grant repeats
 * the call with the rest until it returns false. The two table columns are copied on first use and
 * kept. TargetExp mirrors the need of CurrentLv, so the two have to change together.
 */
#include "game/player/ExpData.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/ConfigTables.h"

namespace game {

ExpData::ExpData() { TargetExp = NeedOf(1); }

const std::vector<int>& ExpData::Exp1Data() const {
  if (!_Exp1Data) {
    _Exp1Data.emplace();
    for (const TbExpConfigs& row : TbExpConfigsList::List()) _Exp1Data->push_back(row.NeedExp);
  }
  return *_Exp1Data;
}

const std::vector<int>& ExpData::KeyData() const {
  if (!_KeyData) {
    _KeyData.emplace();
    for (const TbExpConfigs& row : TbExpConfigsList::List()) _KeyData->push_back(row.KeyCount);
  }
  return *_KeyData;
}

int ExpData::NeedOf(int level) const {
  const std::vector<int>& needs = Exp1Data();
  return level >= 1 && level <= static_cast<int>(needs.size()) ? needs[level - 1] : 0;
}

int ExpData::LvRewardKeyCount() const {
  if (IsFullLevel()) return 0;
  const std::vector<int>& keys = KeyData();
  return CurrentLv >= 1 && CurrentLv <= static_cast<int>(keys.size()) ? keys[CurrentLv - 1] : 0;
}

// With 80 of 100 experience, a grant of 50 reaches the target: the level rises, CurrentExp
// restarts at 0 and remainExp is 50 + 80 - 100 = 30.
bool ExpData::AddExp(int exp, int& remainExp) {
  remainExp = 0;
  if (IsFullLevel()) return false;
  if (exp < TargetExp - CurrentExp) {
    CurrentExp += exp;
    return false;
  }
  if (CurrentLv < MaxLv()) {
    remainExp = exp + CurrentExp - TargetExp;
    CurrentLv += 1;
    CurrentExp = 0;
    TargetExp = NeedOf(CurrentLv);
    return true;
  }
  // At the last level the bar stays full, which is the state IsFullLevel tests for.
  CurrentExp = TargetExp;
  return false;
}

int ExpData::UseSaveExp() {
  const int pending = SaveExp;
  SaveExp = 0;
  return pending;
}

void ExpData::LevelUp() {
  int rest = 0;
  // Grants exactly the missing experience, so the rest is 0 and SaveExp is left alone.
  AddExp(TargetExp - CurrentExp, rest);
}

bool ExpData::SafeChecked() {
  bool changed = false;
  // An empty table makes MaxLv 0, so the range is kept at 1..1.
  const int top = MaxLv() > 0 ? MaxLv() : 1;
  if (CurrentLv < 1 || CurrentLv > top) {
    const int fixed = CurrentLv < 1 ? 1 : top;
    engine::LogWarning(engine::Format("Record: level {0} is outside 1..{1}, using {2}", CurrentLv, top, fixed));
    CurrentLv = fixed;
    changed = true;
  }
  // Runs after the level repair because the need is looked up by the corrected level.
  if (const int need = NeedOf(CurrentLv); TargetExp != need) {
    engine::LogWarning(engine::Format("Record: level {0} needs {1} experience, not {2}", CurrentLv, need, TargetExp));
    TargetExp = need;
    changed = true;
  }
  if (CurrentExp < 0) {
    engine::LogWarning(engine::Format("Record: negative experience {0}, using 0", CurrentExp));
    CurrentExp = 0;
    changed = true;
  }
  if (SaveExp < 0) {
    engine::LogWarning(engine::Format("Record: negative pending experience {0}, using 0", SaveExp));
    SaveExp = 0;
    changed = true;
  }
  return changed;
}

}  // namespace game
