// The physics module's components and the layer names templates use.
// Called once at start-up, in the order the composition root gives.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine {

void RegisterPhysicsContent(ComponentRegistry& registry);

}  // namespace engine
