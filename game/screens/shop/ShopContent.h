// Registers the shop's screens, widgets and popups with the component registry.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterShopScreens(engine::ComponentRegistry& registry);

}  // namespace game
