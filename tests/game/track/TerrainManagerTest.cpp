/*
 * Drives a terrain streamer over fixture configurations and reads back the pieces it has placed. A
 * test makes the streamer, starts it with Init or OnRestart, then either calls RandomNextTerrain
 * directly or steps engine frames, and checks the nearer piece terrainA, the one behind it in
 * line, terrainB, and the style in force. Draws come from the scripted random source, so a script
 * has to be set before the call that uses it. Score, map type, guide flag and game state are
 * globals in GameManager, which the tests set to steer a draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "game/player/PlayerData.h"
#include "game/run/GameConfig.h"
#include "tests/game/track/TrackTestWorld.h"

namespace game::testing {
namespace {

class TerrainManagerTest : public TrackTestWorld {
 protected:
  // Runs before the base destructor shuts the engine down. Both pointers are globals that outlive
  // the test, so a harder row left in place would reach later tests.
  ~TerrainManagerTest() override {
    GameManager::gameConfig.reset();
    GameManager::playerData.reset();
  }
  // A speed row in force whose harder style is `style`, due after `diffSeconds`.
  void HarderRow(const std::string& style, int diffSeconds) {
    auto config = std::make_shared<GameConfig>();
    RunSpeedByLv row;
    row.level = 999;
    row.DiffMapTime = diffSeconds;
    row.CurrentterrainStyle = Data<TerrainStyle>(style);
    row.runSpeeds = {1.0f};
    config->runSpeedsBylv.push_back(row);
    GameManager::gameConfig = config;
    GameManager::playerData = std::make_shared<PlayerData>();
  }
};

TEST_F(TerrainManagerTest, StylesProgressFromTheTutorialThroughTheScoresToTheLastStyle) {
  TerrainManager& track = MakeStreamer("ConfigA");
  track.Init(true);
  EXPECT_EQ(track.nowStyle().key, "StyleTutorial");
  EXPECT_TRUE(GameManager::IsGuide && GameManager::GuideOpLimitLeft && GameManager::GuideOpLimitRight &&
              GameManager::GuideOpLimitDoubleClick);
  EXPECT_EQ(NameOf(track.terrainA), "Tutorial");
  // Positions are piece centres. This start gives 50 - 5 - 10 = 35, while the restart below gives
  // 45, the difference being the offset of 10. B then sits at 135, its near edge at 85 where A's
  // far edge is.
  EXPECT_FLOAT_EQ(ZOf(track.terrainA), 50.0f - 5.0f - 10.0f) << "a run built by Init starts with the offset";
  EXPECT_EQ(NameOf(track.terrainB), "P1");
  EXPECT_FLOAT_EQ(ZOf(track.terrainB), ZOf(track.terrainA) + 100.0f) << "B starts where A ends";
  EXPECT_FALSE(track.isRunning);

  // A value other than 100, so the check below proves that the restart writes the score again.
  track.styleChangeScore = 5;  // as a played tutorial leaves it
  track.OnRestart();
  EXPECT_EQ(track.nowStyle().key, "StyleA") << "a restart never builds the tutorial track";
  EXPECT_EQ(track.styleChangeScore, 100) << "the first style's own leaving score";
  EXPECT_EQ(NameOf(track.terrainA), "Start");
  EXPECT_FLOAT_EQ(ZOf(track.terrainA), 45.0f) << "no start offset on a restart";
  EXPECT_TRUE(track.isRunning);

  GameManager::playGameData.Reset(1);
  // 150 is past StyleA's leaving score of 100, so the next placement moves on to StyleB.
  GameManager::playGameData.AddScore(150);
  track.RandomNextTerrain();
  EXPECT_EQ(track.nowStyle().key, "StyleB") << "the score passed the first style's";
  EXPECT_EQ(track.styleChangeScore, 0);
  EXPECT_TRUE(NameOf(track.terrainB) == "B1" || NameOf(track.terrainB) == "B2");
  // StyleB's score of 0 is also below 150, yet there is no later style to move to, so a second
  // placement must stay in it.
  track.RandomNextTerrain();
  EXPECT_EQ(track.nowStyle().key, "StyleB") << "the last style is kept";
  EXPECT_EQ(track.usedList.size(), 2u);
}

TEST_F(TerrainManagerTest, RecentListAndRunCountersFollowEveryPlacement) {
  TerrainManager& track = MakeStreamer("ConfigA");
  // OnRestart takes the first two values and RandomNextTerrain the third. A value is an index into
  // the candidates left after filtering: with P1 recent, index 0 is P2.
  random.script = {0, 0, 0};  // the start, P1, then the one piece that is not recent
  track.OnRestart();
  // The list holds asset keys, not node names, and the start piece is not entered in it.
  EXPECT_EQ(track._igoneList, (std::vector<std::string>{"pieces/f/P1"})) << "StyleA keeps one recent piece";
  track.RandomNextTerrain();
  EXPECT_EQ(NameOf(track.terrainB), "P2");
  EXPECT_EQ(track._igoneList, (std::vector<std::string>{"pieces/f/P2"}));
  // Start, P1 and P2 make three static placements in a row; the start piece counts here although
  // the recent list leaves it out.
  EXPECT_EQ(track._successionStaticNum, 3);
  EXPECT_EQ(track._successionDynamicNum, 0);
  EXPECT_TRUE(track.IgoneStatic());
}

TEST_F(TerrainManagerTest, AForcedHarderPieceStillMakesTheStyleSwitchThePieceBeforeAskedFor) {
  TerrainManager& track = MakeStreamer("ConfigNext");
  // Due from the first moment, yet the piece that Init puts in B is still ToB, so forcing begins
  // with the next placement.
  HarderRow("StyleHard", 0);
  track.Init(false);
  ASSERT_EQ(NameOf(track.terrainB), "ToB");
  track.RandomNextTerrain();
  EXPECT_TRUE(NameOf(track.terrainB) == "Hard1" || NameOf(track.terrainB) == "Hard2") << NameOf(track.terrainB);
  // The forced piece takes the place of the one drawn, but the style change that ToB carries must
  // still happen, or the run would stay in the old style.
  EXPECT_EQ(track.nowStyle().key, "StyleB") << "ToB's switch is not swallowed";
  EXPECT_FLOAT_EQ(track._diffTime, 0.0f);
  track.RandomNextTerrain();
  EXPECT_TRUE(NameOf(track.terrainB) == "Hard1" || NameOf(track.terrainB) == "Hard2") << "still due: DiffMapTime 0";
}

TEST_F(TerrainManagerTest, NoHarderPieceOnOtherMapsInTheTutorialOrBeforeItIsDue) {
  struct Case {
    const char* what;
    MapType map;
    bool guide;
    int diffSeconds;
  };
  // Each row has one condition that holds the harder piece back. In the last one no frame has
  // passed, so 0 of the 60 seconds have elapsed.
  const Case cases[] = {{"Sewer map", MapType::Sewer, false, 0},
                        {"Roof map", MapType::Roof, false, 0},
                        {"tutorial", MapType::Normal, true, 0},
                        {"not due yet", MapType::Normal, false, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerrainManager& track = MakeStreamer("ConfigA");
    HarderRow("StyleHard", c.diffSeconds);
    track.OnRestart();
    // Map type and guide flag are set after the restart, so the placement sees the values of the
    // case whatever the restart does to them.
    GameManager::mapType = c.map;
    GameManager::IsGuide = c.guide;
    track.RandomNextTerrain();
    // rfind with position 0 is a prefix test: it returns 0 exactly when the name begins with
    // "Hard".
    EXPECT_NE(NameOf(track.terrainB).rfind("Hard", 0), 0u) << NameOf(track.terrainB);
    // The cases share one engine, so the old streamer is destroyed and given a frame to go before
    // the next is made.
    engine::Destroy(&track.node());
    Frames(1);
  }
}

TEST_F(TerrainManagerTest, HandOverKeepsTwoLivePiecesPlacedBeforeTheyCanBeSeen) {
  TerrainManager& track = MakeStreamer("ConfigA");
  track.OnRestart();
  int handOvers = 0;
  const GameTerrain* lastA = track.terrainA.get();
  // At speed 20 a frame of 0.1 s moves 2 units, so 600 frames cover 1200 units, about 12 pieces of
  // 100. The check for more than 9 leaves room for where the run starts and ends.
  for (int frame = 0; frame < 600; ++frame) {
    Frames(1, 0.1f);
    ASSERT_EQ(track.usedList.size(), 2u) << "frame " << frame;
    const GameTerrain* a = track.terrainA.get();
    const GameTerrain* b = track.terrainB.get();
    ASSERT_TRUE(a && b);
    // B's near edge must meet A's far edge on every frame, also on one where a hand-over has just
    // happened; a gap or overlap would show here.
    EXPECT_NEAR(ZOf(track.terrainB) - 0.5f * b->Length, ZOf(track.terrainA) + 0.5f * a->Length, 1e-3f);
    // The runner sees at least the length of a piece less its hand-over distance ahead.
    EXPECT_GE(ZOf(track.terrainB) + 0.5f * b->Length, 100.0f - b->HideDistance - 25.0f - 2.0f);
    if (a != lastA) ++handOvers;
    lastA = a;
  }
  EXPECT_GT(handOvers, 9) << "600 frames of 2 units over pieces of 100";
}

TEST_F(TerrainManagerTest, AFrameAdvancesAtMostATenthOfASecondWhileTheClockCountsAll) {
  TerrainManager& track = MakeStreamer("ConfigA");
  track.OnRestart();
  const float before = ZOf(track.terrainA);
  Frames(1, 0.25f);
  // The frame lasts 0.25 s, but movement is capped at 0.1 s: 2 units instead of 5. The clock for
  // the harder piece still takes the full 0.25.
  EXPECT_NEAR(before - ZOf(track.terrainA), 20.0f * 0.1f, 1e-4f);
  EXPECT_NEAR(track._diffTime, 0.25f, 1e-6f);
  for (GameState frozen : {GameState::Pause, GameState::Menu}) {
    GameManager::SetGameState(frozen);
    const float z = ZOf(track.terrainA);
    Frames(3);
    // Compared for equality, since a frozen track must not creep at all.
    EXPECT_FLOAT_EQ(ZOf(track.terrainA), z);
  }
}

TEST_F(TerrainManagerTest, TheRewindKeepsTheRunnerOnGroundAndEndsOnce) {
  TerrainManager& track = MakeStreamer("ConfigA");
  // 400 units a second is 40 a frame at 0.1 s, while the run below covers only 60 units before the
  // rewind. Without a limit, two frames would undo it.
  track.backSpeed = 400.0f;  // far more than the piece behind the runner allows
  track.backSpeedCurve = engine::Curve::Line(0.0f, 1.0f, 10.0f, 1.0f);
  track.OnRestart();
  Frames(30, 0.1f);
  GameManager::SetGameState(GameState::Failed);
  track.isRunning = false;
  // Counts calls, so the check for 1 catches both a callback that never comes and one repeated on
  // later frames.
  int ended = 0;
  track.DoBack([&] { ++ended; });
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1, 0.1f);
    const GameTerrain* a = track.terrainA.get();
    ASSERT_TRUE(a);
    EXPECT_LT(ZOf(track.terrainA) - a->HalfLength(), 0.0f) << "piece A's back edge stays behind the runner";
  }
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(track.isBacking);
  GameManager::SetGameState(GameState::Play);
  track.isRunning = true;
  // Taken after the rewind has ended: if it left A beyond its hand-over point, the very next frame
  // would swap it.
  const GameTerrain* a = track.terrainA.get();
  Frames(1);
  EXPECT_EQ(track.terrainA.get(), a) << "no hand-over loop after the rewind";
}

TEST_F(TerrainManagerTest, APieceThatCannotBePlacedIsReplacedByAnotherDraw) {
  TerrainManager& track = MakeStreamer("ConfigBroken");
  // Index 0 of the second draw is the broken piece; its failed placement triggers a third draw,
  // where index 1 is P1.
  random.script = {0, 0, 1};  // start, then Broken, then P1
  // Must exist before the restart, because the error is logged during it.
  engine::CaptureLog log;
  track.OnRestart();
  EXPECT_EQ(NameOf(track.terrainB), "P1");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'pieces/f/Broken' has no GameTerrain"));
  EXPECT_EQ(track.usedList.size(), 2u);
}

TEST_F(TerrainManagerTest, ConfigurationsFollowTheLevelChainAndTheMapType) {
  TerrainManager& track = MakeStreamer("ConfigLevel1");
  track.TryChangeTerrainConfig(4);
  EXPECT_EQ(track.terrainConfig.key, "ConfigLevel1");
  // Level 5 is the first that leads on from ConfigLevel1; level 4 still keeps it.
  track.TryChangeTerrainConfig(5);
  EXPECT_EQ(track.terrainConfig.key, "ConfigLevel2");

  // Normal finds the first entry and Sewer the second, so the order of this list matters.
  track.allTerrainConfigs = {Data<TerrainConfig>("ConfigA"), Data<TerrainConfig>("ConfigNext"), Data<TerrainConfig>("ConfigLeads")};
  track.terrainConfig = track.allTerrainConfigs[0];
  // Set to differ from the map asked for next, so that a write to it would show.
  GameManager::mapType = MapType::Roof;
  int finished = 0;
  track.ChangeTerrian(MapType::Normal, [&] { ++finished; });
  EXPECT_EQ(finished, 1) << "the configuration in use: at once";
  EXPECT_EQ(GameManager::mapType, MapType::Roof) << "and the map type is left as it was";
  // Holds asset loads until the test completes them. This separates what changes at once, the
  // configuration and map type, from the callback, which waits for the preload.
  store.SetManualCompletion(true);
  track.ChangeTerrian(MapType::Sewer, [&] { ++finished; });
  EXPECT_EQ(track.terrainConfig.key, "ConfigNext");
  EXPECT_EQ(GameManager::mapType, MapType::Sewer);
  // The pending list is read again on each pass, because completing a key changes it.
  while (!store.PendingKeys().empty()) {
    EXPECT_EQ(finished, 1) << "not before its preload is done";
    store.CompletePending(store.PendingKeys().front());
  }
  EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace game::testing
