// The component registrations of the upgrades screen's family.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterUpgradeScreens(engine::ComponentRegistry& registry);

}  // namespace game
