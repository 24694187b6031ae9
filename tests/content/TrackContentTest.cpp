#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataRef.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Paths.h"
#include "engine/runtime/Runtime.h"
#include "game/run/GameConfig.h"
#include "game/track/PieceText.h"
#include "game/track/TerrainConfig.h"
#include "game/track/TerrainStyle.h"
#include "game/track/TrackCheck.h"

namespace {

namespace fs = std::filesystem;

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
    const fs::path relative = fs::relative(entry.path(), root / "pieces" / "src").replace_extension();
    const std::string name = "pieces/" + relative.generic_string();
    SCOPED_TRACE(name);
    game::PieceSource piece;
    std::string error;
    ASSERT_TRUE(game::ParsePiece(*engine::ReadWholeFile(entry.path()), name, piece, error)) << error;
    const auto committed = engine::ReadWholeFile(root / (name + ".json"));
    ASSERT_TRUE(committed) << "no template: run build/debug/tools/piecegen";
    EXPECT_EQ(*committed, game::BuildPieceTemplate(piece).dump(1) + "\n") << "stale template: run build/debug/tools/piecegen";
    const auto rails = engine::ReadWholeFile(root / "models" / "track" / (game::TrackRailsMeshKey(piece.length) + ".json"));
    ASSERT_TRUE(rails);
    EXPECT_EQ(*rails, game::BuildTrackRailsMesh(piece.length).dump() + "\n");
    for (float stretch : game::SleeperStretches(piece.length)) {
      const auto sleepers = engine::ReadWholeFile(root / "models" / "track" / (game::TrackSleepersMeshKey(stretch) + ".json"));
      ASSERT_TRUE(sleepers) << stretch;
      EXPECT_EQ(*sleepers, game::BuildTrackSleepersMesh(stretch).dump() + "\n");
    }
    ++pieces;
  }
  EXPECT_GT(pieces, 0);
}

// Every configuration, style and piece a run can reach, through the streamer's own template.
TEST(TrackContent, ConfigurationsStylesAndPiecesKeepTheLoadRules) {
  engine::Runtime runtime(engine::RuntimeOptions{});
  engine::AssetStore& store = runtime.store();
  auto streamer = store.LoadBlocking<engine::JsonAsset>("track/TerrainManager");
  ASSERT_TRUE(streamer);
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
  pieces.push_back(fields["assetCoinsJetpack"].get<std::string>());
  pieces.push_back(fields["assetCoinsPogostick"].get<std::string>());
  for (const std::string& key : pieces) {
    auto piece = store.LoadBlocking<engine::JsonAsset>(key);
    ASSERT_TRUE(piece) << key;
    game::CheckTemplate(piece->json, key, store, result);
    store.Release(key);
  }
  EXPECT_TRUE(result.errors.empty()) << Joined(result.errors);
  EXPECT_TRUE(result.warnings.empty()) << Joined(result.warnings);
}

}  // namespace
