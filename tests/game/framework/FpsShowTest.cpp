#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/AppScreen.h"
#include "game/framework/DevMode.h"
#include "game/framework/FpsShow.h"

namespace {

using game::FpsShow;

// Reads the overlay batch after every earlier LateUpdate has drawn into it.
class BatchProbe : public engine::Component {
 public:
  explicit BatchProbe(engine::RenderSystem& render) : render_(render) {}
  void LateUpdate() override {
    vertices = render_.overlay().vertices().size();
    if (vertices) first = render_.overlay().vertices().front().position;
  }
  size_t vertices = 0;
  glm::vec2 first{0.0f};

 private:
  engine::RenderSystem& render_;
};

class FpsShowTest : public ::testing::Test {
 protected:
  void SetUp() override { game::DevMode::enabled = true; }
  void TearDown() override { game::DevMode::enabled = game::DevMode::kDevelopmentBuild; }
  FpsShow* Make(engine::TextLabel* label = nullptr) {
    engine::Node* node = engine.activeScene().CreateNode("Fps");
    node->SetActive(false);
    auto* fps = node->AddComponent<FpsShow>();
    fps->tmpFPS = label;
    node->SetActive(true);
    return fps;
  }
  // One frame `ms` of wall-clock time after the last.
  void Frame(int64_t ms) {
    clock->AdvanceMs(ms);
    engine.Step(1 / 60.0f);
  }

  engine::ManualClock* clock = new engine::ManualClock;
  engine::Engine engine{std::unique_ptr<engine::WallClock>(clock)};
};

TEST_F(FpsShowTest, ReportsFramesOverElapsedTimeOnceEnoughOfBothHavePassed) {
  engine::TextLabel* label = engine.activeScene().CreateNode("Label")->AddComponent<engine::TextLabel>();
  FpsShow* fps = Make(label);
  EXPECT_EQ(FpsShow::instance(), fps);
  Frame(0);  // the first frame only starts the count
  for (int i = 0; i < 29; ++i) Frame(0);
  Frame(300);  // 30 frames in 0.3 s
  EXPECT_FLOAT_EQ(fps->FPS, 100.0f);
  EXPECT_EQ(label->text, "FPS:100.0");
  EXPECT_EQ(fps->frames, 0) << "the count starts again";

  for (int i = 0; i < 9; ++i) Frame(0);
  Frame(260);  // more than a quarter second, but only 10 frames
  EXPECT_FLOAT_EQ(fps->FPS, 100.0f) << "more than ten frames are required";
  EXPECT_EQ(fps->frames, 10);
  Frame(0);  // the eleventh
  EXPECT_NEAR(fps->FPS, 11 / 0.26f, 1e-3f);
  EXPECT_EQ(label->text, "FPS:42.3");

  for (int i = 0; i < 20; ++i) Frame(10);  // 20 frames, but a fifth of a second
  EXPECT_NEAR(fps->FPS, 11 / 0.26f, 1e-3f) << "the interval must pass first";
}

TEST_F(FpsShowTest, WithoutALabelItDrawsTheOverlayAtTheTopLeft) {
  auto render = engine::RenderSystem::Create(engine, engine::BackendKind::Null);
  ASSERT_NE(render->fonts(), nullptr);
  render->SetScreenSize({540, 960});
  game::AppScreen::Scope screen(nullptr, render.get());
  Make();
  auto* probe = engine.activeScene().CreateNode("Probe")->AddComponent<BatchProbe>(*render);
  Frame(0);
  EXPECT_GT(probe->vertices, 6u * 4) << "a quad for each glyph of \"FPS:0.0\"";
  EXPECT_NEAR(probe->first.x, 40.0f, 4.0f);
  EXPECT_GT(probe->first.y, 960.0f - 20.0f - 24.0f);
  EXPECT_LT(probe->first.y, 960.0f - 20.0f);
}

// Keeps the screen batch as the backend is handed it: the order in which it is drawn.
class ScreenRecorder final : public engine::RenderBackend {
 public:
  engine::BackendKind kind() const override { return engine::BackendKind::Null; }
  void Draw(const engine::RenderFrame&, const engine::ScreenBatch& screen) override { commands = screen.commands(); }
  std::vector<engine::ScreenCommand> commands;
};

// The top bar and the pause button sit where the readout is: it must be drawn after every canvas.
TEST_F(FpsShowTest, TheOverlayIsDrawnOverTheCanvases) {
  engine::CanvasSystem canvases;
  engine.AddSystem(&canvases);
  auto recorder = std::make_unique<ScreenRecorder>();
  ScreenRecorder& drawn = *recorder;
  auto render = engine::RenderSystem::Create(engine, std::move(recorder));
  render->SetScreenSize({540, 960});
  canvases.SetRenderSystem(render.get());
  ASSERT_NE(render->fonts(), nullptr);
  game::AppScreen::Scope screen(nullptr, render.get());
  engine::Node* bar = engine.activeScene().CreateNode("TopBar");
  bar->AddComponent<engine::Canvas>();
  engine::EnsureRectTransform(*bar->CreateChild("Bar")).SetSizeDelta({2000, 2000});
  bar->Find("Bar")->AddComponent<engine::Image>();
  Make();
  Frame(0);
  ASSERT_EQ(drawn.commands.size(), 2u) << "the bar's image, then the readout's glyphs";
  EXPECT_EQ(drawn.commands[0].texture, engine::Texture::White().get());
  EXPECT_EQ(drawn.commands[1].texture, render->fonts()->Page(0));
  EXPECT_TRUE(render->overlay().empty() && render->screen().empty()) << "both are emptied after the frame";
}

// Its enabled state, as content sets it, decides; development mode switches it and its label on.
TEST_F(FpsShowTest, RunsAsContentSetsItAndDevelopmentModeSwitchesItOn) {
  const struct {
    bool devMode;
    bool enabledInContent;
    bool runs;
  } cases[] = {{false, true, true}, {false, false, false}, {true, false, true}, {true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dev " << c.devMode << ", enabled in content " << c.enabledInContent);
    game::DevMode::enabled = c.devMode;
    engine::Node* labelNode = engine.activeScene().CreateNode("Label");
    labelNode->SetActive(c.enabledInContent);  // content hides the label of a readout it leaves off
    engine::TextLabel* label = labelNode->AddComponent<engine::TextLabel>();
    engine::Node* node = engine.activeScene().CreateNode("Fps");
    node->SetActive(false);
    auto* fps = node->AddComponent<FpsShow>();
    fps->SetEnabled(c.enabledInContent);
    fps->tmpFPS = label;
    node->SetActive(true);
    EXPECT_EQ(fps->enabled(), c.runs);
    EXPECT_EQ(labelNode->activeSelf(), c.runs);
    for (int i = 0; i < 30; ++i) Frame(20);
    EXPECT_EQ(fps->FPS > 0.0f, c.runs);
  }
}

}  // namespace
