// Opens the real window through the app's runtime, loads the UI demo as
// `lanerun --scene UIDemo` does and checks two screenshots: the full panel on
// its own, then, after a click on its dialog button and the pop-in, the dialog's
// body with its message and its two buttons over the dimmed full panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameContent.h"
#include "game/demo/UIDemoPanels.h"
#include "game/framework/AppScreen.h"
#include "game/framework/ui/UISystem.h"
#include "tests/e2e/Screenshot.h"

namespace {

namespace fs = std::filesystem;

using e2e::Near;
using e2e::Picture;
using e2e::ReadPng;

// The share of a node's on-screen rectangle (shrunk by `inset` pixels) whose pixels are near `colour`.
float Share(const Picture& picture, const engine::Node& node, glm::vec3 colour, int inset = 2) {
  const engine::Rect r = engine::AsRect(node.transform())->WorldRect();
  int hits = 0, total = 0;
  for (int y = int(r.y) + inset; y < int(r.yMax()) - inset; ++y)
    for (int x = int(r.x) + inset; x < int(r.xMax()) - inset; ++x) {
      if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
      hits += Near(picture.AtWindow(x, y), colour);
      ++total;
    }
  return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

glm::vec3 ColourOf(const engine::Node& node) { return glm::vec3(node.GetComponent<engine::Image>()->color); }

TEST(UIDemoE2E, TheDialogShowsOverTheDimmedFullPanel) {
  const fs::path panelShot = fs::path(LANERUN_E2E_OUTPUT_DIR) / "ui_demo_panel.png";
  const fs::path shot = fs::path(LANERUN_E2E_OUTPUT_DIR) / "ui_demo_dialog.png";
  fs::remove(panelShot);
  fs::remove(shot);

  engine::CaptureLog log;
  engine::RuntimeOptions options;
  options.headless = false;
  options.targetFrameRate = 0;
  game::RegisterGameContent(engine::ComponentRegistry::Instance());
  engine::Runtime runtime(options);
  engine::Window* window = runtime.window();
  ASSERT_NE(window, nullptr) << "no window: is there a display?";
  ASSERT_EQ(runtime.render().backendKind(), engine::BackendKind::GL);
  game::AppScreen::Scope screen(window, &runtime.render());
  ASSERT_TRUE(engine::LoadScene(runtime.engine(), runtime.store(), "UIDemo"));

  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60.0f);
  };
  frames(5);
  game::UISystem* ui = game::UISystem::Instance();
  ASSERT_NE(ui, nullptr);
  game::UIDemoFull* full = ui->FindUI<game::UIDemoFull>();
  ASSERT_NE(full, nullptr);
  ASSERT_TRUE(full->IsShowing());
  window->RequestScreenshot(panelShot);
  frames(1);
  const Picture panel = ReadPng(panelShot);
  ASSERT_EQ(panel.width, window->drawableSize().x) << panelShot;
  EXPECT_GT(Share(panel, full->node(), ColourOf(full->node())), 0.5f) << "the full panel's background is not drawn";

  // A tap on the dialog button, as a player gives it.
  const engine::Rect button = engine::AsRect(full->btnDialog->transform())->WorldRect();
  runtime.input().PushMouseMove(button.center());
  runtime.input().PushMouseButton(0, true);
  frames(1);
  runtime.input().PushMouseButton(0, false);
  frames(30);  // the pop-in takes 0.2 s
  game::UIDemoDialog* dialog = ui->FindUI<game::UIDemoDialog>();
  ASSERT_NE(dialog, nullptr) << "the click did not open the dialog";
  ASSERT_TRUE(dialog->IsShowing());
  window->RequestScreenshot(shot);
  frames(1);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;

  const Picture picture = ReadPng(shot);
  ASSERT_EQ(picture.width, window->drawableSize().x) << shot;
  ASSERT_EQ(picture.height, window->drawableSize().y);
  std::set<uint32_t> colours;
  for (const glm::u8vec4& p : picture.pixels) colours.insert((uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b);
  EXPECT_GT(colours.size(), 20u) << "the screenshot is nearly one colour";

  const engine::Node& body = *dialog->transDlg.get();
  EXPECT_EQ(body.transform().localScale().x, 1.0f);
  EXPECT_GT(Share(picture, body, ColourOf(body)), 0.6f) << "the dialog's body is not drawn";
  EXPECT_LT(Share(picture, body, ColourOf(body)), 0.98f) << "the dialog's message is not written";
  const engine::Node& yes = dialog->btnYes->node();
  const engine::Node& no = dialog->btnNo->node();
  EXPECT_GT(Share(picture, yes, ColourOf(yes)), 0.5f);
  EXPECT_GT(Share(picture, no, ColourOf(no)), 0.5f);

  // Outside the body, the full panel shows through the overlay, darkened by it.
  const glm::vec4 overlay = dialog->GetComponent<engine::Image>()->color;
  const glm::vec3 dimmed = ColourOf(full->node()) * (1.0f - overlay.a) + glm::vec3(overlay) * overlay.a;
  const engine::Rect b = engine::AsRect(body.transform())->WorldRect();
  int dim = 0, total = 0;
  for (int y = 0; y < picture.height; y += 4)
    for (int x = 0; x < picture.width; x += 4) {
      if (b.Contains({float(x), float(y)})) continue;
      dim += Near(picture.AtWindow(x, y), dimmed);
      ++total;
    }
  EXPECT_GT(dim, total / 3) << "expected the dimmed panel colour " << dimmed.r << "," << dimmed.g << "," << dimmed.b;
}

}  // namespace
