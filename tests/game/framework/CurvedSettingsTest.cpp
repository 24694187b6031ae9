/*
 * Runs a CurvedSettings component in a real engine and checks the global shader vectors it writes.
 * Make fills the component on an inactive node, so that activation sends finished values; Frame
 * then advances the sideways drift by a chosen time step. The vectors and the shared random
 * generator outlive a single test, so SetUp resets the first and seeds the second, and TearDown
 * clears the vectors again. The drift test reads the bend back from the global vector, so it sees
 * what was sent and not just what the field holds.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ShaderGlobals.h"
#include "game/framework/CurvedSettings.h"

namespace {

using game::CurvedSettings;

class CurvedSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetGlobalVectors();
    engine::Random::Shared().Seed(11);
  }
  void TearDown() override { engine::ResetGlobalVectors(); }
  // A settings component with its fields set before it is created, as a scene sets them.
  CurvedSettings* Make(glm::vec2 bend, glm::vec2 bias, glm::vec3 pivot) {
    engine::Node* node = engine.activeScene().CreateNode("Curved");
    node->SetActive(false);
    auto* settings = node->AddComponent<CurvedSettings>();
    settings->_bend = bend;
    settings->_bias = bias;
    settings->_pivot = pivot;
    node->SetActive(true);
    return settings;
  }
  // The default step of a quarter second keeps the sums short: a speed of 0.06 moves the bend by
  // 0.015 a frame.
  void Frame(float dtSec = 0.25f) { engine.Step(dtSec); }
  static glm::vec4 BendVector() { return engine::GetGlobalVector(engine::kCurveBendName); }

  engine::Engine engine;
};

TEST_F(CurvedSettingsTest, CreationSendsAllThreeVectorsAndSettersSendTheirOwn) {
  CurvedSettings* settings = Make({-1.5f, 0.5f}, {4, 6}, {0, 1, 2});
  EXPECT_EQ(CurvedSettings::instance(), settings);
  EXPECT_EQ(engine::GetGlobalVector(engine::kCurveBendName), glm::vec4(-1.5f, 0.5f, 0, 0));
  EXPECT_EQ(engine::GetGlobalVector(engine::kCurveBiasName), glm::vec4(4, 6, 0, 0));
  EXPECT_EQ(engine::GetGlobalVector(engine::kCurvePivotName), glm::vec4(0, 1, 2, 0));

  settings->SetBias({1, 2});
  EXPECT_EQ(engine::GetGlobalVector(engine::kCurveBiasName), glm::vec4(1, 2, 0, 0));
  EXPECT_EQ(engine::GetGlobalVector(engine::kCurveBendName), glm::vec4(-1.5f, 0.5f, 0, 0)) << "only the bias was sent";
  settings->SetPivot({3, 0, -1});
  EXPECT_EQ(engine::GetGlobalVector(engine::kCurvePivotName), glm::vec4(3, 0, -1, 0));
  settings->SetBend({-2, 0});
  EXPECT_EQ(settings->Bend(), glm::vec2(-2, 0));
  EXPECT_EQ(BendVector(), glm::vec4(-2, 0, 0, 0));
}

TEST_F(CurvedSettingsTest, TheDefaultsBendTheTrackDownMoreAndMoreWithDistanceAhead) {
  engine::Node* node = engine.activeScene().CreateNode("Curved");
  node->AddComponent<CurvedSettings>();
  const engine::CurveParams curve = engine::CurrentCurveParams();
  const glm::vec3 camera(0, 3, -6);
  auto drop = [&](float ahead) { return engine::BendWorldPoint({0, 0, camera.z + ahead}, camera, curve).y; };
  EXPECT_EQ(drop(0), 0.0f) << "nothing moves at the camera";
  EXPECT_LT(drop(20), 0.0f);
  // The drop grows with the square of the distance, so 40 against 20 gives 2 × 2 = 4. Checking the
  // ratio leaves the test independent of how strong the default bend is.
  EXPECT_NEAR(drop(40) / drop(20), 4.0f, 1e-3f) << "twice as far ahead, four times as low";
}

TEST_F(CurvedSettingsTest, TheSidewaysBendDriftsAtADrawnSpeedAndStopsAtItsLimits) {
  CurvedSettings* settings = Make({-1, 1.98f}, {0, 0}, {0, 0, 0});
  settings->bendYSpeedLimit = {0.06f, 0.06f};  // a fixed draw, so the steps are known
  Frame();
  EXPECT_TRUE(settings->runBendY) << "the first frame draws a speed";
  EXPECT_FLOAT_EQ(settings->_bendYSpeed, 0.06f);
  EXPECT_FLOAT_EQ(BendVector().y, 1.98f) << "and sends nothing yet";

  // 1.98 + 0.06 × 0.25 = 1.995. The frame after would reach 2.01, so it is held at 2 and runBendY
  // is cleared, which makes the following frame draw again.
  Frame();
  EXPECT_NEAR(BendVector().y, 1.995f, 1e-5f) << "the next frame moves it by speed × frame time";
  Frame();
  EXPECT_FLOAT_EQ(BendVector().y, 2.0f) << "past the top it stops at the top";
  EXPECT_FALSE(settings->runBendY);
  Frame();
  EXPECT_FLOAT_EQ(BendVector().y, 2.0f) << "the frame after draws a new speed without moving";
  EXPECT_TRUE(settings->runBendY);

  // runBendY is still set from the last draw, so the next frame uses the speed written here: -1.99
  // - 0.08 × 0.25 = -2.01, which is held at -2.
  settings->_bend.y = -1.99f;
  settings->_bendYSpeed = -0.08f;
  Frame();
  EXPECT_FLOAT_EQ(BendVector().y, -2.0f);
  EXPECT_FALSE(settings->runBendY);
}

TEST_F(CurvedSettingsTest, DrawnSpeedsStayWithinTheLimits) {
  CurvedSettings* settings = Make({-1, 0}, {0, 0}, {0, 0, 0});
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    // Clearing the flag forces a new draw in every frame, and the zero frame time keeps the bend
    // from moving meanwhile.
    settings->runBendY = false;
    Frame(0.0f);
    ASSERT_GE(settings->_bendYSpeed, -0.01f);
    ASSERT_LE(settings->_bendYSpeed, 0.01f);
    sawNegative |= settings->_bendYSpeed < 0;
    sawPositive |= settings->_bendYSpeed > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

}  // namespace
