/*
 * Checks the text format for track pieces from parsing to the finished template. ParsePiece turns
 * the text into a PieceSource or reports the first broken rule, and BuildPieceTemplate turns that
 * source into a JSON tree of named children and components. The tests need no engine or scene,
 * since they compare error strings and JSON values directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/track/PieceText.h"

namespace {

TEST(PieceText, BrokenRulesAreRefusedNamingThePieceTheLineAndTheRule) {
  struct Case {
    const char* text;
    const char* rule;
  };
  // A lane with a show chance still counts as blocked, because the obstacle may appear. The start
  // rule is given in both line orders, so it cannot depend on whether the start line or the moving
  // train is read first.
  const Case cases[] = {
      {"row 40 block train mtrain", "every obstacle row leaves a lane passable"},
      {"row 40 block%50 block block", "every obstacle row leaves a lane passable"},
      {"start yes\nrow 40 mtrain . .", "a start piece never starts its trains"},
      {"row 40 mtrain . .\nstart yes", "a start piece never starts its trains"},
      {"row 40 low .", "a row has three lanes"},
      {"row 40 low . . .", "a row has three lanes"},
      {"row 400 low . .", "a row lies within the piece's length"},
      {"row 40 lava . .", "unknown cell 'lava'"},
      {"row 40 low+cx . .", "unknown coin line 'cx'"},
      {"row 40 cz%50 . .", "a show chance needs an obstacle"},
      {"row 40 low%0 . .", "a show chance lies in 1 to 100"},
      {"guide 20 Arrow_Sideways hi", "unknown guide type"},
      {"class D", "class is A, B or C"},
      {"map moon", "map is normal, sewer, roof or tutorial"},
      {"length 5", "a length of at least 20"},
      {"speed 3", "unknown line 'speed'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new piece and error for each case, so no value or message carries over from the case
    // before.
    game::PieceSource piece;
    std::string error;
    EXPECT_FALSE(game::ParsePiece(c.text, "pieces/t/Bad", piece, error));
    // The message has to hold the piece's key and a line as well as the rule, since the key is
    // what leads an author to the right text.
    EXPECT_NE(error.find("piece 'pieces/t/Bad', line "), std::string::npos) << error;
    EXPECT_NE(error.find(c.rule), std::string::npos) << error;
  }
}

TEST(PieceText, RowsBecomeMapObjectsWithTheirLinesGroupsAndChances) {
  game::PieceSource piece;
  std::string error;
  ASSERT_TRUE(game::ParsePiece("length 100\nclass B\ndynamic yes\nnext pieces/t/A\nnextstyle S\n"
                               "guide 10 End Well done\n"
                               "row 20 low+cz|cp block%40 ?\n"
                               "row 60 gap train+c .\n",
                               "pieces/t/Good", piece, error))
      << error;
  const nlohmann::ordered_json t = game::BuildPieceTemplate(piece);
  // The name is the last part of the key: pieces/t/Good becomes Good.
  EXPECT_EQ(t["name"], "Good");
  const auto& terrain = t["components"][0];
  EXPECT_EQ(terrain["Length"], 100.0f);
  EXPECT_EQ(terrain["Class"], "B");
  EXPECT_EQ(terrain["IsDynamic"], true);
  EXPECT_EQ(terrain["NextTerrains"][0], "pieces/t/A");
  EXPECT_EQ(terrain["NextStyle"], "S");
  // Looks through the direct children and returns a pointer into t, or null if the name is absent.
  // Results are therefore asserted before they are read, and they hold as long as t is not
  // changed.
  auto child = [&](const std::string& name) -> const nlohmann::ordered_json* {
    for (const auto& c : t["children"])
      if (c["name"] == name) return &c;
    return nullptr;
  };
  // Objects are named by row and lane, with lanes counted from 0 at the left: R20L0 is the left
  // cell of the row at 20.
  const auto* alternatives = child("R20L0");
  ASSERT_TRUE(alternatives);
  EXPECT_EQ(alternatives->at("components")[0]["lstRandomCoinLines"],
            nlohmann::ordered_json::array({"R20L0/Coins0", "R20L0/Coins1"}));
  // The second alternative, written cp after the bar, sits at child index 2 and becomes a
  // parabola.
  EXPECT_EQ(alternatives->at("children")[2]["components"][0]["clType"], "Parabola");
  const auto* chance = child("R20L1");
  ASSERT_TRUE(chance);
  EXPECT_EQ(chance->at("components")[0]["ShowPercent"], 40);
  ASSERT_TRUE(child("R20L2Pickup"));
  EXPECT_EQ(child("R20L2Pickup")->at("components")[0]["randomNodes"].size(), 5u);
  ASSERT_TRUE(child("R60L1Coins"));
  EXPECT_FLOAT_EQ(child("R60L1Coins")->at("position")[1].get<float>(), 3.2f) << "coins run along the train's roof";
  EXPECT_TRUE(child("Ground0_0") && child("Ground0_1")) << "the gap splits the left lane's ground";
  EXPECT_TRUE(child("Guide0_End"));
}

// The sleepers come in stretches so that culling can skip the ones nobody sees: together the
// stretches lay the same sleepers, 2 apart and 1 in from the piece's start, over the whole piece.
TEST(PieceText, SleeperStretchesCoverThePieceWithTheSleepersOfOneBed) {
  struct Case {
    const char* text;
    std::vector<float> stretches;
  };
  // A full stretch is 20 long and the rest forms a shorter one: 50 gives 20, 20 and 10. A rest of
  // 1 gets none, because at length 21 the next sleeper would lie at 21, on the piece's very end.
  const Case cases[] = {
      {"length 100\n", {20, 20, 20, 20, 20}},
      {"length 50\n", {20, 20, 10}},
      {"length 23\n", {20, 3}},
      {"length 21\n", {20}},  // no sleeper would fit in the last unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    game::PieceSource piece;
    std::string error;
    ASSERT_TRUE(game::ParsePiece(c.text, "pieces/t/Bed", piece, error)) << error;
    EXPECT_EQ(game::SleeperStretches(piece.length), c.stretches);
    // Where the template puts each stretch's sleepers, in the piece's coordinates.
    std::vector<float> sleeperZ;
    const nlohmann::ordered_json t = game::BuildPieceTemplate(piece);
    for (const auto& child : t["children"]) {
      if (child["name"] != "TrackBed") continue;
      for (const auto& part : child["children"]) {
        const std::string mesh = part["components"][0]["mesh"];
        if (mesh.rfind("TrackSleepers", 0) != 0) continue;
        // The mesh name carries the stretch length after the 13 letters of TrackSleepers, so the
        // test can build the same mesh the template refers to.
        const float length = std::stof(mesh.substr(13));
        const auto sleepers = game::BuildTrackSleepersMesh(length);
        // The list is flat, with x, y and z per vertex, so vertex v starts at 3 * v. The loop
        // keeps the sleepers whose corner lies left of -4, so each row across the lanes counts
        // once, and adds 0.2 to get from the front edge to the middle.
        const auto& positions = sleepers["positions"];
        // Each sleeper's top is its first quad: the first corner sits at its front edge.
        for (size_t v = 0; v < positions.size() / 3; v += 12)
          if (positions[v * 3].get<float>() < -4.0f) sleeperZ.push_back(part["position"][2].get<float>() + positions[v * 3 + 2].get<float>() + 0.2f);
      }
    }
    // A length of 23 needs ceil(22 / 2) = 11 sleepers, at 1, 3 and so on up to 21 from the start.
    ASSERT_EQ(sleeperZ.size(), static_cast<size_t>(std::ceil((piece.length - 1.0f) / 2.0f)));
    // The piece's origin is its middle, so at length 23 the first sleeper lies at -11.5 + 1 =
    // -10.5. The positions are not sorted, so the stretches must come in order from the start.
    for (size_t i = 0; i < sleeperZ.size(); ++i) EXPECT_NEAR(sleeperZ[i], -piece.length * 0.5f + 1.0f + 2.0f * i, 1e-4f) << i;
  }
}

}  // namespace
