// The track's components and data assets.
// Called once at start-up, in the order the composition root gives.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterTrackContent(engine::ComponentRegistry& registry);

}  // namespace game
