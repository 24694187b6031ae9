// The UI demo's panels.
// Called once at start-up, in the order the composition root gives.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDemoContent(engine::ComponentRegistry& registry);

}  // namespace game
