// Opens the real window through the app's runtime, loads content/scenes/Demo.json
// as `lanerun --scene Demo` does, draws it for a few frames, saves a screenshot and
// checks what is in it: a picture at all, the track in the lower half, and visible
// pixels where the title label is. The scene's screenshot key is pressed too, and
// must leave a PNG of the window in the screenshot folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/GameContent.h"
#include "game/framework/AppScreen.h"
#include "game/framework/DevMode.h"
#include "tests/e2e/Screenshot.h"

namespace {

namespace fs = std::filesystem;

using e2e::Near;
using Image = e2e::Picture;
using e2e::ReadPng;

// The colour the lit shader gives an upward face of `material`.
glm::vec3 LitTop(const engine::Material& material, const engine::DirectionalLight& light) {
  const float ndl = glm::max(glm::dot(glm::vec3(0, 1, 0), -light.Direction()), 0.0f);
  return glm::vec3(material.color) * (light.ambientColor + light.color * light.intensity * ndl);
}

fs::path OnlyPng(const fs::path& folder) {
  fs::path found;
  if (!fs::is_directory(folder)) return found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") found = found.empty() ? entry.path() : fs::path("more than one");
  return found;
}

TEST(RenderE2E, DemoSceneScreenshotShowsTrackAndText) {
  const fs::path output(LANERUN_E2E_OUTPUT_DIR);
  fs::current_path(output);  // the scene's screenshot folder is relative to the working folder
  fs::remove_all(output / "Screenshots");
  const fs::path shot = output / "demo.png";
  fs::remove(shot);
  game::DevMode::enabled = true;  // as `lanerun --dev`: the screenshot key works in any build

  engine::CaptureLog log;
  engine::RuntimeOptions options;
  options.headless = false;
  options.targetFrameRate = 0;
  game::RegisterGameContent(engine::ComponentRegistry::Instance());  // the demo scene names game components
  engine::Runtime runtime(options);
  engine::Window* window = runtime.window();
  ASSERT_NE(window, nullptr) << "no window: is there a display?";
  ASSERT_EQ(runtime.render().backendKind(), engine::BackendKind::GL);
  ASSERT_NE(runtime.render().fonts(), nullptr);
  game::AppScreen::Scope screen(window, &runtime.render());
  ASSERT_TRUE(engine::LoadScene(runtime.engine(), runtime.store(), "Demo")) << (log.lines().empty() ? "" : log.lines().back().message);

  constexpr int kFrames = 30;
  for (int frame = 1; frame <= kFrames; ++frame) {
    if (frame == 10) runtime.input().PushKey(engine::KeyCode::P, true);
    if (frame == 11) runtime.input().PushKey(engine::KeyCode::P, false);
    if (frame == kFrames) window->RequestScreenshot(shot);
    runtime.Frame(1.0f / 60.0f);
  }
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;

  engine::Scene& scene = runtime.engine().activeScene();
  const engine::Node* sparkles = scene.Find("Sparkles");
  ASSERT_NE(sparkles, nullptr);
  EXPECT_GT(sparkles->GetComponent<engine::ParticleSystem>()->particleCount(), 0);

  const Image image = ReadPng(shot);
  ASSERT_EQ(image.width, window->drawableSize().x) << shot;
  ASSERT_EQ(image.height, window->drawableSize().y);

  // Not blank: many colours, and not only the sky.
  std::set<uint32_t> colours;
  for (const glm::u8vec4& p : image.pixels) colours.insert((uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b);
  EXPECT_GT(colours.size(), 50u) << "the screenshot is nearly one colour";

  // The track's top, lit from above, fills much of the lower half.
  const engine::Node* ground = scene.Find("Track/Piece00/Ground");
  const engine::Node* lightNode = scene.Find("Light");
  ASSERT_TRUE(ground && lightNode);
  const glm::vec3 trackLit = LitTop(ground->GetComponent<engine::MeshRenderer>()->MaterialFor(0),
                                    *lightNode->GetComponent<engine::DirectionalLight>());
  int trackPixels = 0;
  for (int y = image.height / 2; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) trackPixels += Near(image.At(x, y), trackLit, 10);
  const int lowerHalf = image.width * (image.height - image.height / 2);
  EXPECT_GT(trackPixels, lowerHalf / 20) << "expected the track colour " << trackLit.r << "," << trackLit.g << "," << trackLit.b;

  // The title label: bright pixels inside its rectangle, over the dark panel.
  const engine::Node* title = scene.Find("UI/TitlePanel/Title");
  ASSERT_NE(title, nullptr);
  ASSERT_EQ(title->GetComponent<engine::TextLabel>()->text, "Lane Run 跑道");
  const engine::Rect rect = engine::AsRect(title->transform())->WorldRect();  // screen pixels, y up
  ASSERT_GT(rect.width, 100.0f);
  int bright = 0, total = 0;
  for (int y = int(rect.y); y < int(rect.y + rect.height); ++y)
    for (int x = int(rect.x); x < int(rect.x + rect.width); ++x) {
      const glm::u8vec4 p = image.At(x, image.height - 1 - y);  // the file's rows start at the top
      bright += p.r > 200 && p.g > 200 && p.b > 200;
      ++total;
    }
  EXPECT_GT(bright, total / 20) << "the title shows too few text pixels";
  EXPECT_LT(bright, total * 3 / 4) << "the title box is filled, not written";

  // The screenshot key's file: a PNG of the whole window, reported saved.
  const fs::path keyShot = OnlyPng(output / "Screenshots");
  ASSERT_FALSE(keyShot.empty()) << "the screenshot key left no file";
  EXPECT_EQ(keyShot.filename().string().rfind("Screenshot_", 0), 0u) << keyShot;
  const Image keyImage = ReadPng(keyShot);
  EXPECT_EQ(keyImage.width, image.width);
  EXPECT_EQ(keyImage.height, image.height);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "截图已保存: "));

