/*
 * Checks the vertices and draw commands that the UI produces, and how canvas systems find and hit
 * canvases. The renderer fixture lays out the canvases, collects the roots and draws them into a
 * ScreenBatch, whose commands are then compared by texture, clip, colour and position. Font tests
 * extend that fixture and are skipped when no font opens. The last tests build whole engines
 * instead, sending a click from the input service to a button and keeping two engines in one
 * process apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UITestScene.h"
#include "tests/support/PointerWorld.h"

namespace {

// Every call makes a new texture, so images with sprites from separate calls cannot share a draw
// command, and the texture pointer tells whose command it is.
std::shared_ptr<engine::Sprite> SpriteOf(int size) {
  return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(size, size));
}

class UIRendererTest : public uitest::UIScene {
 public:
  // Without a sprite the image still draws, as a plain quad in its colour; the mask test relies on
  // that.
  engine::Image* ImageAt(engine::Node* parent, glm::vec2 center, glm::vec2 size, std::shared_ptr<engine::Sprite> sprite = nullptr) {
    auto* image = Panel(parent, "Image", center, size)->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    return image;
  }
  // Layout has to run before drawing, since the quads are taken from the current rectangles. The
  // result refers to the fixture's single batch, so the next call overwrites what an earlier one
  // returned.
  const engine::ScreenBatch& Draw(engine::FontLibrary* fonts = nullptr) {
    std::vector<engine::Canvas*> canvases;
    canvasSystem.ForceUpdateCanvases();
    canvasSystem.GetRootCanvases(canvases);
    batch.Clear();
    renderer.Draw(canvases, batch, fonts);
    return batch;
  }
  engine::ScreenBatch batch;
  engine::UIRenderer renderer;
};

TEST_F(UIRendererTest, ImagesDrawInScreenPixelsAndShareCommandsByTexture) {
  const auto atlas = SpriteOf(64), other = SpriteOf(32);
  engine::Node* root = &canvas->node();
  ImageAt(root, {0, 0}, {100, 60}, atlas);
  ImageAt(root, {200, 0}, {100, 60}, atlas);
  ImageAt(root, {-200, 0}, {50, 50}, other);
  ImageAt(root, {-300, 0}, {50, 50}, other);
  const engine::ScreenBatch& b = Draw();
  ASSERT_EQ(b.commands().size(), 2u);
  EXPECT_EQ(b.commands()[0].texture, atlas->texture.get());
  // An image is two triangles with 6 vertices, so the two neighbours on the same texture make 12
  // in one command.
  EXPECT_EQ(b.commands()[0].vertexCount, 12u);
  EXPECT_EQ(b.commands()[1].texture, other->texture.get());
  // The image is 100 x 60 around (540, 960), so its corners are 50 and 30 away from there.
  EXPECT_EQ(b.vertices()[0].position, glm::vec2(490, 930)) << "bottom-left of the first image";
  EXPECT_EQ(b.vertices()[2].position, glm::vec2(590, 990)) << "its top-right";
}

TEST_F(UIRendererTest, LaterCanvasesAndSiblingsDrawLater) {
  const auto a = SpriteOf(8), b = SpriteOf(8), c = SpriteOf(8);
  // Created and filled first but given sort order 3, so only sorting by that order can put its
  // image last.
  engine::Canvas* top = Canvas("Top", 3);
  ImageAt(&top->node(), {0, 0}, {10, 10}, c);
  ImageAt(&canvas->node(), {0, 0}, {10, 10}, a);
  engine::Image* second = ImageAt(&canvas->node(), {0, 0}, {10, 10}, b);
  // Moves the second image in front of the first among the siblings, so b is expected before a
  // although it was added later.
  second->node().SetAsFirstSibling();
  const engine::ScreenBatch& out = Draw();
  ASSERT_EQ(out.commands().size(), 3u);
  EXPECT_EQ(out.commands()[0].texture, b->texture.get());
  EXPECT_EQ(out.commands()[1].texture, a->texture.get());
  EXPECT_EQ(out.commands()[2].texture, c->texture.get());
}

TEST_F(UIRendererTest, MasksClipAndCanvasGroupsFade) {
  engine::Node* view = Panel("View", {0, 0}, {200, 200});
  view->AddComponent<engine::RectMask>();
  ImageAt(view, {50, 0}, {200, 50});      // partly outside: clipped
  ImageAt(view, {500, 0}, {50, 50});      // wholly outside: skipped
  engine::Node* faded = Panel("Faded", {0, 400}, {100, 100});
  faded->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  ImageAt(faded, {0, 0}, {10, 10})->color = {1, 0, 0, 0.8f};
  engine::Node* hidden = Panel("Hidden", {0, -400}, {100, 100});
  hidden->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
  ImageAt(hidden, {0, 0}, {10, 10});

  const engine::ScreenBatch& b = Draw();
  // Neither visible image has a sprite, so it is the differing clip and not the texture that
  // splits them into two commands.
  ASSERT_EQ(b.commands().size(), 2u);
  EXPECT_TRUE(b.commands()[0].clipped);
  // The clip is x, y, width and height: the 200 x 200 view around (540, 960) starts at (440, 860).
  EXPECT_EQ(b.commands()[0].clip, glm::vec4(440, 860, 200, 200));
  EXPECT_EQ(b.commands()[0].vertexCount, 6u);
  EXPECT_FALSE(b.commands()[1].clipped);
  // The group's alpha multiplies the image's: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(b.vertices()[b.commands()[1].firstVertex].color.a, 0.4f);
  EXPECT_EQ(b.vertices().size(), 12u) << "nothing of the hidden group";
}

class TextDrawTest : public UIRendererTest {
 public:
  // Skipping inside SetUp also keeps the test body from running, so the tests below may
  // dereference fonts without checking it.
  void SetUp() override {
    UIRendererTest::SetUp();
    fonts = engine::FontLibrary::Open();
    if (!fonts) GTEST_SKIP() << "the font cannot be opened here";
  }
  std::unique_ptr<engine::FontLibrary> fonts;
};

TEST_F(TextDrawTest, LabelsDrawTheirRunsInTheirColoursWithInlineSprites) {
  auto* label = Panel("Label", {0, 0}, {600, 100})->AddComponent<engine::TextLabel>();
  label->text = "AB<color=#FF0000>CD</color><sprite=0>";
  label->fontSize = 40;
  const auto coin = SpriteOf(16);
  label->inlineSprites = {coin};
  const engine::ScreenBatch& b = Draw(fonts.get());
  ASSERT_EQ(b.commands().size(), 2u) << "the glyph page, then the coin";
  EXPECT_EQ(b.commands()[1].texture, coin->texture.get());
  // Four letters at 6 vertices each. The sprite's placeholder adds no glyph, and the red letters C
  // and D begin at vertices 12 and 18.
  ASSERT_EQ(b.commands()[0].vertexCount, 24u);
  EXPECT_EQ(b.vertices()[0].color, glm::vec4(1.0f));
  EXPECT_EQ(b.vertices()[6].color, glm::vec4(1.0f));
  EXPECT_EQ(b.vertices()[12].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(b.vertices()[18].color, glm::vec4(1, 0, 0, 1));
  // Upper-left alignment: the first glyph sits near the rectangle's top-left corner (240, 1010).
  EXPECT_NEAR(b.vertices()[1].position.x, 240.0f, 10.0f);
  EXPECT_LT(b.vertices()[1].position.y, 1010.0f);
  // Vertex 1 is a quad's top-left corner. It has to lie in the upper half of the label, which
  // spans y 910..1010.
  EXPECT_GT(b.vertices()[1].position.y, 960.0f);
}

TEST_F(TextDrawTest, ScalingALabelStretchesItsGlyphsWithoutNewSizes) {
  auto* label = Panel("Label", {0, 0}, {600, 100})->AddComponent<engine::TextLabel>();
  label->text = "Pop";
  const engine::ScreenBatch& full = Draw(fonts.get());
  // Taken as a plain number before the second Draw, because full and b are the same batch and the
  // first result is gone by then.
  const float fullWidth = full.vertices()[2].position.x - full.vertices()[0].position.x;
  const size_t glyphs = fonts->cachedGlyphCount();
  label->transform().SetLocalScale(glm::vec3(0.5f));
  const engine::ScreenBatch& b = Draw(fonts.get());
  EXPECT_NEAR(b.vertices()[2].position.x - b.vertices()[0].position.x, fullWidth * 0.5f, 1e-3f);
  // An unchanged count shows that the halved label reuses the cached glyphs, with only the quads
  // getting smaller.
  EXPECT_EQ(fonts->cachedGlyphCount(), glyphs);
}

TEST_F(TextDrawTest, WrappingFollowsTheRectangleAndAlignmentPlacesTheBlock) {
  auto* label = Panel("Label", {0, 0}, {200, 400})->AddComponent<engine::TextLabel>();
  label->text = "one two three four five six seven";
  label->fontSize = 30;
  const engine::TextLayout& wrapped = label->Layout(*fonts, 1.0f);
  EXPECT_GT(wrapped.lines.size(), 1u);
  // The label is 200 wide, and wrapped lines may not exceed that.
  EXPECT_LE(wrapped.size.x, 200.0f);

  label->wrap = false;
  // The CR LF pair has to count as one break; taken as two it would give three lines. Wrapping is
  // off, so the breaks in the text are the only ones.
  label->text = "Line 1\r\nLine 2";
  label->alignment = engine::TextAnchor::LowerRight;
  const engine::TextLayout& two = label->Layout(*fonts, 1.0f);
  EXPECT_EQ(two.lines.size(), 2u);
  const engine::ScreenBatch& b = Draw(fonts.get());
  // Start values beyond the possible results, so the first vertex replaces both.
  float right = 0.0f, bottom = 1e9f;
  for (const engine::ScreenVertex& v : b.vertices()) {
    right = std::max(right, v.position.x);
    bottom = std::min(bottom, v.position.y);
  }
  // The 200 x 400 label ends at x = 540 + 100 = 640 and y = 960 - 200 = 760. The tolerances leave
  // room for glyph quads that do not fill their line box, more of it below the text than beside
  // it.
  EXPECT_NEAR(right, 640.0f, 4.0f) << "against the right edge";
  EXPECT_NEAR(bottom, 760.0f, 12.0f) << "and the bottom edge";
}

TEST(CanvasSystemTest, AClickThroughTheInputServiceReachesAButtonAndTheUIIsDrawn) {
  testsupport::PointerWorld world{{540, 960}};
  engine::Engine& engine = world.engine;
  engine::Input& input = world.input;
  engine::CanvasSystem& canvases = world.canvases;

  engine::Node* root = engine.activeScene().CreateNode("Canvas");
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasScaler>();  // 1080 x 1920 reference: half scale on this screen
  engine::Node* node = root->CreateChild("Button");
  engine::EnsureRectTransform(*node).SetSizeDelta({400, 200});
  node->AddComponent<engine::Image>();
  int clicks = 0;
  node->AddComponent<engine::Button>()->onClick.Add([&] { ++clicks; });

  engine.Step(1 / 60.0f);
  input.PushMouseMove({270 + 90, 480});  // 180 canvas units right of the centre: on the 400-wide button
  input.PushMouseButton(0, true);
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(canvases.IsPointerOverUI());
  input.PushMouseButton(0, false);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(clicks, 1);

  input.PushMouseMove({270 + 110, 480});  // 220 units right: off the button
  input.PushMouseButton(0, true);
  // Press and release are queued for the same frame here, and two steps leave time for both to be
  // handled before the count is checked.
  input.PushMouseButton(0, false);
  engine.Step(1 / 60.0f);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(canvases.IsPointerOverUI());

  canvases.Render();  // what the frame's render phase hands the render system
  ASSERT_EQ(world.render->screen().commands().size(), 1u);
  // At half scale the 400 x 200 button covers 200 x 100 pixels around (270, 480), so its
  // bottom-left corner is (170, 430).
  EXPECT_EQ(world.render->screen().vertices()[0].position, glm::vec2(170, 430));
}

// Two engines in one process, each with a canvas system and one full-screen canvas
// holding an image: neither system lists, lays out or hits the other's canvas.
struct CanvasWorld {
  // The image is as large as the 1080 x 1920 screen, so a ray at the centre hits it whenever its
  // canvas is considered at all.
  engine::Canvas* AddCanvas() {
    engine::Node* root = engine.activeScene().CreateNode("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    engine::Node* image = root->CreateChild("Image");
    engine::EnsureRectTransform(*image).SetSizeDelta({1080, 1920});
    image->AddComponent<engine::Image>();
    return canvas;
  }
  std::vector<engine::Canvas*> Roots() const {
    std::vector<engine::Canvas*> roots;
    canvases.GetRootCanvases(roots);
    return roots;
  }
  engine::Engine engine;
  // Not registered with the engine here. The tests call AddSystem themselves, because one of them
  // needs a canvas to exist before the system does.
  engine::CanvasSystem canvases;
};

TEST(CanvasSystemEngines, EachSystemListsAndHitsOnlyItsOwnEngine) {
  // The screen size is shared by all engines in the process, so one call serves both worlds.
  engine::Canvas::SetScreenSize({1080, 1920});
  CanvasWorld first, second;
  first.engine.AddSystem(&first.canvases);
  second.engine.AddSystem(&second.canvases);
  engine::Canvas* ours = first.AddCanvas();
  engine::Canvas* theirs = second.AddCanvas();
  EXPECT_EQ(first.Roots(), std::vector<engine::Canvas*>{ours});
  EXPECT_EQ(second.Roots(), std::vector<engine::Canvas*>{theirs});

  first.canvases.UpdateLayouts();
  second.canvases.UpdateLayouts();
  EXPECT_NE(first.canvases.events().Raycast({540, 960}), nullptr);
  theirs->SetEnabled(false);
  EXPECT_TRUE(second.Roots().empty());
  // Both images cover this point, so a system that looked beyond its own engine would return the
  // first engine's image instead of null.
  EXPECT_EQ(second.canvases.events().Raycast({540, 960}), nullptr) << "the first engine's canvas is not hit";
  EXPECT_EQ(first.Roots(), std::vector<engine::Canvas*>{ours});
}

TEST(CanvasSystemEngines, ASystemAddedLaterTakesInTheCanvasesAlreadyEnabled) {
  CanvasWorld world;
  engine::Canvas* early = world.AddCanvas();
  world.engine.AddSystem(&world.canvases);
  engine::Canvas* late = world.AddCanvas();
  // A negative order puts the later canvas first. The expected list thus proves both that the
  // early canvas was taken in and that the roots are sorted, not listed by creation.
  late->sortOrder = -1;
  EXPECT_EQ(world.Roots(), (std::vector<engine::Canvas*>{late, early}));
}

}  // namespace
