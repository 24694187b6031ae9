/*
 * Turns moving particles into flat quads for the UI mesh. LateUpdate decides whether a rebuild is
 * due and PopulateMesh does it. The _drawn flag links the two by remembering whether the last mesh
 * held a streak, so that leftover streaks are cleared once and an idle system costs no further
 * rebuilds.
 */
#include "game/screens/run/UISpeedLines.h"

#include <glm/glm.hpp>

#include "engine/render/ParticleSystem.h"

namespace game {

void UISpeedLines::LateUpdate() {
  const engine::ParticleSystem* system = particles.get();
  const bool alive = system && system->particleCount() > 0;
  if (alive || _drawn) SetVerticesDirty();
}

void UISpeedLines::PopulateMesh(std::vector<engine::UIVertex>& out) {
  _drawn = false;
  const engine::ParticleSystem* system = particles.get();
  if (!system) return;
  for (const engine::Particle& p : system->particles()) {
    if (!p.alive) continue;
    const glm::vec2 head(p.position.x, p.position.y);
    const glm::vec2 velocity(p.velocity.x, p.velocity.y);
    const float speed = glm::length(velocity);
    // A particle that hardly moves has no usable direction, and the division below would fail at
    // speed 0.
    if (speed < 1e-3f) continue;
    const glm::vec2 along = velocity / speed;
    // Half the size goes to each side of the axis: for a direction of (1, 0) and a size of 4,
    // across is (0, 2) and the streak is 4 wide.
    const glm::vec2 across = glm::vec2(-along.y, along.x) * (system->SizeOf(p) * 0.5f);
    // At a speed of 500 and the default 0.08 s the tail lies 40 units behind the head.
    const glm::vec2 tail = head - along * (speed * streakSec);
    const glm::vec4 headColour = system->ColorOf(p) * color;
    const glm::vec4 tailColour(headColour.r, headColour.g, headColour.b, 0.0f);
    const engine::UIVertex tailLeft{{tail + across, 0.0f}, tailColour, {0.0f, 0.0f}};
    const engine::UIVertex tailRight{{tail - across, 0.0f}, tailColour, {0.0f, 0.0f}};
    const engine::UIVertex headLeft{{head + across, 0.0f}, headColour, {1.0f, 0.0f}};
    const engine::UIVertex headRight{{head - across, 0.0f}, headColour, {1.0f, 0.0f}};
    // Two triangles that share the diagonal from tailLeft to headRight.
    out.insert(out.end(), {tailLeft, headLeft, headRight, headRight, tailRight, tailLeft});
    _drawn = true;
  }
}

}  // namespace game
