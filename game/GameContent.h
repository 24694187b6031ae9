// Everything content can name: the engine's modules, then each game subsystem.
// The app calls it before it loads the first scene; the test harness before any test.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Running it again changes nothing.
void RegisterGameContent(engine::ComponentRegistry& registry);

}  // namespace game
