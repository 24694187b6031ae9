#include "game/player/PlayGameData.h"

#include <algorithm>

namespace game {

void PlayGameData::Reset(int multiple) {
  _Multiple = multiple;
  _Score = 0;
  _MaxOneWayScore = 0;
  _OneWayScore = 0;
  _Gold = 0;
  _JumpCount = 0;
  _RollCount = 0;
  _OnBoardDistance = 0.0f;
  ReviveByKeyNum = 0;
  ReviveByAdNum = 0;
  UseBoardNum = 0;
  UseMultipleNum = 0;
  UseRocketNum = 0;
  JumpShoeTime = 0;
  _ISJumpAndRoll = false;
  GetItemsNums.fill(0);
}

void PlayGameData::AddPoints(int points) {
  _Score += points;
  _OneWayScore += points;
  _MaxOneWayScore = std::max(_MaxOneWayScore, _OneWayScore);
}

void PlayGameData::AddScore(int addVal) { AddPoints(addVal * _Multiple); }

void PlayGameData::AddGold(int addVal) {
  _Gold += addVal;
  AddPoints(2 * addVal * _Multiple);
}

void PlayGameData::AddOneWayScore(int addVal) {
  _OneWayScore += addVal * _Multiple;
  _MaxOneWayScore = std::max(_MaxOneWayScore, _OneWayScore);
}

void PlayGameData::OnGetItem(ItemType itemType) {
  const int index = static_cast<int>(itemType);
  if (index >= 0 && index < kItemKinds) GetItemsNums[static_cast<size_t>(index)] += 1;
}

}  // namespace game
