// Draws the live particles of a particle system as speed lines on the HUD: each
// particle is a thin streak from its position back along its velocity, clear at
// the tail. The particle system simulates; this graphic only draws, taking the
// particles' local x and y as its own. The system's node sits far behind every
// camera, so the 3D pass never draws the same particles.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class UISpeedLines : public engine::Graphic {
 public:
  engine::Handle<engine::ParticleSystem> particles;
  float streakSec = 0.08f;  // a streak is as long as its particle travels in this time

  // Rebuilds the streaks each frame while particles live, and once more when the last has gone.
  void LateUpdate() override;

 protected:
  void PopulateMesh(std::vector<engine::UIVertex>& out) override;

 private:
  bool _drawn = false;
};

}  // namespace game
