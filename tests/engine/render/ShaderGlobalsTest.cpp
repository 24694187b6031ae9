/*
 * Checks the global shader vectors, which are kept by property and reachable by name or id, and
 * the CPU function that bends a world point by its distance ahead of the camera. The vectors are
 * shared state, so the first test resets them on entry and again before its last check.
 */
#include <gtest/gtest.h>

#include "engine/render/ShaderGlobals.h"

namespace {

TEST(ShaderGlobalsTest, VectorsAreSetAndReadByNameOrId) {
  engine::ResetGlobalVectors();
  EXPECT_EQ(engine::GetGlobalVector("_Unset"), glm::vec4(0.0f));
  engine::SetGlobalVector(engine::kCurveBendName, {-1, 0.5f, 0, 0});
  EXPECT_EQ(engine::GetGlobalVector(engine::kCurveBendId), glm::vec4(-1, 0.5f, 0, 0));
  const engine::ShaderPropertyId tint = engine::ShaderPropertyToId("_Tint");
  EXPECT_EQ(engine::ShaderPropertyToId("_Tint"), tint);
  engine::SetGlobalVector(tint, {1, 2, 3, 4});
  EXPECT_EQ(engine::GetGlobalVector("_Tint"), glm::vec4(1, 2, 3, 4));
  // Resetting clears the values but not the ids: tint stays usable and reads as zero.
  engine::ResetGlobalVectors();
  EXPECT_EQ(engine::GetGlobalVector(tint), glm::vec4(0.0f));
}

TEST(ShaderGlobalsTest, TheBendGrowsWithTheSquareOfTheDistanceAhead) {
  engine::CurveParams curve;
  curve.bend = {-2.0f, 1.0f, 0, 0};
  const glm::vec3 camera(0, 3, -5);
  struct Case {
    glm::vec3 bias, pivot;
    float z;
    glm::vec2 expected;  // x and y offsets
  };
  const float k = engine::kBendScale;
  // The distance ahead is 5 - (-5) = 10. Bend x moves y and bend y moves x, each with its own
  // bias: (10 - 8)^2 = 4 for x, (10 - 4)^2 = 36 for y. A pivot at z 6 leaves 4, squared 16.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, -10.0f, {0, 0}},                       // behind the camera: untouched
      {{0, 0, 0}, {0, 0, 0}, 5.0f, {k * 100, -2 * k * 100}},        // 10 ahead
      {{0, 0, 0}, {0, 0, 0}, 15.0f, {k * 400, -2 * k * 400}},       // twice as far, four times the bend
      {{4, 8, 0}, {0, 0, 0}, 5.0f, {k * 4, -2 * k * 36}},           // the bias holds each bend back
      {{0, 0, 0}, {0, 0, 6}, 5.0f, {k * 16, -2 * k * 16}},          // the pivot moves where it starts
  };
  for (const Case& c : cases) {
    curve.bias = glm::vec4(c.bias, 0);
    curve.pivot = glm::vec4(c.pivot, 0);
    const glm::vec3 p(1, 0.5f, c.z);
    const glm::vec3 bent = engine::BendWorldPoint(p, camera, curve);
    EXPECT_NEAR(bent.x - p.x, c.expected.x, 1e-5f) << c.z;
    EXPECT_NEAR(bent.y - p.y, c.expected.y, 1e-5f) << c.z;
    EXPECT_EQ(bent.z, p.z);
  }
}

}  // namespace
