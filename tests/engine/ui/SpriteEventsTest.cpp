/*
 * Drives pointer input through a whole engine and checks which object receives the down, up and
 * click events. The fixture places a camera and unit sprites, converts world points to screen
 * points and taps there; Recorder components append node name and event to a shared journal that
 * the tests compare. Overlapping sprites compete by draw order, and UI that accepts raycasts wins
 * over the sprites behind it. Input is only queued when pushed, so the engine has to be stepped
 * before the journal is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaycast.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/PointerWorld.h"

namespace {

// Recorders are created by AddComponent without arguments, so they reach the fixture's list
// through this pointer. It is set only between SetUp and TearDown, and the handlers use it without
// a null check.
std::vector<std::string>* journal = nullptr;

class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override { journal->push_back(node().name() + ":down"); }
  void OnPointerUp(engine::PointerEventData&) override { journal->push_back(node().name() + ":up"); }
  void OnPointerClick(engine::PointerEventData&) override { journal->push_back(node().name() + ":click"); }
};

// A camera 10 units behind the origin looking along +z over a 1080 x 1920 screen,
// and 1 x 1 sprites, driven through the input service as the app drives it.
class SpriteEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &events;
    engine::Node* eye = engine.activeScene().CreateNode("Camera");
    eye->transform().SetPosition({0, 0, -10});
    camera = eye->AddComponent<engine::Camera>();
  }
  void TearDown() override { journal = nullptr; }

  engine::SpriteRenderer* SpriteAt(const std::string& name, glm::vec3 position) {
    engine::Node* node = engine.activeScene().CreateNode(name);
    node->transform().SetPosition(position);
    auto* renderer = node->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::make_shared<engine::Sprite>();
    renderer->sprite->rect = {0, 0, 100, 100};  // one unit square at 100 pixels per unit
    node->AddComponent<Recorder>();
    return renderer;
  }
  // The size has to match the screen of the pointer world, or taps would miss their targets. The
  // conversion to vec2 drops the depth.
  glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world, {1080, 1920})); }
  // Press and release are handed over in separate frames, so the down event comes one step before
  // the up and the click.
  void Tap(glm::vec2 at) {
    input.PushMouseMove(at);
    input.PushMouseButton(0, true);
    engine.Step(1 / 60.0f);
    input.PushMouseButton(0, false);
    engine.Step(1 / 60.0f);
  }

  std::vector<std::string> events;
  testsupport::PointerWorld world;
  // These references point into world, which therefore has to stay declared above them.
  engine::Engine& engine = world.engine;
  engine::Input& input = world.input;
  engine::CanvasSystem& canvases = world.canvases;
  engine::RenderSystem& render = *world.render;
  engine::Camera* camera = nullptr;
};

TEST_F(SpriteEventsTest, TheTopmostSpriteUnderThePointerGetsDownUpAndClick) {
  SpriteAt("Far", {0, 0, 0});
  // One unit nearer to the camera and shifted right, it spans x -0.2..0.8 while Far spans
  // -0.5..0.5. The tap at 0 falls on both, the one at -0.4 on Far alone.
  SpriteAt("Near", {0.3f, 0, -1});
  engine.Step(1 / 60.0f);
  Tap(ScreenOf({0, 0, 0}));
  EXPECT_EQ(events, (std::vector<std::string>{"Near:down", "Near:up", "Near:click"})) << "nearer draws later, on top";
  events.clear();
  Tap(ScreenOf({-0.4f, 0, 0}));
  EXPECT_EQ(events, (std::vector<std::string>{"Far:down", "Far:up", "Far:click"})) << "only the far one is there";
  events.clear();
  Tap(ScreenOf({2, 2, 0}));
  EXPECT_TRUE(events.empty()) << "beside every sprite";
  EXPECT_FALSE(canvases.IsPointerOverUI());
}

TEST_F(SpriteEventsTest, DrawOrderDecidesWhichSpriteIsOnTop) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing and change the scene
    // only through their arguments.
    void (*arrange)(engine::SpriteRenderer& far, engine::SpriteRenderer& near, engine::Camera& camera);
    // The first event expected, or null when neither sprite may react.
    const char* expected;
  };
  const Case cases[] = {
      {"a higher sorting order", [](auto& far, auto&, auto&) { far.sortingOrder = 1; }, "Far:down"},
      {"a layer the camera does not draw", [](auto&, auto& near, auto& cam) {
         near.node().SetLayer(3);
         cam.cullingMask &= ~(1u << 3);
       }, "Far:down"},
      {"a camera drawing into a texture", [](auto&, auto&, auto& cam) {
         cam.targetTexture = std::make_shared<engine::RenderTexture>(64, 64);
       }, nullptr},
      {"a disabled renderer", [](auto&, auto& near, auto&) { near.SetEnabled(false); }, "Far:down"},
  };
  for (const Case& c : cases) {
    // Both sprites are built anew for each row and destroyed at its end, so a sorting order, layer
    // or disabled renderer cannot leak into the next row. With nothing changed, Near would be on
    // top.
    engine::SpriteRenderer* far = SpriteAt("Far", {0, 0, 0});
    engine::SpriteRenderer* near = SpriteAt("Near", {0, 0, -1});
    c.arrange(*far, *near, *camera);
    events.clear();
    input.PushMouseMove(ScreenOf({0, 0, 0}));
    input.PushMouseButton(0, true);
    engine.Step(1 / 60.0f);
    input.PushMouseButton(0, false);
    engine.Step(1 / 60.0f);
    if (c.expected) {
      // Calling front() on an empty vector is undefined, so this has to stop the test.
      ASSERT_FALSE(events.empty()) << c.name;
      EXPECT_EQ(events.front(), c.expected) << c.name;
    } else {
      EXPECT_TRUE(events.empty()) << c.name;
    }
    engine::DestroyImmediate(&far->node());
    engine::DestroyImmediate(&near->node());
    // The camera is shared by the rows, so its settings are put back here. A texture target left
    // in place would silence the row after it.
    camera->cullingMask = 0xFFFFFFFFu;
    camera->targetTexture = nullptr;
  }
}

TEST_F(SpriteEventsTest, TheUICoversTheWorld) {
  SpriteAt("Coin", {0, 0, 0});
  engine::Node* root = engine.activeScene().CreateNode("Canvas");
  root->AddComponent<engine::Canvas>();
  engine::Node* panel = root->CreateChild("Panel");
  engine::EnsureRectTransform(*panel).SetSizeDelta({400, 400});
  panel->AddComponent<engine::Image>();
  panel->AddComponent<Recorder>();
  engine.Step(1 / 60.0f);
  Tap(ScreenOf({0, 0, 0}));
  // Comparing the complete list also proves that the coin behind the panel received nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
  EXPECT_TRUE(canvases.IsPointerOverUI());

  // The image stays visible and its Recorder stays attached; it merely stops being a raycast
  // target, so the same tap reaches the coin.
  panel->GetComponent<engine::Image>()->raycastTarget = false;
  events.clear();
  Tap(ScreenOf({0, 0, 0}));
  EXPECT_EQ(events, (std::vector<std::string>{"Coin:down", "Coin:up", "Coin:click"})) << "UI the pointer passes through";
}

}  // namespace
