// Registers the trail and badge widgets with the template loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterScreenWidgets(engine::ComponentRegistry& registry);

}  // namespace game
