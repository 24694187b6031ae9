// The component types of the daily screens, for templates to name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDailyScreens(engine::ComponentRegistry& registry);

}  // namespace game
