// The run's tuning records and components.
// Called once at start-up, in the order the composition root gives.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterRunContent(engine::ComponentRegistry& registry);

}  // namespace game
