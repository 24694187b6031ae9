// Timed input for headless and windowed runs (`--input-script FILE`, Input::LoadScript).
// Holds the parsed entries and, frame by frame, pushes into the Input what is due;
// gestures that span frames (a key press, a tap, a swipe) continue on their own.
//
// The format: a text file, one entry per line. Blank lines are skipped and '#'
// starts a comment. An entry is a moment and a command:
//   frame N COMMAND   in the Nth frame after loading (1 = the first frame polled)
//   time T COMMAND    in the first frame at least T seconds of game time after loading
// Commands, with positions in window pixels (origin bottom-left, y up):
//   key down KEY            press KEY (names as in KeyCode.h, any case: LeftArrow, a,
//                           Space, Escape, JoystickButton0, Joystick1Button16)
//   key up KEY              release it
//   key press KEY           down in that frame, up in the next
//   tap X Y                 a touch that begins at (X, Y) and ends in the next frame
//   swipe X0 Y0 X1 Y1 K     a touch that begins at (X0, Y0), moves to (X1, Y1) in K equal
//                           steps, one per frame, and ends in the frame after the last step
//   mouse move X Y
//   mouse down BUTTON X Y   move to (X, Y) and press BUTTON (0 left, 1 right, 2 middle)
//   mouse up BUTTON X Y     move to (X, Y) and release BUTTON
// Example: a swipe to the left in the 30th frame, then Escape half a second in:
//   frame 30 swipe 400 480 100 480 5
//   time 0.5 key press Escape
// Entries due in the same frame start in file order, frame entries before time entries.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

class Input;

class InputScript {
 public:
  // The script of `text`; nullptr and one "INPUT:" log line naming `sourceName` and the
  // line when a line is wrong.
  static std::unique_ptr<InputScript> Parse(std::string_view text, std::string_view sourceName);

  // Pushes into `input` what is due in the `frame`th frame since loading (1 = the first),
  // `elapsedSec` seconds of game time after loading: the next steps of gestures under way,
  // then the entries that fall due.
  void Feed(Input& input, uint64_t frame, double elapsedSec);

  // True once every entry has started and every gesture has ended.
  bool finished() const;
  size_t entryCount() const { return entries_.size(); }

 private:
  enum class Command : uint8_t { KeyDown, KeyUp, KeyPress, Tap, Swipe, MouseMove, MouseDown, MouseUp };

  struct Entry {
    bool atTime = false;
    double at = 0.0;  // frame number or seconds
    Command command = Command::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    int steps = 0;
  };

  // An entry under way: `step` 0 in the frame it started, 1 in the next, and so on.
  struct Activity {
    uint32_t entry = 0;
    int step = 0;
    int64_t touchId = 0;
  };

  static int LastStep(const Entry& entry);
  void Emit(Input& input, const Activity& activity) const;
  void Start(Input& input, uint32_t entry);

  std::vector<Entry> entries_;
  std::vector<uint32_t> byFrame_;  // entries due by frame, in order of due frame
  std::vector<uint32_t> byTime_;   // entries due by time, in order of due time
  size_t nextByFrame_ = 0;
  size_t nextByTime_ = 0;
  std::vector<Activity> active_;  // reserved for every entry, so feeding never allocates
  int64_t nextTouchId_ = 1;
};

}  // namespace engine
