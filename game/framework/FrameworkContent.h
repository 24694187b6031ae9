// The framework's components: managers, effects and the UI panels and widgets.
// Called once at start-up, in the order the composition root gives.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterFrameworkContent(engine::ComponentRegistry& registry);

}  // namespace game
