/*
 * Boots the game through the test harness, steps it 120 frames and checks that the main managers
 * exist, that GameEngine sits in the persistent scene and that no error was logged.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/GameEngine.h"
#include "game/framework/effects/EffectManager.h"
#include "tests/support/Harness.h"

namespace {

TEST(Boot, TheBootSceneLoadsAndRunsHeadless) {
  engine::CaptureLog log;
  test::Harness game;
  ASSERT_TRUE(game.Boot());
  game.Step(120);
  EXPECT_EQ(game.engine().time().frameCount, 120u);
  ASSERT_TRUE(game::GameEngine::haveInstance());
  EXPECT_TRUE(game::AssetsManager::haveInstance());
  EXPECT_TRUE(game::AudioManager::haveInstance());
  EXPECT_TRUE(game::EffectManager::haveInstance());
  EXPECT_EQ(game::GameEngine::Instance()->node().scene(), &game.engine().persistentScene());
  // The message after the check is evaluated only on failure, so front() is not reached with an
  // empty log.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.lines().front().message;
}

}  // namespace
