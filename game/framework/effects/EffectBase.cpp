/*
 * Ends an effect's use by hiding, pooling or destroying it, and tells the effect manager when the
 * component dies. The _isRemoved flag lets one removal through until the component is enabled
 * again.
 */
#include "game/framework/effects/EffectBase.h"

#include "engine/core/Engine.h"
#include "game/framework/effects/EffectManager.h"

namespace game {

void EffectBase::Remove(bool destroy) {
  if (_isRemoved) return;
  _isRemoved = true;
  if (!destroy) {
    node().SetActive(false);
    return;
  }
  if (MakeByManager && EffectManager::haveInstance())
    EffectManager::Instance()->Recover(*this);
  else
    engine::Destroy(&node());
}

void EffectBase::SetParent(engine::Node* parent, bool worldPositionStays) {
  node().SetParent(parent, worldPositionStays);
  // Keeping the world position also keeps the rotation; otherwise both local values are reset, the
  // quaternion (w first) being the identity.
  if (worldPositionStays) return;
  transform().SetLocalPosition(glm::vec3(0.0f));
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void EffectBase::OnDestruct() {
  if (!EffectManager::haveInstance()) return;
  MakeByManager = false;
  EffectManager::Instance()->OnEffectDestory(*this);
}

}  // namespace game
