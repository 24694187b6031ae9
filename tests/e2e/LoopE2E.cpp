// The loop in the real window: the menu, a run with its HUD, the pause dialog over
// the darkened run and the results, each screenshot checked for what must be on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/GameContent.h"
#include "game/framework/AppScreen.h"
#include "game/framework/ui/UISystem.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/dialogs/DlgPause.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIHighScore.h"
#include "game/screens/run/UISettlement.h"
#include "tests/e2e/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using e2e::Picture;

// Asks for the instance first, so it can be polled from the first frame of booting, before a UI
// system exists.
template <class T>
bool Shows() {
  return game::UISystem::haveInstance() && game::UISystem::Instance()->CheckUIShow<T>();
}

// The share of the node's on-screen rectangle whose pixels are near `colour`.
float Share(const Picture& picture, const engine::Node& node, glm::vec3 colour, int tolerance = 8) {
  // The rectangle is in window pixels with y up, which is what `AtWindow` takes.
  const engine::Rect r = engine::AsRect(node.transform())->WorldRect();
  int hits = 0, total = 0;
  // Leaves out a one-pixel border, where edges may blend with what lies behind. A box from x = 10
  // to 110 is read from column 11 to 108.
  for (int y = int(r.y) + 1; y < int(r.yMax()) - 1; ++y)
    for (int x = int(r.x) + 1; x < int(r.xMax()) - 1; ++x) {
      // Pixels off the picture count neither as hits nor in the total, so a node partly outside is
      // judged by its visible part.
      if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
      hits += e2e::Near(picture.AtWindow(x, y), colour, tolerance);
      ++total;
    }
  // A node with no pixel to read gives 0, which fails the "greater than" checks instead of
  // dividing by zero.
  return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

// The mean brightness (0 to 255) of the picture outside a node's rectangle.
float BrightnessOutside(const Picture& picture, const engine::Node& node) {
  const engine::Rect r = engine::AsRect(node.transform())->WorldRect();
  double sum = 0;
  int n = 0;
  // Every third pixel in both directions is enough for a mean, and reads about a ninth of the
  // picture.
  for (int y = 0; y < picture.height; y += 3)
    for (int x = 0; x < picture.width; x += 3) {
      if (r.Contains({float(x), float(y)})) continue;
      const glm::u8vec4 p = picture.AtWindow(x, y);
      // The channels weigh the same, so pure red counts as 85.
      sum += (p.r + p.g + p.b) / 3.0;
      ++n;
    }
  return n ? static_cast<float>(sum / n) : 0.0f;
}

// Reads the expected colour from the live node, so restyling a button does not break the test. The
// node must have an Image; its alpha is dropped.
glm::vec3 ColourOf(const engine::Node& node) { return glm::vec3(node.GetComponent<engine::Image>()->color); }

// Plays one whole loop by key presses alone, waiting at each step for a state or panel instead of
// a fixed time. Pictures are kept for comparison: the pause shot is measured against the HUD shot.
TEST(LoopE2E, MenuRunPauseAndResultsInTheWindow) {
  // The process id keeps test processes running side by side out of each other's saved data.
  const fs::path data = fs::temp_directory_path() / ("loop-e2e-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  const fs::path previous = engine::DataFolder();
  // Set before the runtime boots, so that the game finds the record written below.
  engine::SetDataFolder(data);
  // The temporary stream closes at the end of this statement, so the record is on disk before
  // anything reads it.
  std::ofstream(data / "record.data") << R"({"Gold": 100, "SkateBoard": 1})";  // not the tutorial run

  engine::CaptureLog log;
  engine::RuntimeOptions options;
  options.headless = false;
  options.targetFrameRate = 0;
  game::RegisterGameContent(engine::ComponentRegistry::Instance());
  game::GameManager::ResetRunState();
  {
    // The inner block destroys the runtime before the data folder is switched back and deleted.
    engine::Runtime runtime(options);
    engine::Window* window = runtime.window();
    ASSERT_NE(window, nullptr) << "no window: is there a display?";
    game::AppScreen::Scope screen(window, &runtime.render());
    ASSERT_TRUE(engine::LoadScene(runtime.engine(), runtime.store(), "Boot"));
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60.0f);
    };
    // Tests the condition before each frame and once more at the end, so a change made by the last
    // allowed frame still counts.
    auto until = [&](auto done, int maxFrames) {
      for (int i = 0; i < maxFrames && !done(); ++i) runtime.Frame(1.0f / 60.0f);
      return done();
    };
    auto shot = [&](const std::string& name) {
      const fs::path file = fs::path(LANERUN_E2E_OUTPUT_DIR) / ("loop_" + name + ".png");
      fs::remove(file);
      window->RequestScreenshot(file);
      frames(1);
      return e2e::ReadPng(file);
    };
    // Press and release get a frame each, so the game sees both changes and the next press is a
    // new one.
    auto press = [&](engine::KeyCode key) {
      runtime.input().PushKey(key, true);
      frames(1);
      runtime.input().PushKey(key, false);
      frames(1);
    };
    game::UISystem* ui = nullptr;

    // 1200 frames are 20 s of game time for booting.
    ASSERT_TRUE(until([] { return Shows<game::UIMain>(); }, 1200)) << "the main menu never showed";
    ui = game::UISystem::Instance();
    frames(20);
    const Picture menu = shot("menu");
    const engine::Node& face = *ui->FindUI<game::UIMain>()->btnStart->node().Find("Face");
    // Well below 1, because the button's label and artwork may cover part of the face.
    EXPECT_GT(Share(menu, face, ColourOf(face)), 0.4f) << "the start button over the game scene";

    press(engine::KeyCode::Return);
    // Waits for both, since the state alone would not prove that the HUD is up.
    ASSERT_TRUE(until([] { return game::GameManager::gameState() == game::GameState::Play && Shows<game::UIGamePlay>(); }, 600))
        << "Submit started no run";
    frames(45);
    const Picture hud = shot("hud");
    game::UIGamePlay* play = ui->FindUI<game::UIGamePlay>();
    // Digits fill little of their box, so 2% is enough. The wide tolerance also accepts slightly
    // blended white.
    EXPECT_GT(Share(hud, play->txtScore->node(), glm::vec3(1.0f), 30), 0.02f) << "the score's digits are drawn";

    press(engine::KeyCode::Escape);  // Start: the pause dialog
    ASSERT_TRUE(until([] { return Shows<game::DlgPause>(); }, 60)) << "no pause dialog";
    frames(20);
    const Picture paused = shot("pause");
    const engine::Node& body = *ui->FindUI<game::DlgPause>()->transDlg.get();
    EXPECT_GT(Share(paused, body, ColourOf(body)), 0.4f) << "the pause dialog's body";
    // Both pictures are measured outside the same rectangle, so the dialog itself does not count.
    // If the run averaged 120, the paused picture must stay below 72.
    EXPECT_LT(BrightnessOutside(paused, body), BrightnessOutside(hud, body) * 0.6f) << "the run is darkened behind it";

    press(engine::KeyCode::Return);  // Submit: continue, after the countdown
    ASSERT_TRUE(until([] { return game::GameManager::gameState() == game::GameState::Play; }, 300)) << "the run never resumed";
    // Nothing is pressed from here on, so the run has to end by itself within 7200 frames, two
    // minutes of game time. Either panel may come first.
    ASSERT_TRUE(until([] { return Shows<game::UISettlement>() || Shows<game::UIHighScore>(); }, 60 * 120))
        << "the run never reached its results";
    // This panel is optional. When it shows, it has to be dismissed before the results appear.
    if (Shows<game::UIHighScore>()) {
      frames(20);
      shot("highscore");
      press(engine::KeyCode::Return);
      ASSERT_TRUE(until([] { return Shows<game::UISettlement>(); }, 60));
    }
    frames(45);
    const Picture results = shot("results");
    const engine::Node& again = ui->FindUI<game::UISettlement>()->btnPlay->node();
    EXPECT_GT(Share(results, again, ColourOf(again)), 0.3f) << "the play-again button";
    for (const auto& line : log.lines())
      if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.message;
  }
  // Puts the static run state and the data folder back for later tests in the same process.
  game::GameManager::ResetRunState();
  engine::SetDataFolder(previous);
  fs::remove_all(data);
}

}  // namespace
