/*
 * Shows a line and removes it after a wait on real time, through a detached task that holds only a
 * handle to the effect.
 */
#include "game/framework/effects/EffectLinker.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {

void EffectLinker::OnCreated() {
  if (!lineRenderer) lineRenderer = node().GetComponentInChildren<engine::LineRenderer>();
}

void EffectLinker::Show(const glm::vec3& from, const glm::vec3& to) {
  engine::LineRenderer* line = lineRenderer.get();
  if (!line) {
    engine::LogWarning("EffectLinker lineRenderer is null.");
    return;
  }
  transform().SetPosition(from);
  line->useWorldSpace = false;
  line->positions = {glm::vec3(0.0f), to - from};
  RemoveLater(this, static_cast<int>(std::max(keepTime, 0.0f) * 1000.0f)).Detach();
}

engine::Task<> EffectLinker::RemoveLater(EffectHandle<EffectLinker> self, int delayMs) {
  co_await engine::RealDelayMs{delayMs};
  // The handle reads empty once the effect has gone back to the pool, so an old timer cannot
  // remove a later use.
  if (EffectLinker* linker = self.get()) linker->Remove(true);
}

}  // namespace game
