// The component registrations of the missions and achievements screens.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterMissionScreens(engine::ComponentRegistry& registry);

}  // namespace game
