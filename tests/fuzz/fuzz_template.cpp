// The template reader: any JSON tree instanced with the game's registered components.
#include "tests/fuzz/ContentWorld.h"
#include "tests/fuzz/FuzzSupport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::QuietLog quiet;
  // Built on the first input and reused for all later ones, so each tree has to be destroyed again
  // or the active scene would grow from run to run.
  static fuzz::ContentWorld* world = new fuzz::ContentWorld;
  const engine::Json json = engine::Json::parse(fuzz::Text(data, size), nullptr, false);
  if (json.is_discarded()) return 0;
  if (engine::Node* root =
          engine::InstantiateTree(json, "fuzz.json", world->engine.activeScene(), nullptr, &world->store, false))
    engine::DestroyImmediate(root);
  return 0;
}
