// The runner's components: the body, the hero model's animation side, carried items and the camera rig.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterRunnerContent(engine::ComponentRegistry& registry);

}  // namespace game
