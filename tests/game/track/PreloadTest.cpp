/*
 * Checks that preloading ends exactly once, after the last of its loads, including loads that
 * begin while others are finishing. The first test completes loads by hand in a chosen order; the
 * second lets frames complete them and includes a piece that does not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "tests/game/track/TrackTestWorld.h"

namespace game::testing {
namespace {

class PreloadTest : public TrackTestWorld {};

TEST_F(PreloadTest, FinishesWhenEveryLoadItStartedHasCompletedInAnyOrder) {
  TerrainManager& track = MakeStreamer("ConfigLeads");
  track.allTerrainConfigs = {track.terrainConfig};
  // Loads now wait until CompletePending is called, so the test decides their order and can look
  // between them.
  store.SetManualCompletion(true);
  int finished = 0;
  std::vector<float> progress;
  track.PreloadAllTerrains([&] { ++finished; }, [&](float p) { progress.push_back(p); });
  std::vector<std::string> pending = store.PendingKeys();
  std::sort(pending.begin(), pending.end());
  EXPECT_EQ(pending, (std::vector<std::string>{"pieces/f/Leads", "pieces/f/P1", "pieces/f/Start", "pieces/f/Tutorial"}));
  // Leads names a piece and a style of its own: their loads join the same preload.
  for (const char* key : {"pieces/f/Tutorial", "pieces/f/Leads", "pieces/f/Start", "pieces/f/P1"}) {
    ASSERT_TRUE(store.CompletePending(key)) << key;
    EXPECT_EQ(finished, 0) << "loads are still running after " << key;
  }
  pending = store.PendingKeys();
  std::sort(pending.begin(), pending.end());
  // These two were not pending at first. They were requested once Leads had loaded, so finishing
  // after the first four would have been too early.
  EXPECT_EQ(pending, (std::vector<std::string>{"pieces/f/B1", "pieces/f/Reached"}));
  ASSERT_TRUE(store.CompletePending("pieces/f/Reached"));
  EXPECT_EQ(finished, 0);
  ASSERT_TRUE(store.CompletePending("pieces/f/B1"));
  EXPECT_EQ(finished, 1);
  // Six loads complete but progress is reported five times: the last one calls the finish callback
  // instead. The values must not fall, even though two loads were added along the way.
  ASSERT_EQ(progress.size(), 5u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  for (float p : progress) EXPECT_LT(p, 1.0f);
  for (const char* piece : {"pieces/f/Reached", "pieces/f/B1", "pieces/f/Leads"})
    EXPECT_NE(std::find(track.loadList.begin(), track.loadList.end(), piece), track.loadList.end()) << piece;

  // The progress callback may be null.
  track.PreloadAllTerrains([&] { ++finished; }, nullptr);
  EXPECT_EQ(finished, 2) << "nothing new to load: done at once";
  EXPECT_TRUE(store.PendingKeys().empty()) << "what is loaded is not loaded again";
}

TEST_F(PreloadTest, AMissingPieceCompletesItsLoadAndIsNeverPlaced) {
  TerrainManager& track = MakeStreamer("ConfigMissing");
  track.allTerrainConfigs = {track.terrainConfig};
  int finished = 0;
  engine::CaptureLog log;
  track.PreloadAllTerrains([&] { ++finished; }, nullptr);
  Frames(3);
  // A failed load still counts as completed, otherwise the preload would wait for it forever.
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pieces/f/Missing"));
  track.OnRestart();
  EXPECT_EQ(track.usedList.size(), 2u);
}

}  // namespace
}  // namespace game::testing
