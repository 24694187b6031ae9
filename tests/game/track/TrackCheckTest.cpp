/*
 * Feeds deliberately faulty track content to the checks and looks for the rule each fault breaks.
 * Templates come as JSON text, styles and configurations as objects filled in by hand, and the
 * checks add their findings to a result with separate error and warning lists. The fixture store
 * is what names of pieces and styles are looked up in. Rules are matched by a part of the message,
 * so rewording a message in the checker can fail a test here.
 */
#include <gtest/gtest.h>

#include "game/track/TrackCheck.h"
#include "tests/game/track/TrackTestWorld.h"

namespace game::testing {
namespace {

class TrackCheckTest : public TrackTestWorld {};

TEST_F(TrackCheckTest, TemplatesBreakingARuleAreReportedWithTheRule) {
  // A template, a part of the message it must cause, and whether that message belongs among the
  // warnings or the errors.
  struct Case {
    const char* json;
    const char* rule;
    bool warning;
  };
  // Each template is kept close to valid so that its own rule is reported first. The rates -5 and
  // 1005 add up to 1000, which leaves the negative rate as the fault; 300 and 200 are both allowed
  // but add up to 500, which is only a warning.
  const Case cases[] = {
      {R"({"name":"P","children":[{"name":"L","components":[{"type":"MapCoinLine","clType":"Parabola","lstCoins":["L/C"],"coinCounts":[5,5,5,4,5,5,5,5,5]}]}]})",
       "Parabola coin counts are odd", false},
      {R"({"name":"P","children":[{"name":"L","components":[{"type":"MapCoinLine","clType":"DanamicCount","lstCoins":["L/C"],"coinCounts":[1,1,0,1,1,1,1,1,1]}]}]})",
       "coin counts are at least 1", false},
      {R"({"name":"P","children":[{"name":"L","components":[{"type":"MapCoinLine","clType":"DanamicCount","lstCoins":["L/C"],"coinCounts":[1]}]}]})",
       "a coin count for each of the 9 speed steps", false},
      {R"({"name":"P","children":[{"name":"L","components":[{"type":"MapCoinLine","clType":"None","lstCoins":[]}]}]})",
       "a coin line holds at least one coin", false},
      {R"({"name":"P","components":[{"type":"MapRandomItem","randomNodes":[{"randomRate":-5},{"randomRate":1005}]}]})",
       "random pickup rates are not negative", false},
      {R"({"name":"P","components":[{"type":"MapRandomItem","randomNodes":[{"randomRate":300},{"randomRate":200}]}]})",
       "random pickup rates add up to 500, not 1000", true},
      {R"({"name":"P","components":[{"type":"Coins_Pogostick","_lines":["A"]}]})", "a pogostick run has at least two lines", false},
      {R"({"name":"P","components":[{"type":"GameTerrain","IsStart":true}],"children":[{"name":"T","components":[{"type":"MapBarrierController","MoveSpeed":-10}]}]})",
       "a start piece never starts its trains", false},
      {R"({"name":"P","components":[{"type":"GameTerrain","NextTerrains":["pieces/f/Nope"]}]})", "NextTerrains names", false},
      {R"({"name":"P","components":[{"type":"GameTerrain","NextStyle":"NoStyle"}]})", "NextStyle names", false},
      {R"({"name":"P","children":[{"name":"N","template":"pieces/f/Nope"}]})", "no template 'pieces/f/Nope'", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh result per case, since findings are appended and lines[0] would otherwise be an
    // earlier case's.
    TrackCheckResult result;
    // The key serves as the name in the messages; the template itself is the parsed JSON, so no
    // such asset is needed.
    CheckTemplate(engine::Json::parse(c.json), "pieces/f/Bad", store, result);
    const auto& lines = c.warning ? result.warnings : result.errors;
    // Stops the test here, because reading lines[0] of an empty list would be undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("pieces/f/Bad"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.rule), std::string::npos) << lines[0];
  }
  // The same start piece and speed of -10 as in the table, with the run type Load added. That
  // alone lifts the rule, so no error may remain.
  TrackCheckResult loadTrain;
  CheckTemplate(engine::Json::parse(R"({"name":"P","components":[{"type":"GameTerrain","IsStart":true}],"children":[{"name":"T","components":[{"type":"MapBarrierController","MoveSpeed":-10,"trainRunType":"Load"}]}]})"),
                "pieces/f/Start", store, loadTrain);
  EXPECT_TRUE(loadTrain.errors.empty()) << "a Load train moves without its piece coming under the runner";
}

TEST_F(TrackCheckTest, StylesAndConfigurationsBreakingARuleAreReported) {
  // Four faults in one style: no start pieces, no first pieces, a listed piece that does not
  // exist, and a class A piece missing from Assets. Finding them together proves that the check
  // carries on after its first error.
  TerrainStyle empty;
  empty.Assets = {"pieces/f/P1", "pieces/f/Gone"};
  empty.ClassA_Assets = {"pieces/f/P2"};
  TrackCheckResult result;
  CheckStyle(empty, "Empty", store, result);
  // Joined into one text so that the order of the errors does not matter.
  const std::string all = [&] {
    std::string s;
    for (const auto& e : result.errors) s += e + "\n";
    return s;
  }();
  for (const char* rule : {"style 'Empty': StartAssets is not empty", "FirstAssets is not empty",
                           "Assets names 'pieces/f/Gone', which is no piece", "ClassA_Assets names 'pieces/f/P2', which Assets does not list"})
    EXPECT_NE(all.find(rule), std::string::npos) << rule << "\n" << all;

  TerrainConfig config;
  // The same style twice against a single score, with no guide style set, breaks three rules at
  // once.
  config.allStyles = {Data<TerrainStyle>("StyleA"), Data<TerrainStyle>("StyleA")};
  config.allStylesScore = {1};
  TrackCheckResult configResult;
  CheckConfig(config, "Twice", store, configResult);
  std::string configErrors;
  for (const auto& e : configResult.errors) configErrors += e + "\n";
  for (const char* rule : {"it has a guide style", "allStylesScore is as long as allStyles", "style 'StyleA' appears once in allStyles"})
    EXPECT_NE(configErrors.find(rule), std::string::npos) << rule << "\n" << configErrors;

  // Both configurations are read from the fixtures; it is their number, two instead of three, that
  // must be reported first.
  TrackCheckResult two;
  CheckConfigs({Data<TerrainConfig>("ConfigA"), Data<TerrainConfig>("ConfigNext")}, store, two);
  ASSERT_FALSE(two.errors.empty());
  EXPECT_NE(two.errors[0].find("three configurations"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
