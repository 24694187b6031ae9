// The engine tests' entry point: the engine's content is registered before any test,
// as the runtime does it.
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/runtime/EngineContent.h"

int main(int argc, char** argv) {
  engine::RegisterEngineContent(engine::ComponentRegistry::Instance());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
