#include "game/run/CheckPlayer.h"

#include "engine/core/Node.h"
#include "game/framework/effects/EffectController.h"

namespace game {

void CheckPlayer::SetTarget(engine::Node* target_, EffectController* effectController_) {
  target = target_;
  effectController = effectController_;
}
void CheckPlayer::Update() {}

}  // namespace game
