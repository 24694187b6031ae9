// The component types of the events hub and the map challenge screens.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterEventsScreens(engine::ComponentRegistry& registry);

}  // namespace game
