// The skills of the selected board skin, switched on while the hero rides a board:
// double jump, gliding, super jump, teleportation, a speed factor, a score multiple.
#pragma once
#include "game/framework/Singleton.h"

namespace game {

class BoardSkillSystem : public Singleton<BoardSkillSystem> {
 public:
  enum class SkillType { None = 0, DoubleJump = 1, Gliding = 2, SuperJump = 3, SuperSpeed = 4, ScoreMutiply = 5, Teleportation = 6 };

  // Opens (isOpen) or closes the skill of that board skin; a skin with no row logs a warning.
  void AutoControlBoardSkill(int boardSkinId, bool isOpen);
  bool IsSuperSpeed(int boardSkinId);
  void CheckControlGameSpeedByBoardSkill(int boardSkinId);
  int GetCurrentSkillScoreMutiplyValue(int boardSkinId);
};

}  // namespace game
