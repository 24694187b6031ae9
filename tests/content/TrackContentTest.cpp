/*
 * Checks the track content against the code that generates and loads it. One test parses each
 * piece source, rebuilds its template and track meshes in memory and compares them with the
 * committed files. Another follows the references from the streamer's template through
 * configurations and styles to the pieces, and collects broken load rules in one result. The last
 * instantiates the pieces and compares their height in world space with the haze.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataRef.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/run/GameConfig.h"
#include "game/track/PieceText.h"
#include "game/track/TerrainConfig.h"
#include "game/track/TerrainStyle.h"
#include "game/track/TrackCheck.h"

namespace {

namespace fs = std::filesystem;

// Puts each message on its own line, so that a failed check prints the whole list at once.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(TrackContent, EveryPieceSourceKeepsTheRulesAndMatchesItsTemplate) {
  const fs::path root = engine::ContentRoot();
  int pieces = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root / "pieces" / "src")) {
    if (entry.path().extension() != ".piece") continue;
    // The path below src, without its extension, becomes the key: pieces/src/a/b.piece gives
    // pieces/a/b, whose template is pieces/a/b.json under the content root.
    const fs::path relative = fs::relative(entry.path(), root / "pieces" / "src").replace_extension();
    const std::string name = "pieces/" + relative.generic_string();
    SCOPED_TRACE(name);
    game::PieceSource piece;
    std::string error;
    ASSERT_TRUE(game::ParsePiece(*engine::ReadWholeFile(entry.path()), name, piece, error)) << error;
    const auto committed = engine::ReadWholeFile(root / (name + ".json"));
    ASSERT_TRUE(committed) << "no template: run build/debug/tools/piecegen";
    // A byte-for-byte comparison, so the one-space indent and the final newline count as well. The
    // meshes below are compared in compact form instead.
    EXPECT_EQ(*committed, game::BuildPieceTemplate(piece).dump(1) + "\n") << "stale template: run build/debug/tools/piecegen";
    // The mesh key depends on the length alone, so pieces of equal length share one rails file.
    const auto rails = engine::ReadWholeFile(root / "models" / "track" / (game::TrackRailsMeshKey(piece.length) + ".json"));
    ASSERT_TRUE(rails);
    EXPECT_EQ(*rails, game::BuildTrackRailsMesh(piece.length).dump() + "\n");
    // One length can need several sleeper meshes, one for each stretch value.
    for (float stretch : game::SleeperStretches(piece.length)) {
      const auto sleepers = engine::ReadWholeFile(root / "models" / "track" / (game::TrackSleepersMeshKey(stretch) + ".json"));
      ASSERT_TRUE(sleepers) << stretch;
      EXPECT_EQ(*sleepers, game::BuildTrackSleepersMesh(stretch).dump() + "\n");
    }
    ++pieces;
  }
  // Without this an empty source folder would pass, since the loop would check nothing.
  EXPECT_GT(pieces, 0);
}

// Every configuration, style and piece a run can reach, through the streamer's own template.
TEST(TrackContent, ConfigurationsStylesAndPiecesKeepTheLoadRules) {
  engine::Runtime runtime(engine::RuntimeOptions{});
  engine::AssetStore& store = runtime.store();
  auto streamer = store.LoadBlocking<engine::JsonAsset>("track/TerrainManager");
  ASSERT_TRUE(streamer);
  // A reference into the loaded JSON, which has to stay loaded while fields is in use. The
  // streamer must be the first component of its template.
  const engine::Json& fields = streamer->json["components"][0];
  engine::FieldContext context(streamer->file, &store);
  std::vector<engine::DataRef<game::TerrainConfig>> configs;
  std::string error;
  ASSERT_TRUE(engine::ReadField(fields["allTerrainConfigs"], configs, context, error)) << error;
  game::TrackCheckResult result;
  game::CheckConfigs(configs, store, result);

  std::vector<std::string> pieces;
  auto addStyle = [&](const game::TerrainStyle& style) {
    for (const std::string& piece : style.Assets) pieces.push_back(piece);
  };
  // Follows each configuration along nextTerrain until it is null, so later terrains of a run are
  // included. A piece named by several styles is listed, and checked, more than once.
  for (const auto& config : configs)
    for (const game::TerrainConfig* c = config.get(); c; c = c->nextTerrain.get()) {
      addStyle(*c->guideStyle);
      for (const auto& style : c->allStyles) addStyle(*style);
    }
  auto gameConfig = game::GameConfig::Load("GameConfig");
  ASSERT_TRUE(gameConfig);
  for (const game::RunSpeedByLv& row : gameConfig->runSpeedsBylv) {
    ASSERT_TRUE(row.CurrentterrainStyle) << "every speed row names its harder style";
    game::CheckStyle(*row.CurrentterrainStyle, row.CurrentterrainStyle.key, store, result);
    addStyle(*row.CurrentterrainStyle);
  }
  // The two coin pieces are named directly in the streamer's fields and belong to no style list
  // gathered above.
  pieces.push_back(fields["assetCoinsJetpack"].get<std::string>());
  pieces.push_back(fields["assetCoinsPogostick"].get<std::string>());
  for (const std::string& key : pieces) {
    auto piece = store.LoadBlocking<engine::JsonAsset>(key);
    ASSERT_TRUE(piece) << key;
    game::CheckTemplate(piece->json, key, store, result);
    // Pairs with the load above, so the pieces are not all held at once.
    store.Release(key);
  }
  EXPECT_TRUE(result.errors.empty()) << Joined(result.errors);
  // Warnings fail the test just as errors do.
  EXPECT_TRUE(result.warnings.empty()) << Joined(result.warnings);
}


// The see-through haze is cut off at the height of the tallest scenery a run streams in: above it
// the haze would blend over sky of its own colour. Every piece must stay below the haze's top.
TEST(TrackContent, NoPieceRisesAboveTheSeeThroughHaze) {
  engine::Runtime runtime(engine::RuntimeOptions{});
  engine::AssetStore& store = runtime.store();
  engine::Node* streamer = store.Instantiate("track/TerrainManager", nullptr);
  ASSERT_TRUE(streamer);
  // Takes the highest of the eight corners of the mesh's bounding box in world space. All eight
  // are needed because a rotation can lift any of them. The bits of the counter pick the sides:
  // corner 5 is binary 101, so max x, min y and max z.
  const auto topOf = [](const engine::MeshRenderer& r) {
    const engine::MeshBounds& b = r.mesh->bounds();
    const glm::mat4 world = r.transform().localToWorldMatrix();
    float top = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y, (corner & 4) ? b.max.z : b.min.z);
      top = std::max(top, glm::vec3(world * glm::vec4(p, 1.0f)).y);
    }
    return top;
  };
  // Ends up as the lower of the two haze tops, so a piece has to stay below both.
  float hazeTop = 1e9f;
  for (const char* name : {"Haze1", "Haze2"}) {
    engine::Node* haze = streamer->Find(std::string("FarFade/") + name);
    ASSERT_TRUE(haze) << name;
    const auto* r = haze->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(r && r->mesh) << name;
    hazeTop = std::min(hazeTop, topOf(*r));
  }
  std::vector<std::string> keys;
  for (const auto& entry : fs::recursive_directory_iterator(engine::ContentRoot() / "pieces")) {
    // The .piece sources lie under the same folder and are passed over by their extension; the
    // templates give keys relative to pieces.
    if (entry.path().extension() != ".json") continue;
    keys.push_back("pieces/" + fs::relative(entry.path(), engine::ContentRoot() / "pieces").replace_extension().generic_string());
  }
  auto streamerText = store.LoadBlocking<engine::JsonAsset>("track/TerrainManager");
  ASSERT_TRUE(streamerText);
  // The streamer's coin pieces are added by key, so they are covered wherever they are stored.
  for (const char* field : {"assetCoinsJetpack", "assetCoinsPogostick"})
    keys.push_back(streamerText->json["components"][0][field].get<std::string>());
  ASSERT_FALSE(keys.empty());
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    engine::Node* piece = store.Instantiate(key, nullptr);
    ASSERT_TRUE(piece);
    std::vector<engine::MeshRenderer*> renderers;
    piece->GetComponentsInChildren(renderers, true);
    // A renderer without a mesh has no bounds to measure.
    for (const engine::MeshRenderer* r : renderers)
      if (r->mesh) EXPECT_LE(topOf(*r), hazeTop) << r->node().name();
  }
}

}  // namespace
