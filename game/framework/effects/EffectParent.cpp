#include "game/framework/effects/EffectParent.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "game/framework/effects/EffectManager.h"

namespace game {
namespace {
// Moves shorter than 0.00001 units count as none.
constexpr float kMinMoveSq = 1e-10f;
}  // namespace

void EffectParent::OnCreated() {
  oldPos = transform().position();
  seenStamp_ = transform().changeStamp();
}

void EffectParent::Update() {
  // The stamp changes whenever this transform or a parent moves: a still parent costs no maths.
  const uint64_t stamp = transform().changeStamp();
  if (stamp == seenStamp_) return;
  seenStamp_ = stamp;
  const glm::vec3 position = transform().position();
  if (glm::distance2(position, oldPos) < kMinMoveSq) return;
  oldPos = position;
  if (EffectManager::haveInstance()) EffectManager::Instance()->OnEffectParentPosChange(node());
}

void EffectParent::OnDestruct() {
  if (EffectManager::haveInstance()) EffectManager::Instance()->OnEffectParentDestory(node());
}

}  // namespace game
