// The game and content tests' entry point: everything content can name is registered
// before any test, as the app does it.
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "game/GameContent.h"

int main(int argc, char** argv) {
  game::RegisterGameContent(engine::ComponentRegistry::Instance());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
