#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/Harness.h"

namespace {

TEST(Boot, TheBootSceneLoadsAndRunsHeadless) {
  engine::CaptureLog log;
  test::Harness game;
  ASSERT_TRUE(game.Boot());
  game.Step(120);
  EXPECT_EQ(game.engine().time().frameCount, 120u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.lines().front().message;
}

}  // namespace
