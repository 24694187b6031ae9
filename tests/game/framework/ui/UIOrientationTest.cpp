/*
 * Checks two layout helpers: one adjusts the canvas scaler when the screen turns, the other sizes
 * a node by its share of the parent's height. The orientation tests change the static canvas
 * screen size and step a frame, after which UIOrientation compares and reacts. The height tests
 * need no frame, since UIAutoHeight does its work when its node is activated. Its fields therefore
 * have to be filled in while the node is inactive.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/UIAutoHeight.h"
#include "game/framework/ui/UIOrientation.h"

namespace {

using game::UIOrientation;

// Headless, the screen's orientation follows the canvas screen size.
class UIOrientationTest : public ::testing::Test {
 protected:
  // The screen size is static and outlives the engine of a test, so it is set to portrait before
  // and put back after, or a landscape test would affect the next one.
  void SetUp() override { engine::Canvas::SetScreenSize({1080, 1920}); }
  void TearDown() override { engine::Canvas::SetScreenSize({1080, 1920}); }
  void Frame() { engine.Step(1 / 60.0f); }
  engine::Engine engine;
};

TEST_F(UIOrientationTest, TheMatchLeansToTheHeightInLandscapeAndBackInPortrait) {
  engine::Node* node = engine.activeScene().CreateNode("Canvas");
  auto* scaler = node->AddComponent<engine::CanvasScaler>();
  // Starts away from 0, so the 0 expected after the first frame proves that the component wrote
  // it.
  scaler->matchWidthOrHeight = 1.0f;
  node->AddComponent<UIOrientation>();
  Frame();
  EXPECT_EQ(UIOrientation::Instance()->canvasScaler.get(), scaler) << "the scaler on its node, when none is given";
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f) << "width on start";

  engine::Canvas::SetScreenSize({1920, 1080});
  Frame();
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.65f);
  // Changed by hand while the screen stays in landscape. The value survives the next frame because
  // the match is written on a turn only.
  scaler->matchWidthOrHeight = 0.3f;
  Frame();
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.3f) << "set once per turn, not every frame";

  engine::Canvas::SetScreenSize({1080, 1920});
  Frame();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

TEST_F(UIOrientationTest, WithoutAScalerItSaysSoAndStillFollowsTheScreen) {
  engine::CaptureLog log;
  auto* orientation = engine.activeScene().CreateNode("NoScaler")->AddComponent<UIOrientation>();
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no canvas scaler"));
  engine::Canvas::SetScreenSize({1920, 1080});
  Frame();
  // Headless, a screen wider than it is high reads as LandscapeLeft. The missing scaler stops the
  // match from being set but not the tracking of the turn.
  EXPECT_EQ(orientation->lastOrientation, engine::ScreenOrientation::LandscapeLeft);
}

class UIAutoHeightTest : public ::testing::Test {
 protected:
  // A null parent makes a root node in the active scene.
  engine::Node* RectNode(engine::Node* parent, const char* name, glm::vec2 size) {
    engine::Node* node = parent ? parent->CreateChild(name) : engine.activeScene().CreateNode(name);
    engine::EnsureRectTransform(*node).SetSizeDelta(size);
    return node;
  }
  game::UIAutoHeight* AutoHeight(engine::Node* node, float defHeight, float parentDefHeight) {
    // Activation makes the component compute at once, so both authored heights must be in place
    // before it.
    node->SetActive(false);
    auto* auto_ = node->AddComponent<game::UIAutoHeight>();
    auto_->defHeight = defHeight;
    auto_->parentDefHeight = parentDefHeight;
    node->SetActive(true);
    return auto_;
  }
  engine::Engine engine;
};

TEST_F(UIAutoHeightTest, TakesTheAuthoredShareOfTheParentsHeight) {
  engine::Node* parent = RectNode(nullptr, "Parent", {300, 900});
  engine::Node* child = RectNode(parent, "Child", {120, 50});
  game::UIAutoHeight* autoHeight = AutoHeight(child, 100, 600);
  EXPECT_FLOAT_EQ(autoHeight->scale, 100.0f / 600.0f);
  // The share is 100 / 600, and 900 * 100 / 600 = 150. The width of 120 is not touched.
  EXPECT_EQ(engine::AsRect(child->transform())->sizeDelta(), glm::vec2(120, 150));
  EXPECT_EQ(autoHeight->parentTrans.get(), parent);
}

TEST_F(UIAutoHeightTest, WithoutARectParentOrAnAuthoredHeightTheHeightStays) {
  engine::CaptureLog log;
  engine::Node* root = RectNode(nullptr, "Root", {120, 50});
  AutoHeight(root, 100, 600);
  EXPECT_EQ(engine::AsRect(root->transform())->sizeDelta(), glm::vec2(120, 50));

  engine::Node* plain = engine.activeScene().CreateNode("Plain");
  engine::Node* underPlain = RectNode(plain, "UnderPlain", {120, 50});
  // This parent exists but has no rect, so there is no height to take a share of.
  AutoHeight(underPlain, 100, 600);
  EXPECT_EQ(engine::AsRect(underPlain->transform())->sizeDelta(), glm::vec2(120, 50));

  engine::Node* parent = RectNode(nullptr, "Parent", {300, 900});
  engine::Node* unauthored = RectNode(parent, "Unauthored", {120, 50});
  // An authored parent height of 0 would be the divisor of the share, so the component has to give
  // up before dividing.
  AutoHeight(unauthored, 100, 0);
  EXPECT_EQ(engine::AsRect(unauthored->transform())->sizeDelta(), glm::vec2(120, 50));
  // One warning for each of the three nodes above.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

}  // namespace
