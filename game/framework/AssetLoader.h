// Instances a template from the asset store under a node when its object
// starts: placed at `offset`, optionally as the first child, then handed to
// OnLoadFinish; the loader switches itself off once the instance is in place.
#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class AssetLoader : public engine::Component {
 public:
  std::string assetReference;           // a template's key or stable id
  engine::Handle<engine::Node> parent;  // none: this loader's own node
  glm::vec3 offset{0.0f};               // the instance's local position
  bool asFirstSibling = false;
  std::function<void(engine::Node*)> OnLoadFinish;

  void OnStarted() override;
};

}  // namespace game
