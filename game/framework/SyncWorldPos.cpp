/*
 * Copies a followed node's position to this object in LateUpdate, in one of three ways chosen by
 * syncType. An empty target handle leaves the object where it is.
 */
#include "game/framework/SyncWorldPos.h"

#include "engine/core/Transform.h"

namespace game {

void SyncWorldPos::LateUpdate() {
  const engine::Node* target = syncNode.get();
  if (!target) return;
  engine::Transform& own = transform();
  const glm::vec3 targetPosition = target->transform().position();
  const engine::Transform* parent = own.parent();
  switch (syncType) {
    case SyncPosType::LocalXZ: {
      const glm::vec3 d = targetPosition - (parent ? parent->position() : glm::vec3(0.0f));
      // The mat3 drops the matrix's translation, which is why the parent's position is subtracted
      // first.
      const glm::vec3 v = parent ? glm::mat3(parent->worldToLocalMatrix()) * d : d;
      own.SetLocalPosition({v.x + offset.x, offset.y, v.z + offset.z});
      break;
    }
    case SyncPosType::LocalY: {
      const float h = targetPosition.y - (parent ? parent->position().y : 0.0f);
      // The floor applies before the offset: h = -2, minY = 0 and offset.y = 0.5 give a height of
      // 0.5.
      own.SetLocalPosition({offset.x, glm::max(minY, h) + offset.y, offset.z});
      break;
    }
    default:
      own.SetPosition(targetPosition + offset);
      break;
  }
}

}  // namespace game
