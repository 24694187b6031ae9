/*
 * Reads an object's world height and depth from its transform.
 */
#include "game/track/MapObject.h"

#include "engine/core/Transform.h"

namespace game {

float MapObject::PosY() const { return transform().position().y; }
float MapObject::PosZ() const { return transform().position().z; }

}  // namespace game
