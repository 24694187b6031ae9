#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/run/GamePlayer.h"
#include "game/screens/main/UIMain.h"
#include "game/track/GameTerrain.h"
#include "game/track/MapCoinLine.h"
#include "game/track/TerrainManager.h"
#include "tests/support/Harness.h"

namespace {

using game::GameState;
namespace GameManager = game::GameManager;

// The real game with the real pieces: a run streams on without end on each map, with
// two live pieces, their coin lines revealed as they come near.
TEST(TrackRun, EveryMapStreamsOnWithItsOwnPiecesAndRevealsItsCoins) {
  test::Harness game;
  GameManager::ResetRunState();
  ASSERT_TRUE(game.SaveReturningPlayer());  // a normal run, not the tutorial
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(game.StepUntil([] { return game::UISystem::haveInstance() && game::UISystem::Instance()->CheckUIShow<game::UIMain>(); }, 1200));
  game.PressKey(engine::KeyCode::Return);  // Submit
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == GameState::Play; }, 600));
  game::TerrainManager* track = game::TerrainManager::Instance();
  ASSERT_TRUE(track);
  struct Map {
    game::MapType type;
    const char* prefix;
  };
  for (const Map& map : {Map{game::MapType::Normal, "N_"}, Map{game::MapType::Sewer, "S_"}, Map{game::MapType::Roof, "R_"}}) {
    SCOPED_TRACE(map.prefix);
    bool finished = false;
    track->ChangeTerrian(map.type, [&] { finished = true; });
    ASSERT_TRUE(game.StepUntil([&] { return finished; }, 60));
    track->OnRestart();
    GameManager::SetGameState(GameState::Play);
    std::set<std::string> pieces;
    int revealed = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
      // The runner stands aside (no moves, no falls into water or gaps, no crashes): only the track is tried here.
      if (game::GamePlayer* player = GameManager::gamePlayer.get()) {
        player->IsInvincible = true;
        player->SetEnabled(false);
      }
      game.Step();
      ASSERT_EQ(GameManager::gameState(), GameState::Play);
      ASSERT_EQ(track->usedList.size(), 2u);
      pieces.insert(track->terrainB.get()->node().name());
      for (const auto& line : track->terrainA.get()->lstCoinLines)
        if (const game::MapCoinLine* l = line.get(); l && l->IsShowing()) ++revealed;
    }
    EXPECT_GE(pieces.size(), 3u);
    for (const std::string& piece : pieces) EXPECT_EQ(piece.rfind(map.prefix, 0), 0u) << piece;
    EXPECT_GT(revealed, 0) << "no coin line came into view";
  }
  GameManager::ResetRunState();
}

}  // namespace
