/*
 * Checks curve evaluation, loading from JSON and the messages for bad input, with tables of cases
 * whose expected values can be worked out by hand. A key's tangents may be left empty, in which
 * case the tangent mode supplies them when the curve is built. Evaluation then depends only on the
 * finished keys and the time asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/motion/Curve.h"

namespace {

using engine::Curve;
using engine::CurveKey;
using engine::TangentMode;

TEST(CurveTest, EvaluatesAtKeysAndBetween) {
  struct Case {
    const char* name;
    std::vector<CurveKey> keys;
    TangentMode mode;
    float t;
    float expected;
  };
  const std::vector<CurveKey> line = {{0, 0, {}, {}}, {1, 2, {}, {}}};
  // In smooth mode an inner key's slope comes from its neighbours, here (0 - 0) / 2 = 0, and an
  // end key's from its one segment, here 1. At 0.5 the cubic gives 0.5 from the values plus 0.125
  // * 1 from the first slope, so 0.625.
  const std::vector<CurveKey> hill = {{0, 0, {}, {}}, {1, 1, {}, {}}, {2, 0, {}, {}}};
  // Two keys may share a time. At exactly that time the later one counts, so the value is 1 at 0.5
  // and still 0 just before.
  const std::vector<CurveKey> step = {{0, 0, {}, {}}, {0.5f, 0, {}, {}}, {0.5f, 1, {}, {}}, {1, 1, {}, {}}};
  const Case cases[] = {
      {"linear, between", line, TangentMode::Linear, 0.5f, 1.0f},
      {"before the first key holds it", line, TangentMode::Linear, -1.0f, 0.0f},
      {"after the last key holds it", line, TangentMode::Linear, 5.0f, 2.0f},
      {"at a key", hill, TangentMode::Smooth, 1.0f, 1.0f},
      {"smooth: one-sided end slopes, flat top", hill, TangentMode::Smooth, 0.5f, 0.625f},
      {"smooth, mirrored", hill, TangentMode::Smooth, 1.5f, 0.625f},
      {"flat tangents ease in and out", {{0, 0, {}, {}}, {1, 1, {}, {}}}, TangentMode::Flat, 0.25f, 0.15625f},
      {"explicit tangents make a hump", {{0, 0, {}, 4.0f}, {1, 0, -4.0f, {}}}, TangentMode::Flat, 0.5f, 1.0f},
      {"tangents scale with the segment's length", {{0, 0, {}, 2.0f}, {2, 4, 2.0f, {}}}, TangentMode::Flat, 1.0f, 2.0f},
      {"two keys at one time make a step: before", step, TangentMode::Linear, 0.49f, 0.0f},
      {"two keys at one time make a step: at", step, TangentMode::Linear, 0.5f, 1.0f},
      {"one key holds everywhere", {{3, 7, {}, {}}}, TangentMode::Smooth, 0.0f, 7.0f},
      {"no keys is 0", {}, TangentMode::Smooth, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tolerance covers rounding in the cubic, for example 3 * 0.25² - 2 * 0.25³ = 0.15625 for
    // flat tangents.
    EXPECT_NEAR(Curve::FromKeys(c.keys, c.mode).Evaluate(c.t), c.expected, 1e-5f);
  }
  // The arguments are two points, (0, 1) and (2, 3), so the middle is 2.
  EXPECT_FLOAT_EQ(Curve::Line(0, 1, 2, 3).Evaluate(1.0f), 2.0f);
}

TEST(CurveTest, LoadsFromJson) {
  const auto json = nlohmann::ordered_json::parse(R"({"tangents": "linear", "keys": [
      {"t": 0, "v": 0}, {"t": 1, "v": 2, "out": 0}, {"t": 2, "v": 2}]})");
  const std::optional<Curve> curve = Curve::FromJson(json, "jump.json");
  ASSERT_TRUE(curve);
  EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(curve->Evaluate(1.5f), 2.0f);
  // "out" replaces only the outgoing side. The incoming tangent still comes from linear mode: a
  // rise of 2 over 1 s.
  EXPECT_FLOAT_EQ(curve->keys()[1].inTangent, 2.0f);
  EXPECT_FLOAT_EQ(curve->keys()[1].outTangent, 0.0f);
}

TEST(CurveTest, RejectsBadJsonWithTheSourceAndPlace) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Going back in time is an error, though equal times are allowed. A mistake in the root value
  // itself has no path, so its message goes straight from the source name to the reason.
  const Case cases[] = {
      {R"({"keys": [{"t": 0, "v": 0}, {"t": -1, "v": 1}]})", "MOTION: jump.json: keys[1].t: keys must not go back in time"},
      {R"({"keys": [{"t": 0, "value": 0}]})", "MOTION: jump.json: keys[0].value: unknown member"},
      {R"({"keys": [{"t": 0, "v": "high"}]})", "MOTION: jump.json: keys[0].v: expected a number"},
      {R"({"tangents": "curly", "keys": []})", "MOTION: jump.json: tangents: expected \"smooth\", \"linear\" or \"flat\""},
      {R"({"tangents": "flat"})", "MOTION: jump.json: keys: missing"},
      {R"([0, 1])", "MOTION: jump.json: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    engine::CaptureLog log;
    EXPECT_FALSE(Curve::FromJson(nlohmann::ordered_json::parse(c.json), "jump.json"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expected)) << log.lines()[0].message;
  }
}

}  // namespace
