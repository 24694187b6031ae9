// A line effect between two points: drawn in the effect's own space from its origin to
// the far point, and removed (pooled when the manager made it) after keepTime seconds
// of real time.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/render/LineRenderer.h"
#include "game/framework/effects/EffectBase.h"

namespace game {

class EffectLinker : public EffectBase {
 public:
  // The line that draws the link; when unset, the first one on the object or its active children.
  engine::Handle<engine::LineRenderer> lineRenderer;
  float keepTime = 1.0f;  // seconds the line stays

  // Fire and forget. Without a line renderer: the warning "EffectLinker lineRenderer is null.".
  void Show(const glm::vec3& from, const glm::vec3& to);

  void OnCreated() override;

 private:
  static engine::Task<> RemoveLater(EffectHandle<EffectLinker> self, int delayMs);
};

}  // namespace game