  game::DevMode::enabled = game::DevMode::kDevelopmentBuild;
}

// Textures of one-texel black and white columns, drawn at an eighth of their size: every
// pixel must show the grey mean of its texels. A mip chain cut short (GL then samples black),
// a level filtered wrongly or a row read with the wrong width shows up as black, white or stripes.
TEST(RenderE2E, MinifiedTexturesShowTheMeanOfTheirTexels) {
  struct Case {
    const char* name;
    glm::ivec2 size;
  };
  const Case cases[] = {{"square", {64, 64}}, {"wider than tall", {128, 32}}, {"odd sides", {72, 40}}};

  engine::RuntimeOptions options;
  options.headless = false;
  options.targetFrameRate = 0;
  engine::Runtime runtime(options);
  engine::Window* window = runtime.window();
  ASSERT_NE(window, nullptr) << "no window: is there a display?";
  ASSERT_EQ(runtime.render().backendKind(), engine::BackendKind::GL);
  engine::Node* canvas = runtime.engine().activeScene().CreateNode("Canvas");
  canvas->AddComponent<engine::Canvas>();
  std::vector<engine::Node*> images;
  float x = -200.0f;
  for (const Case& c : cases) {
    auto texture = std::make_shared<engine::Texture>(c.size.x, c.size.y);
    for (int ty = 0; ty < c.size.y; ++ty)
      for (int tx = 0; tx < c.size.x; ++tx) texture->SetPixel(tx, ty, tx % 2 ? glm::u8vec4(255) : glm::u8vec4(0, 0, 0, 255));
    texture->MarkChanged();
    engine::Node* node = canvas->CreateChild(c.name);
    engine::RectTransform& rect = engine::EnsureRectTransform(*node);
    rect.SetSizeDelta(glm::vec2(c.size / 8));
    rect.SetAnchoredPosition({x, 0.0f});
    x += 100.0f;
    node->AddComponent<engine::RawImage>()->texture = texture;
    images.push_back(node);
  }
  const fs::path shot = fs::path(LANERUN_E2E_OUTPUT_DIR) / "minified.png";
  runtime.Frame(1.0f / 60.0f);
  window->RequestScreenshot(shot);
  runtime.Frame(1.0f / 60.0f);
  const Image image = ReadPng(shot);
  ASSERT_EQ(image.width, window->drawableSize().x) << shot;

  for (size_t i = 0; i < images.size(); ++i) {
    const engine::Rect r = engine::AsRect(images[i]->transform())->WorldRect();
    int grey = 0, total = 0;
    for (int y = int(r.y) + 1; y < int(r.yMax()) - 1; ++y)
      for (int x = int(r.x) + 1; x < int(r.xMax()) - 1; ++x) {
        grey += Near(image.AtWindow(x, y), glm::vec3(0.5f), 6);
        ++total;
      }
    ASSERT_GT(total, 0) << cases[i].name;
    EXPECT_EQ(grey, total) << cases[i].name << ": " << total - grey << " pixels are not the grey mean";
  }
}

}  // namespace
