// A bare engine over the real content, for feeding the loaders; the fuzzed file is one more catalog entry.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/GameContent.h"

namespace fuzz {

struct ContentWorld {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lanerun-fuzz-" + std::to_string(::getpid()) + ".json");
  engine::Engine engine;
  engine::AssetStore store{LANERUN_CONTENT_DIR, MakeCatalog(file)};
  ContentWorld() {
    game::RegisterGameContent(engine::ComponentRegistry::Instance());  // everything the content names
    engine.AddSystem(&store);
  }
  ~ContentWorld() { std::filesystem::remove(file); }

  static engine::Catalog MakeCatalog(const std::filesystem::path& file) {
    engine::Catalog catalog;
    catalog.Load(std::filesystem::path(LANERUN_CONTENT_DIR) / "catalog.json");
    catalog.Add({"FuzzScene", file.string(), engine::AssetKind::Scene, {}, "fuzz-scene"});
    return catalog;
  }
};

}  // namespace fuzz
