/*
 * Sets up a preview camera's render target and moves whole node trees onto a layer.
 */
#include "game/screens/preview/PreviewStage.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace game {

std::shared_ptr<engine::RenderTexture> MakePreviewTexture(engine::Camera* camera, int width, int height,
                                                          const std::string& name) {
  // A width or height of 0 or less becomes 1 pixel.
  auto texture = std::make_shared<engine::RenderTexture>(std::max(width, 1), std::max(height, 1));
  texture->name = name;
  if (camera) camera->targetTexture = texture;
  return texture;
}

void SetLayerDeep(engine::Node& node, int layer) {
  node.SetLayer(layer);
  // Empty and destroyed children are skipped, along with everything below them.
  for (const auto& child : node.children())
    if (child && !child->IsDestroyed()) SetLayerDeep(*child, layer);
}

}  // namespace game
