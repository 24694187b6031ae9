// Registers the settings and language dialogs' components with the template loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterSettingsScreens(engine::ComponentRegistry& registry);

}  // namespace game
