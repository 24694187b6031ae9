// The scene loader: any file loaded as a scene of the game's content.
#include "tests/fuzz/ContentWorld.h"
#include "tests/fuzz/FuzzSupport.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::QuietLog quiet;
  static fuzz::ContentWorld* world = new fuzz::ContentWorld;
  if (!engine::WriteWholeFile(world->file, fuzz::Text(data, size))) return 0;
  engine::LoadScene(world->engine, world->store, "FuzzScene");
  return 0;
}
