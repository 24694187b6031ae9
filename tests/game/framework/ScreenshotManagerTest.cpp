/*
 * Presses keys through a simulated input and follows ScreenshotManager frame by frame. A
 * screenshot takes three frames: the key's frame hides the listed elements, the next one captures,
 * and the third restores them. A capture attempt is recognised by a log line that names the target
 * folder, since without a window no image is written. Folders and the development mode flag are
 * put back after use, because they outlive a single test.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/framework/DevMode.h"
#include "game/framework/ScreenshotManager.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyCode;
using game::ScreenshotManager;

TEST(ScreenshotManager, FileNameIsThePrefixAndTheLocalTimeToTheSecond) {
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and appears as 03. Single
  // digits are padded to two.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 7;
  local.tm_min = 8;
  local.tm_sec = 9;
  EXPECT_EQ(ScreenshotManager::FileName("Screenshot", local), "Screenshot_2024-03-05-07-08-09.png");
  local.tm_hour = 23;
  EXPECT_EQ(ScreenshotManager::FileName("Run", local), "Run_2024-03-05-23-08-09.png");
}

// Headless there is no window to capture from, so these follow the routine: what it
// hides, when it shows it again, where it would save and which presses it takes.
class ScreenshotRoutine : public ::testing::Test {
 protected:
  // The folder is deleted and not made again, so a test can tell when the routine creates it. The
  // closing frame lets the manager start before the first key press.
  void SetUp() override {
    engine.AddSystem(&inputSystem);
    folder = fs::path(testing::TempDir()) / (std::string("shots_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    game::DevMode::enabled = true;
    engine::Node* node = engine.activeScene().CreateNode("Screenshots");
    manager = node->AddComponent<ScreenshotManager>();
    manager->screenshotFolder = folder.string();
    panel = engine.activeScene().CreateNode("Panel");
    hiddenBefore = engine.activeScene().CreateNode("AlreadyHidden");
    hiddenBefore->SetActive(false);
    manager->elementsToHide = {panel, hiddenBefore};
    Frame();
  }
  void TearDown() override {
    game::DevMode::enabled = game::DevMode::kDevelopmentBuild;
    fs::remove_all(folder);
  }
  void Frame() { engine.Step(1 / 60.0f); }
  // The key goes down before the step and up after it, so one call is one press, and the next call
  // can press the same key again.
  void Press(KeyCode key) {
    input.PushKey(key, true);
    Frame();
    input.PushKey(key, false);
  }
  // Counts the log lines that contain the folder's path. Failed captures name it too, so attempts
  // can be counted although no file appears.
  int CaptureAttempts(const engine::CaptureLog& log) const {
    int n = 0;
    for (const auto& line : log.lines()) n += line.message.find(folder.string()) != std::string::npos;
    return n;
  }

  engine::Engine engine;
  engine::Input input;
  // Built from the input and the engine's clock, so both have to be declared above it.
  engine::InputSystem inputSystem{input, engine.time()};
  fs::path folder;
  ScreenshotManager* manager = nullptr;
  engine::Node* panel = nullptr;
  engine::Node* hiddenBefore = nullptr;
};

TEST_F(ScreenshotRoutine, HidesTheListedUiForTheCapturedFrameThenRestoresEachFlag) {
  engine::CaptureLog log;
  Press(KeyCode::P);
  EXPECT_TRUE(manager->isTaking());
  EXPECT_FALSE(panel->activeSelf()) << "hidden from the key's frame on";
  EXPECT_FALSE(fs::exists(folder)) << "the capture waits a frame for the UI to go";

  Frame();
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(panel->activeSelf()) << "still hidden while the frame is captured";
  ASSERT_EQ(CaptureAttempts(log), 1);
  const std::string& line = log.lines().back().message;
  const size_t at = line.find((folder / "Screenshot_").string());
  ASSERT_NE(at, std::string::npos) << line;
  // The time stamp is 19 characters long, as in 2024-03-05-07-08-09, so the extension must begin
  // that far behind the prefix.
  EXPECT_EQ(line.substr(at + (folder / "Screenshot_").string().size() + 19, 4), ".png") << line;
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "no window: the capture fails, and says so";
  EXPECT_FALSE(log.Contains("截图已保存")) << "nothing was saved, so nothing is reported saved";

  Frame();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(hiddenBefore->activeSelf()) << "an element hidden before stays hidden";
  EXPECT_FALSE(manager->isTaking());
}

TEST_F(ScreenshotRoutine, PressesDuringAScreenshotAndOtherKeysAreIgnored) {
  engine::CaptureLog log;
  Press(KeyCode::O);
  EXPECT_FALSE(manager->isTaking());
  Press(KeyCode::P);
  // This press falls in the routine's capture frame. If it were queued or started a second
  // routine, the count below would be 2.
  Press(KeyCode::P);  // while the first one runs
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(CaptureAttempts(log), 1);
  Press(KeyCode::P);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(CaptureAttempts(log), 2) << "once done, the key works again";
}

TEST_F(ScreenshotRoutine, WithNeedCtrlTheKeyAloneDoesNothing) {
  manager->needCtrl = true;
  for (KeyCode ctrl : {KeyCode::LeftControl, KeyCode::RightControl}) {
    SCOPED_TRACE(static_cast<int>(ctrl));
    Press(KeyCode::P);
    EXPECT_FALSE(manager->isTaking());
    // Control is held across the whole press and let go only afterwards, so both keys are down in
    // the frame that is checked. Either control key has to work.
    input.PushKey(ctrl, true);
    Press(KeyCode::P);
    EXPECT_TRUE(manager->isTaking());
    input.PushKey(ctrl, false);
    // The key's frame has already passed, so capture and restore need two more; three leave one to
    // spare before the second control key is tried.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(manager->isTaking());
  }
}

TEST_F(ScreenshotRoutine, SwitchingTheManagerOffMidwayShowsTheUiAgainAndFreesIt) {
  Press(KeyCode::P);
  ASSERT_FALSE(panel->activeSelf());
  // Deactivating the node stops the routine before its restoring frame. The panel is checked
  // without another step, so it has to be shown again during the call itself.
  manager->node().SetActive(false);
  EXPECT_TRUE(panel->activeSelf());
  manager->node().SetActive(true);
  Frame();
  EXPECT_FALSE(manager->isTaking());
  Press(KeyCode::P);
  EXPECT_TRUE(manager->isTaking()) << "the next press starts a new screenshot";
}

// Its enabled state, as content sets it, decides whether the key works; development mode switches it on.
TEST(ScreenshotManagerDevMode, TheKeyWorksAsContentSetsItAndInDevelopmentMode) {
  const struct {
    bool devMode;
    bool enabledInContent;
    bool takes;
  } cases[] = {{false, true, true}, {false, false, false}, {true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dev " << c.devMode << ", enabled in content " << c.enabledInContent);
    game::DevMode::enabled = c.devMode;
    // Each case gets a new engine and input, so no key state or running routine carries over to
    // the next.
    engine::Engine engine;
    engine::Input input;
    engine::InputSystem inputSystem{input, engine.time()};
    engine.AddSystem(&inputSystem);
    engine::Node* node = engine.activeScene().CreateNode("Screenshots");
    node->SetActive(false);
    auto* manager = node->AddComponent<ScreenshotManager>();
    // Set while the node is inactive, so the content's choice is in place before the component
    // starts and development mode can override it.
    manager->SetEnabled(c.enabledInContent);
    manager->hideUI = false;
    manager->screenshotFolder = (fs::path(testing::TempDir()) / "shots_dev_mode").string();
    node->SetActive(true);
    engine.Step(1 / 60.0f);
    input.PushKey(KeyCode::P, true);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(manager->isTaking(), c.takes);
    engine.RemoveSystem(&inputSystem);
    fs::remove_all(manager->screenshotFolder);
  }
  game::DevMode::enabled = game::DevMode::kDevelopmentBuild;
}

}  // namespace
