// What the two preview renderers share: the render texture their camera draws into and
// moving a staged model onto the layer only the preview camera sees.
#pragma once
#include <memory>
#include <string>

namespace engine {
class Camera;
class Node;
class RenderTexture;
}  // namespace engine

namespace game {

// A render texture of that size, set as the camera's target (when there is a camera).
std::shared_ptr<engine::RenderTexture> MakePreviewTexture(engine::Camera* camera, int width, int height,
                                                          const std::string& name);
// Puts the node and everything below it on `layer`.
void SetLayerDeep(engine::Node& node, int layer);

}  // namespace game
