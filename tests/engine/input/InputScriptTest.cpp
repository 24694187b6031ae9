/*
 * Plays input scripts through a stepping engine and checks what the game would read on each frame.
 * LoadScriptText() or LoadScript() hands the entries to the Input, and each Step() lets the
 * InputSystem poll, which feeds the entries that are due. The tests write down one word per frame
 * for a key or for the first touch and compare the whole row. The last tests check that a faulty
 * script is refused with one log line and that files load like text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/input/KeyStateText.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// The real frame: the engine steps, its input poll feeds the script.
class InputScriptTest : public ::testing::Test {
 protected:
  // Without this registration engine.Step() would not poll the Input, and no script entry would
  // ever arrive.
  void SetUp() override { engine.AddSystem(&inputSystem); }
  void Step() { engine.Step(1.0f / 60.0f); }

  std::string KeyState(KeyCode key) const { return inputtest::KeyStateText(input, key); }

  // One word per frame for the first touch: "B x,y", "M x,y", "S x,y", "E x,y" or "-".
  std::string TouchState() const {
    if (input.touchCount() == 0) return "-";
    const engine::Touch& t = input.GetTouch(0);
    const char* phase = t.phase == TouchPhase::Began ? "B" : t.phase == TouchPhase::Moved ? "M" : t.phase == TouchPhase::Stationary ? "S" : "E";
    // The casts cut off fractions, so the expected words hold whole pixels only.
    return std::string(phase) + " " + std::to_string(static_cast<int>(t.position.x)) + "," +
           std::to_string(static_cast<int>(t.position.y));
  }

  engine::Engine engine;
  Input input;
  // Built from references to the two members above, so it has to stay declared after them.
  engine::InputSystem inputSystem{input, engine.time()};
};

// "press" is a down on the frame given and an up on the next: Space reads "DH" on frame 4 and "U"
// on frame 5. The arrow goes down on 2 and up on 4, so it is merely held on 3.
TEST_F(InputScriptTest, KeysReachTheirStatesOnTheFramesWritten) {
  ASSERT_TRUE(input.LoadScriptText(
      "# arrows and a press\n"
      "frame 2 key down LeftArrow\n"
      "frame 4 key up leftarrow   # names ignore case\n"
      "frame 4 key press Space\n",
      "keys"));
  std::vector<std::string> left, space;
  for (int frame = 1; frame <= 6; ++frame) {
    Step();
    left.push_back(KeyState(KeyCode::LeftArrow));
    space.push_back(KeyState(KeyCode::Space));
  }
  EXPECT_EQ(left, (std::vector<std::string>{"-", "DH", "H", "U", "-", "-"}));
  EXPECT_EQ(space, (std::vector<std::string>{"-", "-", "-", "DH", "U", "-"}));
  EXPECT_FALSE(input.IsScriptRunning());
}

// The swipe covers 300 pixels in 3 frames, 100 each: it begins at y 100 on frame 1, moves to 200,
// 300 and 400, and ends on frame 5 where it stopped. The tap begins on frame 8 and ends on 9.
TEST_F(InputScriptTest, SwipeGivesTouchPhasesFrameByFrame) {
  ASSERT_TRUE(input.LoadScriptText("frame 1 swipe 100 100 100 400 3\nframe 8 tap 10 20\n", "swipe"));
  std::vector<std::string> frames;
  for (int frame = 1; frame <= 10; ++frame) {
    Step();
    frames.push_back(TouchState());
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"B 100,100", "M 100,200", "M 100,300", "M 100,400", "E 100,400", "-",
                                              "-", "B 10,20", "E 10,20", "-"}));
}

TEST_F(InputScriptTest, FramesAndTimesCountFromTheLoad) {
  // Five frames pass before the script is loaded. "frame 1" still means the first step after the
  // load, and the entries need not be written in order of time.
  for (int i = 0; i < 5; ++i) Step();
  ASSERT_TRUE(input.LoadScriptText("time 0.05 key press B\nframe 1 key press A\n", "late"));
  std::vector<std::string> a, b;
  for (int i = 0; i < 4; ++i) {
    Step();
    a.push_back(KeyState(KeyCode::A));
    b.push_back(KeyState(KeyCode::B));
  }
  EXPECT_EQ(a, (std::vector<std::string>{"DH", "U", "-", "-"}));
  EXPECT_EQ(b, (std::vector<std::string>{"-", "-", "DH", "U"})) << "0.05 s is the third frame at 60 per second";
}

// The down and up commands carry a position of their own, so no separate move is needed. Button 0
// also shows up as a touch, which follows the same points.
TEST_F(InputScriptTest, MouseCommandsMoveAndPressTheMouse) {
  ASSERT_TRUE(input.LoadScriptText("frame 1 mouse down 0 50 60\nframe 2 mouse move 70 60\nframe 3 mouse up 0 80 60\n",
                                   "mouse"));
  Step();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(50.0f, 60.0f));
  EXPECT_EQ(TouchState(), "B 50,60");
  Step();
  EXPECT_EQ(TouchState(), "M 70,60");
  Step();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(TouchState(), "E 80,60");
}

TEST_F(InputScriptTest, AWrongLineRejectsTheWholeScriptNamingTheLine) {
  const struct {
    const char* text;
    const char* logged;
  } cases[] = {
      {"frame x key down A", "line 1: 'frame' needs a frame number"},
      {"frame 1 key down Foo", "line 1: no key is named 'Foo'"},
      {"frame 1 tap 1 2\n\nframe 1 swipe 1 2 3 4 0", "line 3: a swipe takes 1 frame or more"},
      {"time -1 tap 1 2", "'time' needs a number of seconds"},
      {"frame 1 jump", "unknown command 'jump'"},
      {"at 1 tap 1 2", "an entry starts with 'frame N' or 'time T'"},
      {"frame 1 mouse down 3 1 2", "mouse buttons are 0, 1 and 2"},
      {"frame 1 tap 1", "expected 'tap X Y'"},
      {"frame 1 tap 1 y", "'1 y' is not a position"},
      {"frame 1 key press A B", "expected 'key down|up|press KEY'"},
      {"frame 1", "no command"},
  };
  for (const auto& c : cases) {
    engine::CaptureLog log;
    EXPECT_FALSE(input.LoadScriptText(c.text, "bad.txt")) << c.text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("INPUT: input script 'bad.txt' ") + "line"))
        << c.text;
    // The guard on an empty list matters because this text is built even when nothing was logged.
    EXPECT_TRUE(log.Contains(c.logged)) << c.text << " logged: " << (log.lines().empty() ? "" : log.lines()[0].message);
    EXPECT_EQ(log.lines().size(), 1u) << c.text;
  }
  EXPECT_FALSE(input.IsScriptRunning());
}

TEST_F(InputScriptTest, LoadsFromAFileAndReportsAMissingOne) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lanerun_input_script_test";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "script.txt";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // load. The "\r" must not become part of the key name, or "Escape" would not be found.
  std::ofstream(file) << "frame 1 key press Escape\r\n";  // written on Windows, too
  ASSERT_TRUE(input.LoadScript(file));
  Step();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));

  engine::CaptureLog log;
  EXPECT_FALSE(input.LoadScript(folder / "missing.txt"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INPUT: cannot read input script"));
  std::filesystem::remove_all(folder);
}

}  // namespace
