// A small world for the track: an engine with an asset store over the fixture pieces,
// styles and configurations beside this file (or the real content), a streamer on a
// node, and a random source whose draws the test writes down in advance.
#pragma once
#include <deque>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataRef.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/run/GameManagerRun.h"
#include "game/track/GameTerrain.h"
#include "game/track/TerrainManager.h"
#include "game/track/TrackRandom.h"

namespace game::testing {

// Each Range answers the next scripted value (checked against the range); an empty
// script answers the range's minimum.
class ScriptedRandom final : public TrackRandom {
 public:
  std::deque<int> script;
  int Range(int minInclusive, int maxExclusive) override {
    if (script.empty()) return minInclusive;
    const int v = script.front();
    script.pop_front();
    EXPECT_TRUE(v >= minInclusive && (v < maxExclusive || minInclusive == maxExclusive))
        << v << " is outside [" << minInclusive << ", " << maxExclusive << ")";
    return v;
  }
};

inline const std::filesystem::path kTrackFixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";

class TrackTestWorld : public ::testing::Test {
 protected:
  explicit TrackTestWorld(const std::filesystem::path& root = kTrackFixtures)
      : store(root, engine::BuildCatalog(root)) {
    engine.AddSystem(&store);
    GameManager::ResetRunState();
    GameManager::SetGameState(GameState::Play);
    GameManager::mapType = MapType::Normal;
    GameManager::IsGuide = false;
    GameManager::playGameData.Reset(1);
  }
  ~TrackTestWorld() override { engine.Shutdown(); }

  template <class T>
  engine::DataRef<T> Data(const std::string& key) {
    engine::FieldContext context("test", &store);
    engine::DataRef<T> ref;
    std::string error;
    EXPECT_TRUE(engine::ReadField(engine::Json(key), ref, context, error)) << error;
    return ref;
  }

  TerrainManager& MakeStreamer(const std::string& config) {
    engine::Node* node = engine.activeScene().CreateNode("TerrainManager");
    streamer = node->AddComponent<TerrainManager>();
    streamer->random = &random;
    streamer->terrainConfig = Data<TerrainConfig>(config);
    return *streamer;
  }

  std::string NameOf(const engine::Handle<GameTerrain>& piece) const {
    const GameTerrain* p = piece.get();
    return p ? p->node().name() : "";
  }
  float ZOf(const engine::Handle<GameTerrain>& piece) const { return piece.get()->transform().position().z; }

  void Frames(int n, float dtSec = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dtSec);
  }

  engine::Engine engine;
  engine::AssetStore store;
  ScriptedRandom random;
  TerrainManager* streamer = nullptr;
};

}  // namespace game::testing
