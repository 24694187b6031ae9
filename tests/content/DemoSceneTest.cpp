/*
 * Runs the Demo scene in a headless runtime for half a second of game time, 30 frames of 1/60 s,
 * then checks its log, track, world bend and visible draw count. The log opens before the runtime,
 * so start-up messages are judged as well.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/runtime/Runtime.h"
#include "game/framework/CurvedSettings.h"

namespace {

// `lanerun --headless --scene Demo`: the scene loads and runs without a warning or an error.
TEST(DemoScene, LoadsAndRunsHeadlessWithoutComplaint) {
  // Global vectors outlive the runtime, so they are reset before the run and again at the end to
  // keep tests from affecting one another.
  engine::ResetGlobalVectors();
  engine::CaptureLog log;
  engine::Runtime runtime(engine::RuntimeOptions{});
  ASSERT_TRUE(engine::LoadScene(runtime.engine(), runtime.store(), "Demo"));
  for (int i = 0; i < 30; ++i) runtime.Frame(1 / 60.0f);
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.message;

  const engine::Scene& scene = runtime.engine().activeScene();
  ASSERT_NE(scene.Find("Track"), nullptr);
  EXPECT_EQ(scene.Find("Track")->childCount(), 8u) << "64 units of track in 8-unit pieces: the bend hides what lies beyond";
  ASSERT_NE(game::CurvedSettings::instance(), nullptr);
  EXPECT_LT(engine::GetGlobalVector(engine::kCurveBendName).x, 0.0f) << "the curved world is on and bends down";
  EXPECT_GT(runtime.render().frame().visibleCount, 100u);
  engine::ResetGlobalVectors();
}

}  // namespace
