/*
 * Both methods have empty bodies, so calling them changes nothing.
 */
#include "game/run/HandItem.h"

namespace game {

void HandItem::ChangeEffectParent(engine::Node*, bool) {}
void HandItem::BackEffectParent() {}

}  // namespace game
