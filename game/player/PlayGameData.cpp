/*
 * Turns a run's events into points, scaled by the multiplier in force at that moment. Score points
 * also feed the one-lane score, whose peak survives when the current value is cleared.
 */
#include "game/player/PlayGameData.h"

#include <algorithm>

namespace game {

void PlayGameData::Reset(int multiple) {
  // Every field back to its initialiser, so a field added later cannot be missed here.
  const int exp = Exp;
  *this = PlayGameData{};
  // The whole-object assignment has just zeroed Exp, so the saved value is put back.
  Exp = exp;
  _Multiple = multiple;
}

void PlayGameData::AddPoints(int points) {
  _Score += points;
  AddOneWayPoints(points);
}

void PlayGameData::AddOneWayPoints(int points) {
  _OneWayScore += points;
  _MaxOneWayScore = std::max(_MaxOneWayScore, _OneWayScore);
}

void PlayGameData::AddScore(int addVal) { AddPoints(addVal * _Multiple); }

void PlayGameData::AddGold(int addVal) {
  _Gold += addVal;
  // At multiplier 3 one coin adds 6 points.
  AddPoints(2 * addVal * _Multiple);
}

void PlayGameData::AddOneWayScore(int addVal) { AddOneWayPoints(addVal * _Multiple); }

void PlayGameData::OnGetItem(ItemType itemType) {
  const int index = static_cast<int>(itemType);
  if (index >= 0 && index < kItemKinds) GetItemsNums[static_cast<size_t>(index)] += 1;
}

}  // namespace game
