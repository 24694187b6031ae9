/*
 * Checks how a style picks its next piece and how a configuration orders its styles. The draw test
 * builds styles in memory and runs a table of cases through GetRandom with scripted indexes,
 * without an engine. The other tests read styles and configurations through the fixture store,
 * which shows what is prepared on reading. In both, a style's static pool has to be worked out
 * before it is used.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/track/GameTerrain.h"
#include "game/track/TerrainConfig.h"
#include "game/track/TerrainStyle.h"
#include "tests/game/track/TrackTestWorld.h"

namespace game::testing {
namespace {

using Pieces = std::vector<std::string>;

// One row of the draw table: the style's pools, the last piece, the run-length flags, the recent
// list and the scripted indexes go in; the piece drawn, the list afterwards and the warning come
// out.
struct DrawCase {
  const char* what;
  Pieces first, classA, dynamic;
  TerrainClass lastClass;  // of the last piece; A with noLast means none
  bool noLast;
  bool igoneStatic, igoneDynamic;
  Pieces igone;
  // Indexes count within the candidates left after filtering. With d1 left out of s1, d1, s2,
  // index 1 is s2.
  std::deque<int> script;
  std::string expected;
  // The drawn piece is not added by GetRandom: a plain draw of "c" leaves an empty list empty.
  // Recording it is up to the caller.
  Pieces igoneAfter;
  const char* warning;  // a text the log holds, or nullptr for none
};

TEST(TerrainStyleGetRandom, DrawsByClassRecentListAndRunLengthWithTheirFallbacks) {
  // Two rows need tracing. With s1, d1, d2 and d2 recent, two candidates remain; the dynamic pool
  // also has two, so the dynamic filter is passed over and the static one leaves d1. In the last
  // row the class A pool is just x, which is recent: the list is emptied, no candidate is left,
  // and index 0 of the normal pool gives a. ILst:0 in its warning shows the list was already
  // emptied.
  const DrawCase cases[] = {
      {"plain draw from the normal pool", {"a", "b", "c"}, {}, {}, TerrainClass::A, true, false, false, {}, {2}, "c", {}, nullptr},
      {"after a class C piece the class A pool", {"a", "b"}, {"x", "y"}, {}, TerrainClass::C, false, false, false, {}, {1}, "y", {}, nullptr},
      {"after a class B piece with no class A pool: the normal pool", {"a", "b"}, {}, {}, TerrainClass::B, false, false, false, {}, {0}, "a", {}, nullptr},
      {"a class A last piece keeps the normal pool", {"a", "b"}, {"x"}, {}, TerrainClass::A, false, false, false, {}, {1}, "b", {}, nullptr},
      {"recent pieces are not drawn again", {"a", "b", "c"}, {}, {}, TerrainClass::A, true, false, false, {"a", "b"}, {0}, "c", {"a", "b"}, nullptr},
      {"a recent list covering every candidate is emptied, then the pool fallback",
       {"a", "b"}, {}, {}, TerrainClass::A, true, false, false, {"a", "b"}, {1}, "b", {}, "缓存包含全部随机列表"},
      {"too many dynamic pieces in a row: dynamic ones are left out", {"s1", "d1", "s2"}, {}, {"d1"}, TerrainClass::A, true, false, true, {}, {1}, "s2", {}, nullptr},
      {"too many static pieces in a row: static ones are left out", {"s1", "d1", "s2"}, {}, {"d1"}, TerrainClass::A, true, true, false, {}, {0}, "d1", {}, nullptr},
      {"both flags: only the dynamic filter is tried", {"s1", "d1", "s2"}, {}, {"d1"}, TerrainClass::A, true, true, true, {}, {0}, "s1", {}, nullptr},
      {"both flags, dynamic pool not smaller than the candidates: the static filter",
       {"s1", "d1", "d2"}, {}, {"d1", "d2"}, TerrainClass::A, true, true, true, {"d2"}, {0}, "d1", {"d2"}, nullptr},
      {"a style without dynamic pieces ignores both flags", {"a", "b"}, {}, {}, TerrainClass::A, true, true, true, {}, {1}, "b", {}, nullptr},
      {"no candidate left: the warning and a draw from the normal pool",
       {"a"}, {"x"}, {}, TerrainClass::C, false, false, false, {"x"}, {0}, "a", {}, "随机列表是空的！FLst:1 CList:1 DLst:0 IS:False ID:False ILst:0"},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    TerrainStyle style;
    style.FirstAssets = c.first;
    style.ClassA_Assets = c.classA;
    style.Dynamic_Assets = c.dynamic;
    // Works out the static pool from the lists above, so it comes after they are filled and before
    // the draw.
    style.ReadyUse();
    GameTerrain last;
    last.Class = c.lastClass;
    // A copy, since GetRandom may empty the list through the pointer while the table is const.
    Pieces igone = c.igone;
    ScriptedRandom random;
    random.script = c.script;
    // Made anew for each case, so a warning from an earlier row is not counted here.
    engine::CaptureLog log;
    EXPECT_EQ(style.GetRandom(c.noLast ? nullptr : &last, c.igoneStatic, c.igoneDynamic, &igone, random), c.expected);
    EXPECT_EQ(igone, c.igoneAfter);
    // A row without a warning text also demands that no warning at all is logged.
    if (c.warning) EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    else EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  }
}

class StylesInStore : public TrackTestWorld {};

TEST_F(StylesInStore, StaticPoolIsWorkedOutWhenTheStyleIsRead) {
  // No ReadyUse call here: the filled static pool shows that reading the asset has done it. The
  // style built by hand below has to call it itself.
  const auto style = Data<TerrainStyle>("StyleA");
  ASSERT_TRUE(style);
  EXPECT_EQ(style->Static_Assets, style->FirstAssets) << "no dynamic pieces: the static pool is the normal pool";
  TerrainStyle mixed;
  mixed.FirstAssets = {"s1", "d1", "s2"};
  mixed.Dynamic_Assets = {"d1"};
  mixed.ReadyUse();
  // The pieces keep their order from FirstAssets, which matters because draws go by index.
  EXPECT_EQ(mixed.Static_Assets, (Pieces{"s1", "s2"}));
}

TEST_F(StylesInStore, FirstAndNextStyleFollowTheListAndItsScores) {
  const auto config = Data<TerrainConfig>("ConfigA");
  // An impossible score, so the 100 below must have been written by the call.
  int score = -1;
  EXPECT_EQ(config->GetFirstStyle(true, score).key, "StyleTutorial");
  EXPECT_EQ(score, 100);
  EXPECT_EQ(config->GetFirstStyle(false, score).key, "StyleA");
  engine::DataRef<TerrainStyle> next;
  EXPECT_TRUE(config->GetNextStyle(config->guideStyle, next, score)) << "the tutorial style is followed by the first";
  EXPECT_EQ(next.key, "StyleA");
  EXPECT_EQ(score, 100);
  EXPECT_TRUE(config->GetNextStyle(config->allStyles[0], next, score));
  EXPECT_EQ(next.key, "StyleB");
  EXPECT_EQ(score, 0);
  // A marker value: when there is no next style, both the score and the style passed in must stay
  // untouched.
  score = 7;
  EXPECT_FALSE(config->GetNextStyle(config->allStyles[1], next, score)) << "past the last style";
  EXPECT_EQ(next.key, "StyleB");
  EXPECT_EQ(score, 7);
  EXPECT_TRUE(config->allStyles[0] == Data<TerrainStyle>("StyleA")) << "one style object per asset";
}

}  // namespace
}  // namespace game::testing
