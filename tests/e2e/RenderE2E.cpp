// Opens the real window, draws the demo scene for a few frames, saves a
// screenshot and checks what is in it: a picture at all, the track in the lower
// half, and visible pixels where the title text is drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "tests/e2e/DemoScene.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<glm::u8vec4> pixels;  // top row first, as the file stores them
  glm::u8vec4 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Image ReadPng(const std::filesystem::path& path) {
  Image image;
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.pixels[static_cast<size_t>(y) * rgba->w], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return image;
}

bool Near(glm::u8vec4 a, glm::vec3 expected, int tolerance) {
  const glm::vec3 e = glm::clamp(expected, 0.0f, 1.0f) * 255.0f;
  return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance;
}

TEST(RenderE2E, DemoSceneScreenshotShowsTrackAndText) {
  auto window = engine::Window::Open({.width = 540, .height = 960, .vsync = false, .targetFrameRate = 0});
  ASSERT_NE(window, nullptr) << "no window: is there a display?";
  engine::Engine engine;
  auto render = engine::RenderSystem::Create(engine, engine::BackendKind::GL, window.get());
  ASSERT_EQ(render->backendKind(), engine::BackendKind::GL);
  ASSERT_NE(render->fonts(), nullptr);
  const demo::DemoScene scene = demo::BuildDemoScene(engine, *render);

  const std::filesystem::path shot = std::filesystem::path(LANERUN_E2E_OUTPUT_DIR) / "demo.png";
  std::filesystem::remove(shot);
  constexpr int kFrames = 30;
  for (int frame = 1; frame <= kFrames; ++frame) {
    window->PumpEvents();
    engine.Step(1.0f / 60.0f);
    if (frame == kFrames) window->RequestScreenshot(shot);
    window->Present();
  }
  EXPECT_GT(scene.sparkles->particleCount(), 0);

  const Image image = ReadPng(shot);
  ASSERT_EQ(image.width, window->drawableSize().x) << shot;
  ASSERT_EQ(image.height, window->drawableSize().y);

  // Not blank: many colours, and not only the sky.
  std::set<uint32_t> colours;
  for (const glm::u8vec4& p : image.pixels) colours.insert((uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b);
  EXPECT_GT(colours.size(), 50u) << "the screenshot is nearly one colour";

  // The track's top, lit from above, fills much of the lower half.
  const glm::vec3 up(0, 1, 0);
  const glm::vec3 lightDir = engine::QuatFromEuler(demo::kLightEuler) * glm::vec3(0, 0, 1);
  const float ndl = glm::max(glm::dot(up, -glm::normalize(lightDir)), 0.0f);
  const glm::vec3 trackLit = glm::vec3(demo::kTrackColor) * (demo::kAmbient + demo::kLightColor * ndl);
  int trackPixels = 0;
  for (int y = image.height / 2; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) trackPixels += Near(image.At(x, y), trackLit, 10);
  const int lowerHalf = image.width * (image.height - image.height / 2);
  EXPECT_GT(trackPixels, lowerHalf / 20) << "expected the track colour " << trackLit.r << "," << trackLit.g << "," << trackLit.b;

  // The title: bright pixels inside its box, over a dark panel.
  const glm::vec4 rect = scene.title->TitleRect();
  ASSERT_GT(rect.z, 100.0f);
  int bright = 0, total = 0;
  for (int y = int(rect.y); y < int(rect.y + rect.w); ++y)
    for (int x = int(rect.x); x < int(rect.x + rect.z); ++x) {
      const glm::u8vec4 p = image.At(x, image.height - 1 - y);  // the file's rows start at the top
      bright += p.r > 200 && p.g > 200 && p.b > 200;
      ++total;
    }
  EXPECT_GT(bright, total / 20) << "the title shows too few text pixels";
  EXPECT_LT(bright, total * 3 / 4) << "the title box is filled, not written";
}

}  // namespace
