/*
 * Drives one press and one release from queued input through a camera to a SpriteClicker, and
 * checks sprite, colour and click count after each. The Push calls only queue input and the next
 * Step delivers it, so every expectation follows a Step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasSystem.h"
#include "game/framework/SpriteClicker.h"
#include "tests/support/PointerWorld.h"

namespace game {
namespace {

TEST(SpriteClickerTest, APressLightsTheSpriteAReleaseRestoresItAndAClickIsRaised) {
  testsupport::PointerWorld world;
  engine::Engine& engine = world.engine;
  engine::Input& input = world.input;
  engine::Node* eye = engine.activeScene().CreateNode("Camera");
  eye->transform().SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<engine::Camera>();

  engine::Node* node = engine.activeScene().CreateNode("Door");
  auto* renderer = node->AddComponent<engine::SpriteRenderer>();
  auto normal = std::make_shared<engine::Sprite>();
  normal->rect = {0, 0, 100, 100};
  renderer->sprite = normal;
  // Grey rather than white, so the release has to bring back the colour the renderer really had.
  renderer->color = {0.5f, 0.5f, 0.5f, 1};
  auto* clicker = node->AddComponent<SpriteClicker>();
  auto lit = std::make_shared<engine::Sprite>();
  // Same size as the normal sprite, so the swap does not change the extent under the resting
  // pointer.
  lit->rect = {0, 0, 100, 100};
  clicker->lightSprite = lit;
  int clicks = 0;
  clicker->OnClick = [&] { ++clicks; };
  engine.Step(1 / 60.0f);

  // Projected through the camera instead of written in pixels, so the pointer keeps hitting the
  // door if the camera is moved.
  input.PushMouseMove(glm::vec2(camera->WorldToScreenPoint({0.2f, -0.2f, 0}, {1080, 1920})));
  input.PushMouseButton(0, true);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(renderer->sprite, lit);
  EXPECT_EQ(renderer->color, clicker->lightColor);
  EXPECT_EQ(clicks, 0);

  input.PushMouseButton(0, false);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(renderer->sprite, normal);
  EXPECT_EQ(renderer->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game
