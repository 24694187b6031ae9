// The component registrations of the developer panel and the privacy dialog.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDevScreens(engine::ComponentRegistry& registry);

}  // namespace game
