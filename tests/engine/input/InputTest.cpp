/*
 * Checks the Input class by itself: events are pushed in, a poll turns them into the state of one
 * frame, and the getters read that state. Nothing pushed is visible before the next Frame(). The
 * tests cover keys, mouse buttons, touches with their phases and finger ids, and gamepads with
 * their numbers and connection notices. Limits and unknown codes are tried as well, mostly to see
 * that they change nothing or leave one log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/engine/input/KeyStateText.h"

namespace {

using engine::DeviceChange;
using engine::Input;
using engine::KeyCode;
using engine::TouchAction;
using engine::TouchOrigin;
using engine::TouchPhase;

class InputTest : public ::testing::Test {
 protected:
  // The clock moves on before the poll, so no two frames share a time.
  void Frame() { input.Poll(timeSec += 1.0 / 60.0); }

  std::string KeyState(KeyCode key) const { return inputtest::KeyStateText(input, key); }

  Input input;
  double timeSec = 0.0;
};

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  std::vector<std::string> frames;
  input.PushKey(KeyCode::A, true);
  EXPECT_EQ(KeyState(KeyCode::A), "-") << "pushed input waits for the next poll";
  // The press is pushed again after each frame while the key is already down. "D" appears only in
  // the first frame, so a repeated press is no new press.
  for (int i = 0; i < 3; ++i) {
    Frame();
    frames.push_back(KeyState(KeyCode::A));
    input.PushKey(KeyCode::A, true);  // what a key repeat would send
  }
  // The last repeat and this release fall into the same frame. The result is "U" and not "DU",
  // since the repeat of a held key did not count.
  input.PushKey(KeyCode::A, false);
  for (int i = 0; i < 2; ++i) {
    Frame();
    frames.push_back(KeyState(KeyCode::A));
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"DH", "H", "H", "U", "-"}));
}

// Both edges are reported although the key is not held at the end of the poll. Code that looks
// only at the held state would miss such a short press.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesShowsBothInOneFrame) {
  input.PushKey(KeyCode::Space, true);
  input.PushKey(KeyCode::Space, false);
  Frame();
  EXPECT_EQ(KeyState(KeyCode::Space), "DU");
  Frame();
  EXPECT_EQ(KeyState(KeyCode::Space), "-");
}

// -5 lies below the numbering and kKeyCodeCount is the first value past its end. Mouse button 7
// does not exist either. Pushing and reading such codes must both be harmless.
TEST_F(InputTest, CodesOutsideTheNumberingReadFalseAndChangeNothing) {
  input.PushKey(static_cast<KeyCode>(-5), true);
  input.PushKey(static_cast<KeyCode>(engine::kKeyCodeCount), true);
  input.PushMouseButton(7, true);
  Frame();
  EXPECT_FALSE(input.GetKeyDown(static_cast<KeyCode>(-5)));
  EXPECT_FALSE(input.GetKeyHeld(static_cast<KeyCode>(engine::kKeyCodeCount)));
  EXPECT_FALSE(input.GetMouseButtonDown(7));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
  for (const KeyCode key : {KeyCode::A, KeyCode::Escape, KeyCode::LeftArrow, KeyCode::Digit7, KeyCode::JoystickButton12,
                            KeyCode::Joystick1Button3, engine::JoystickButtonKey(8, 19)})
    EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(key)), key) << engine::KeyCodeName(key);
  // Goes through the whole name table. If two names shared a code, the lookup by code could return
  // only one of them, and the other would fail here.
  for (const auto& [key, name] : engine::EnumNames<KeyCode>::values)
    EXPECT_EQ(engine::KeyCodeName(key), name) << "two keys share the code of " << name;
  EXPECT_EQ(engine::KeyCodeFromName("leftarrow"), KeyCode::LeftArrow);
  // The codes run in blocks of 20 per joystick. JoystickButton10 is 340, so button 0 of the
  // any-joystick block is 330, and joystick 2 button 4 is 330 + 2 * 20 + 4 = 374.
  EXPECT_EQ(engine::KeyCodeFromName("Joystick2Button4"), static_cast<KeyCode>(374));
  // Names stop at joystick 8. An unknown name gives an empty result, while a code without a name
  // reads as "None".
  EXPECT_FALSE(engine::KeyCodeFromName("Joystick9Button0"));
  EXPECT_EQ(engine::KeyCodeName(static_cast<KeyCode>(200)), "None");
  // The numbers the game's commands are polled by.
  EXPECT_EQ(static_cast<int>(KeyCode::A), 97);
  EXPECT_EQ(static_cast<int>(KeyCode::Y), 121);
  EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
  EXPECT_EQ(static_cast<int>(KeyCode::Space), 32);
  EXPECT_EQ(static_cast<int>(KeyCode::JoystickButton10), 340);
  EXPECT_EQ(static_cast<int>(KeyCode::Joystick1Button12), 362);
}

TEST_F(InputTest, MouseButtonsAndPosition) {
  input.PushMouseMove({10.0f, 20.0f});
  input.PushMouseButton(1, true);
  Frame();
  EXPECT_EQ(input.mousePosition(), glm::vec2(10.0f, 20.0f));
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetMouseButtonHeld(1));
  EXPECT_FALSE(input.GetMouseButtonHeld(0));
  EXPECT_EQ(input.touchCount(), 0) << "only the left button stands in for a touch";
  // No new event for the button: the down edge is gone after one frame, but the held state stays
  // until a release is pushed.
  Frame();
  EXPECT_FALSE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetMouseButtonHeld(1));
  input.PushMouseButton(1, false);
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(1));
  EXPECT_FALSE(input.GetMouseButtonHeld(1));
}

TEST_F(InputTest, LeftMouseButtonStandsInForOneTouch) {
  input.PushMouseMove({100.0f, 200.0f});
  input.PushMouseButton(0, true);
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100.0f, 200.0f));

  input.PushMouseMove({130.0f, 240.0f});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the last frame: (130, 240) minus (100, 200).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30.0f, 40.0f));

  // Nothing is pushed before this frame, so the touch stays in the list as Stationary.
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.PushMouseButton(0, false);
  // The release does not remove the touch at once. It is listed for one more frame as Ended, and
  // the frame after that finds the list empty.
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);

  input.PushMouseMove({0.0f, 0.0f});
  Frame();
  EXPECT_EQ(input.touchCount(), 0) << "moving without the button is no touch";
}

// A touch shows one phase per frame, so events that come too fast are spread over later frames.
// Down, up and down pushed together give Began, Ended, Began, and the fourth frame has nothing
// left and reads Stationary.
TEST_F(InputTest, TouchThatEndsInTheFrameItBeganShowsBeganFirst) {
  input.PushTouch(TouchOrigin::Device, 77, TouchAction::Down, {5.0f, 5.0f});
  input.PushTouch(TouchOrigin::Device, 77, TouchAction::Up, {5.0f, 5.0f});
  input.PushTouch(TouchOrigin::Device, 77, TouchAction::Down, {9.0f, 9.0f});  // the same finger again
  std::vector<TouchPhase> phases;
  for (int i = 0; i < 4; ++i) {
    Frame();
    ASSERT_EQ(input.touchCount(), 1) << "frame " << i;
    phases.push_back(input.GetTouch(0).phase);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                             TouchPhase::Stationary}));
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(9.0f, 9.0f));
}

// A touch is known by its origin together with its own id, so Device 1000 and Script 1000 are two
// touches. The finger ids 0, 1 and 2 are handed out in the order of arrival.
TEST_F(InputTest, FingerIdsAreTheLowestFreeAndSourcesNeverCollide) {
  input.PushTouch(TouchOrigin::Device, 1000, TouchAction::Down, {1.0f, 1.0f});
  input.PushTouch(TouchOrigin::Script, 1000, TouchAction::Down, {2.0f, 2.0f});
  input.PushTouch(TouchOrigin::Device, 5, TouchAction::Down, {3.0f, 3.0f});
  Frame();
  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(2).fingerId, 2);

  input.PushTouch(TouchOrigin::Script, 1000, TouchAction::Up, {2.0f, 2.0f});
  // Two frames are needed: the first shows the touch as Ended, the second drops it and frees
  // finger id 1.
  Frame();
  Frame();
  input.PushTouch(TouchOrigin::Device, 6, TouchAction::Down, {4.0f, 4.0f});
  Frame();
  ASSERT_EQ(input.touchCount(), 3);
  // The place in the list and the finger id differ. The remaining touches have moved up to places
  // 0 and 1, and the new one is at place 2 with id 1.
  EXPECT_EQ(input.GetTouch(2).fingerId, 1) << "the freed id goes to the next touch";
  EXPECT_EQ(input.GetTouch(2).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(5).phase, TouchPhase::Ended) << "outside the list: an empty ended touch";
}

TEST_F(InputTest, TouchesBeyondTheLimitAreIgnoredWithALogLine) {
  engine::CaptureLog log;
  // The loop runs to kMaxTouches inclusive, one touch more than there is room for.
  for (int i = 0; i <= Input::kMaxTouches; ++i)
    input.PushTouch(TouchOrigin::Device, i, TouchAction::Down, {0.0f, 0.0f});
  // The end of the touch that was left out must neither end another touch nor log a second line.
  input.PushTouch(TouchOrigin::Device, Input::kMaxTouches, TouchAction::Up, {0.0f, 0.0f});
  Frame();
  Frame();
  EXPECT_EQ(input.touchCount(), Input::kMaxTouches);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// Adds a listener that writes connection changes down as "added 1 Pad A". The number is the
// joystick number the Input gave out, counted from 1, not the id the pad was pushed with.
class InputGamepadTest : public InputTest {
 protected:
  void SetUp() override {
    input.AddDeviceChangeListener([this](const DeviceChange& change) {
      notices.push_back(std::string(change.kind == DeviceChange::Kind::GamepadAdded ? "added " : "removed ") +
                        std::to_string(change.joystick) + " " + std::string(change.name));
    });
  }
  std::vector<std::string> notices;
};

// 40 and 41 are only the ids the events carry. The pads become joysticks 1 and 2 in the order they
// were added, and a button appears under its own joystick's code and under the any-joystick code.
TEST_F(InputGamepadTest, ButtonsReachTheirJoystickCodeAndTheAnyJoystickCode) {
  input.PushGamepadAdded(40, "Pad A");
  input.PushGamepadAdded(41, "Pad B");
  input.PushGamepadButton(41, 0, true);
  Frame();
  EXPECT_EQ(notices, (std::vector<std::string>{"added 1 Pad A", "added 2 Pad B"}));
  EXPECT_EQ(input.gamepadCount(), 2);
  EXPECT_EQ(input.GetGamepadName(2), "Pad B");
  EXPECT_EQ(KeyState(KeyCode::JoystickButton0), "DH");
  EXPECT_EQ(KeyState(engine::JoystickButtonKey(2, 0)), "DH");
  EXPECT_EQ(KeyState(KeyCode::Joystick1Button0), "-");

  // The any-joystick code stays held while either pad holds the button.
  input.PushGamepadButton(40, 0, true);
  // One pad presses and the other releases in the same frame. The shared code reads plain "H": it
  // was held throughout, so it gets neither a down nor an up edge.
  input.PushGamepadButton(41, 0, false);
  Frame();
  EXPECT_EQ(KeyState(KeyCode::JoystickButton0), "H");
  EXPECT_EQ(KeyState(KeyCode::Joystick1Button0), "DH");
  EXPECT_EQ(KeyState(engine::JoystickButtonKey(2, 0)), "U");
  input.PushGamepadButton(40, 0, false);
  Frame();
  EXPECT_EQ(KeyState(KeyCode::JoystickButton0), "U");
}

TEST_F(InputGamepadTest, RemovingAPadReleasesItsButtonsAndFreesItsNumber) {
  input.PushGamepadAdded(40, "Pad A");
  input.PushGamepadButton(40, 16, true);
  Frame();
  // Button 16 is still held, so the "U" states below come from the removal; no release is ever
  // pushed.
  input.PushGamepadRemoved(40);
  input.PushGamepadButton(40, 3, true);  // a late event of the removed pad
  Frame();
  EXPECT_EQ(KeyState(KeyCode::JoystickButton16), "U");
  EXPECT_EQ(KeyState(KeyCode::Joystick1Button16), "U");
  EXPECT_EQ(KeyState(KeyCode::JoystickButton3), "-");
  EXPECT_FALSE(input.IsGamepadConnected(1));

  // Joystick number 1 is free again and goes to the new pad. The second report of the same id adds
  // no second notice.
  input.PushGamepadAdded(50, "Pad C");
  input.PushGamepadAdded(50, "Pad C");  // reported twice
  Frame();
  EXPECT_EQ(notices, (std::vector<std::string>{"added 1 Pad A", "removed 1 Pad A", "added 1 Pad C"}));
}

TEST_F(InputGamepadTest, ANinthPadIsLeftOutWithALogLine) {
  engine::CaptureLog log;
  // Runs to kMaxJoysticks inclusive, so the last pad finds no free number. It gets no notice, and
  // its button does not reach even the any-joystick code.
  for (int i = 0; i <= engine::kMaxJoysticks; ++i) input.PushGamepadAdded(i, "Pad");
  input.PushGamepadButton(engine::kMaxJoysticks, 0, true);
  Frame();
  EXPECT_EQ(input.gamepadCount(), engine::kMaxJoysticks);
  EXPECT_EQ(notices.size(), static_cast<size_t>(engine::kMaxJoysticks));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Pad' is not used"));
  EXPECT_FALSE(input.GetKeyHeld(KeyCode::JoystickButton0));
}

TEST_F(InputGamepadTest, RemovedListenerHearsNothingAndAThrowingOneIsLogged) {
  engine::CaptureLog log;
  // Registered after the fixture's listener. The exception must not leave the poll; it ends up in
  // the log instead.
  const engine::SignalId id = input.AddDeviceChangeListener([](const DeviceChange&) { throw std::runtime_error("boom"); });
  input.PushGamepadAdded(1, "Pad");
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
  EXPECT_EQ(notices.size(), 1u) << "the other listener still ran";
  input.RemoveDeviceChangeListener(id);
  // Emptied so that the count of errors below covers only the frame after the listener was
  // removed.
  log.Clear();
  input.PushGamepadRemoved(1);
  Frame();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(notices.size(), 2u);
}

}  // namespace
