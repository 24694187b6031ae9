/*
 * Keeps a ranking of named scores, finds the next row to overtake, and stores the rows in
 * toprun.rank in the data folder. Rows are appended in the order they are added; raising the own
 * score through UpdateMeScore sorts them with the highest first. meData points at the player's own
 * row and has to follow it through additions and sorting.
 */
#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "game/player/LeaderBoard.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using game::LeaderBoard;
using game::TopRunData;
using playertest::PlayerWorld;

class LeaderBoardTest : public PlayerWorld {};

TEST_F(LeaderBoardTest, FindsTheLowestRowStillAhead) {
  LeaderBoard board;
  board.Add("a", 900, false);
  board.Add("b", 700, false);
  board.Add("c", 500, false);
  // Of 900 and 700, both above 600, the lower is the next to overtake. With 1000 nobody is ahead
  // and the result is null.
  EXPECT_EQ(board.GetLastData(600)->Name, "b");
  EXPECT_EQ(board.GetLastData(1000), nullptr);
  EXPECT_EQ(board.GetLastData(100)->Name, "c");
  // A known name updates its existing row, so there are still three rows, and this call does not
  // put the highest score first.
  board.Add("a", 100, true);
  EXPECT_EQ(board.Count(), 3);
  EXPECT_EQ(board.topRunDatas.front().Score, 100);
  EXPECT_EQ(TopRunData("x", 5).CompareTo(TopRunData("y", 5)), 0);
}

std::vector<std::string> Ranking(const LeaderBoard& board) {
  std::vector<std::string> rows;
  for (const TopRunData& row : board.topRunDatas) rows.push_back(row.Name + ":" + std::to_string(row.Score));
  return rows;
}

// The own row is a row of the ranking: raising its score moves that row, wherever rows are added.
TEST_F(LeaderBoardTest, TheOwnScoreOnlyRisesAndMovesItsRow) {
  LeaderBoard board;
  // Without an own row the update has no effect and the own score reads 0.
  board.UpdateMeScore(50);
  EXPECT_EQ(board.meScore(), 0);
  board.Add("a", 10, false);
  board.meData = &board.Add("me", 100, false);
  // Enough additions to make a growing array move its elements, which would leave meData dangling
  // if nothing kept it valid.
  for (int i = 0; i < 20; ++i) board.Add("filler" + std::to_string(i), 1, false);
  board.Add("b", 300, false);
  board.UpdateMeScore(80);
  EXPECT_EQ(board.meScore(), 100);
  EXPECT_EQ(Ranking(board)[1], "me:100") << "a lower score changes nothing, nor sorts";
  board.UpdateMeScore(200);
  EXPECT_EQ(board.meScore(), 200);
  std::vector<std::string> top = Ranking(board);
  top.resize(3);
  EXPECT_EQ(top, (std::vector<std::string>{"b:300", "me:200", "a:10"}));
  board.UpdateMeScore(400);
  EXPECT_EQ(Ranking(board).front(), "me:400");
  EXPECT_EQ(&board.topRunDatas.front(), board.meData);
}

TEST_F(LeaderBoardTest, RowsSurviveTheFileInTheDataFolder) {
  EXPECT_EQ(LeaderBoard::cacheFile(), dir / "toprun.rank");
  LeaderBoard board;
  // An empty board writes no file.
  board.Save();
  EXPECT_FALSE(std::filesystem::exists(LeaderBoard::cacheFile()));
  board.Add("named", 40, true);
  board.AddOfUserId("u-1", 70, false);
  board.UpdateName("u-1", "found");
  board.Save();
  const auto json = game::Json::parse(*engine::ReadWholeFile(LeaderBoard::cacheFile()));
  EXPECT_TRUE(json[0]["UserId"].is_null());
  EXPECT_GE(json[0]["HeadId"].get<int>(), 1);
  EXPECT_LE(json[0]["HeadId"].get<int>(), 4);
  EXPECT_EQ(json[1]["Name"], "found");

  LeaderBoard read;
  read.Load();
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.topRunDatas.back().UserId, "u-1");
}

TEST_F(LeaderBoardTest, AnUnreadableFileGivesAnEmptyListAndIsKept) {
  ASSERT_TRUE(engine::WriteWholeFile(LeaderBoard::cacheFile(), "[{\"Score\": "));
  LeaderBoard board;
  // This row has to go as well: a failed load leaves the list empty, not as it was.
  board.Add("stale", 1, false);
  engine::CaptureLog log;
  board.Load();
  EXPECT_EQ(board.Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(LeaderBoard::cacheFile()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "moved to"));
}

}  // namespace
