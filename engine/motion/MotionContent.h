// The motion module's components and the animator controller loader.
// Called once at start-up, in the order the composition root gives.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine {

void RegisterMotionContent(ComponentRegistry& registry);

}  // namespace engine
