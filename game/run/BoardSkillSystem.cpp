#include "game/run/BoardSkillSystem.h"

namespace game {

void BoardSkillSystem::AutoControlBoardSkill(int, bool) {}
bool BoardSkillSystem::IsSuperSpeed(int) { return false; }
void BoardSkillSystem::CheckControlGameSpeedByBoardSkill(int) {}
int BoardSkillSystem::GetCurrentSkillScoreMutiplyValue(int) { return 0; }

}  // namespace game
