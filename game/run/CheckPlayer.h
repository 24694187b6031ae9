// Sits on the light strip of a revive on the Sewer map and puts the effect back in its
// pool in the frame the run is lost. One per strip: a pooled strip keeps its watcher.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}

namespace game {

class EffectController;

class CheckPlayer : public engine::Component {
 public:
  engine::Handle<engine::Node> target;
  engine::Handle<EffectController> effectController;

  void SetTarget(engine::Node* target, EffectController* effectController);
  void Update() override;
};

}  // namespace game
