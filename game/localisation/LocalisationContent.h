// The self-localising texts.
// Called once at start-up, in the order the composition root gives.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLocalisationContent(engine::ComponentRegistry& registry);

}  // namespace game
