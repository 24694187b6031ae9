// The statistics of the current run: multiplier, score, one-lane score, coins,
// jumps, rolls, board distance, consumables used and pickups by kind. Reset at every
// run start, filled while the run plays, settled into the player record at its end.
// Never saved; the add operations run every frame and allocate nothing.
#pragma once
#include <array>

#include "game/player/PlayerTypes.h"

namespace game {

class PlayGameData {
 public:
  static constexpr int kItemKinds = static_cast<int>(ItemType::Count);

  int Multiple() const { return _Multiple; }
  int Score() const { return _Score; }
  int MaxOneWayScore() const { return _MaxOneWayScore; }
  int OneWayScore() const { return _OneWayScore; }
  bool ISJumpAndRoll() const { return _ISJumpAndRoll; }
  int Gold() const { return _Gold; }
  int Exp = 0;  // written by the run end before anything reads it
  int JumpCount() const { return _JumpCount; }
  int RollCount() const { return _RollCount; }
  float OnBoardDistance() const { return _OnBoardDistance; }
  int ReviveByKeyNum = 0;
  int ReviveByAdNum = 0;
  int BoardReviveNum = 0;  // crashes a board took, each a revive in place
  int UseBoardNum = 0;
  int UseMultipleNum = 0;  // level (1 to 3) of the last score-multiplier use
  int UseRocketNum = 0;    // level (1 to 3) of the last rocket use
  int JumpShoeTime = 0;    // seconds of elastic shoes received
  std::array<int, kItemKinds> GetItemsNums{};  // pickups by ItemType number

  // A new run starting with `multiple`; Exp is left to the run end.
  void Reset(int multiple);
  void AddMultiple(int addVal) { _Multiple += addVal; }
  // Distance points, worth the multiplier each.
  void AddScore(int addVal);
  // A coin: one coin, and twice the multiplier in points.
  void AddGold(int addVal);
  void AddOneWayScore(int addVal);
  void AddOnBoardScore(float addVal) { _OnBoardDistance += addVal; }
  void AddJumpCount() { ++_JumpCount; }
  void AddRollCount() { ++_RollCount; }
  void ResetNotJumpAndRollScore() { _ISJumpAndRoll = true; }
  void ResetOneWayScore() { _OneWayScore = 0; }
  void AddJumpShoeTime(int itemTime) { JumpShoeTime += itemTime; }
  // One pickup of a kind; kinds outside the table are ignored.
  void OnGetItem(ItemType itemType);

 private:
  void AddPoints(int points);
  void AddOneWayPoints(int points);

  int _Multiple = 1;
  int _Score = 0;
  int _MaxOneWayScore = 0;
  int _OneWayScore = 0;
  bool _ISJumpAndRoll = false;
  int _Gold = 0;
  int _JumpCount = 0;
  int _RollCount = 0;
  float _OnBoardDistance = 0.0f;
};

}  // namespace game
