/*
 * Looks up a board skin's row and turns its SkillId into an effect: a flag on the runner, a run
 * speed factor or a score value. The system keeps no record of what is open, so closing a skill
 * takes the same skin id that opened it.
 */
#include "game/run/BoardSkillSystem.h"

#include "engine/core/Log.h"
#include "game/config/ConfigRecords.h"
#include "game/config/ConfigTables.h"
#include "game/run/GameManagerRun.h"
#include "game/run/GamePlayer.h"
#include "game/run/RunHooks.h"

namespace game {
namespace {

const TbBoardSkin* BoardRow(int boardSkinId) {
  const TbBoardSkin* row = TbBoardSkinList::GetData(boardSkinId);
  if (!row) engine::LogWarning("找不到对应的滑板皮肤!");
  return row;
}

}  // namespace

void BoardSkillSystem::AutoControlBoardSkill(int boardSkinId, bool isOpen) {
  const TbBoardSkin* row = BoardRow(boardSkinId);
  // BoardRow has already logged a missing row; a SkillId of 0 is a skin without a skill and stays
  // silent.
  if (!row || row->SkillId == 0) return;
  GamePlayer* runner = GameManager::gamePlayer.get();
  switch (static_cast<SkillType>(row->SkillId)) {
    case SkillType::DoubleJump:
      if (runner) runner->canDoubleJumping = isOpen;
      break;
    case SkillType::Gliding:
      if (runner) runner->canFeatherFalling = isOpen;
      break;
    case SkillType::SuperJump:
      if (runner) runner->canSuperJumping = isOpen;
      break;
    case SkillType::Teleportation:
      if (runner) runner->canTeleportation = isOpen;
      break;
    case SkillType::SuperSpeed:
      GameManager::ChangeRunSpeedMultiply(isOpen ? row->SkillVal : 1.0f);
      RunHooks::Current().ControlSpeedPs(isOpen);
      break;
    case SkillType::ScoreMutiply:  // counted in the run's starting multiple
    case SkillType::None: break;
  }
}

bool BoardSkillSystem::IsSuperSpeed(int boardSkinId) {
  const TbBoardSkin* row = BoardRow(boardSkinId);
  return row && static_cast<SkillType>(row->SkillId) == SkillType::SuperSpeed;
}

void BoardSkillSystem::CheckControlGameSpeedByBoardSkill(int boardSkinId) {
  const TbBoardSkin* row = BoardRow(boardSkinId);
  const bool superSpeed = row && static_cast<SkillType>(row->SkillId) == SkillType::SuperSpeed;
  // Passes 1.0 for a missing row or another skill, where AutoControlBoardSkill would leave the
  // speed alone. ControlSpeedPs is not called here.
  GameManager::ChangeRunSpeedMultiply(superSpeed ? row->SkillVal : 1.0f);
}

int BoardSkillSystem::GetCurrentSkillScoreMutiplyValue(int boardSkinId) {
  const TbBoardSkin* row = BoardRow(boardSkinId);
  // The cast cuts off a fraction, so 2.5 would count as 2; another skill or no row gives 0.
  return row && static_cast<SkillType>(row->SkillId) == SkillType::ScoreMutiply ? static_cast<int>(row->SkillVal) : 0;
}

}  // namespace game
