/*
 * Polls the run state each frame and, while it reads Failed, removes the effect handed over
 * through SetTarget, provided its handle still resolves.
 */
#include "game/run/CheckPlayer.h"

#include "engine/core/Node.h"
#include "game/framework/effects/EffectController.h"
#include "game/run/GameManagerRun.h"

namespace game {

void CheckPlayer::SetTarget(engine::Node* target_, EffectController* effectController_) {
  target = target_;
  effectController = effectController_;
}

void CheckPlayer::Update() {
  if (GameManager::gameState() != GameState::Failed) return;
  if (EffectController* effect = effectController.get()) effect->Remove(true);
}

}  // namespace game
