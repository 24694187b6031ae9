// The device components: gamepad navigation, the simulator overlay, vibration.
// Called once at start-up, in the order the composition root gives.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDeviceContent(engine::ComponentRegistry& registry);

}  // namespace game
