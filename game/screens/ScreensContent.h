// The screens' component types.
// Called once at start-up, in the order the composition root gives.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterScreensContent(engine::ComponentRegistry& registry);

}  // namespace game
