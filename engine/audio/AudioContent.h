// The audio module's components and the clip loader.
// Called once at start-up, in the order the composition root gives.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine {

void RegisterAudioContent(ComponentRegistry& registry);

}  // namespace engine
