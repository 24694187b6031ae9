/*
 * Turns script text into timed entries and replays them as key, mouse and touch events pushed into
 * an Input. Parse reads the whole text first and returns either a complete script or null, so a
 * script with a bad line never runs in part. Feed then walks two sorted index lists, one by frame
 * and one by time, and hands each due entry to Start, which emits its first step. Gestures with
 * further steps stay in active_ and advance one step per Feed call, so Feed has to be called once
 * per frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Frames of game time can add up to a hair under the written time.
constexpr double kTimeToleranceSec = 1e-4;

// The words are views into the caller's text and must not outlive it. A carriage return counts as
// a blank, so files with Windows line endings split the same way.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave start at the end of the line, which must not add an empty word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word has to be a number: "1.5s" stops at the 's' and gives nothing. from_chars also
// reads "inf" and "nan", so those are turned away here; a NaN moment would break the ordering the
// sort in Parse relies on.
std::optional<double> ParseNumber(std::string_view word) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "2.5" gives nothing because reading stops at the point, and so does a value too large for 64
// bits. Negative numbers pass, so callers check the range.
std::optional<int64_t> ParseInteger(std::string_view word) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace

std::unique_ptr<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName) {
  auto script = std::make_unique<InputScript>();
  int lineNumber = 0;
  std::string problem;

  // The returned nullptr becomes Parse's result, and the entries read so far are freed with the
  // script.
  const auto fail = [&](const std::string& why) {
    LogError("INPUT: input script '" + std::string(sourceName) + "' line " + std::to_string(lineNumber) + ": " + why);
    return nullptr;
  };

  size_t lineStart = 0;
  // A last line without a newline is read too: its end is set to text.size(), so lineStart then
  // passes the size and the loop ends.
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    ++lineNumber;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> w = SplitWords(line);
    if (w.empty()) continue;

    Entry entry;
    if (w[0] == "frame") {
      const auto n = w.size() > 1 ? ParseInteger(w[1]) : std::nullopt;
      if (!n || *n < 0) return fail("'frame' needs a frame number (0 or more)");
      entry.at = static_cast<double>(*n);
    } else if (w[0] == "time") {
      const auto t = w.size() > 1 ? ParseNumber(w[1]) : std::nullopt;
      if (!t || *t < 0.0) return fail("'time' needs a number of seconds (0 or more)");
      entry.atTime = true;
      entry.at = *t;
    } else {
      return fail("an entry starts with 'frame N' or 'time T', not '" + std::string(w[0]) + "'");
    }
    if (w.size() < 3) return fail("no command after the moment");

    const std::string_view command = w[2];
    // Cannot wrap below zero, because lines with fewer than three words were refused above.
    const size_t argCount = w.size() - 3;
    const auto arg = [&](size_t i) { return w[3 + i]; };
    const auto needArgs = [&](size_t count, const char* usage) -> bool {
      if (argCount == count) return true;
      problem = std::string("expected '") + usage + "'";
      return false;
    };
    // Reads arg(i) and arg(i + 1) unchecked, so needArgs has to succeed first; the callers' ||
    // chains keep that order. On failure both helpers leave their message in problem.
    const auto readPoint = [&](size_t i, glm::vec2& out) -> bool {
      const auto x = ParseNumber(arg(i));
      const auto y = ParseNumber(arg(i + 1));
      if (!x || !y) {
        problem = "'" + std::string(arg(i)) + " " + std::string(arg(i + 1)) + "' is not a position";
        return false;
      }
      out = {static_cast<float>(*x), static_cast<float>(*y)};
      return true;
    };

    if (command == "key") {
      if (!needArgs(2, "key down|up|press KEY")) return fail(problem);
      if (arg(0) == "down") entry.command = Command::KeyDown;
      else if (arg(0) == "up") entry.command = Command::KeyUp;
      else if (arg(0) == "press") entry.command = Command::KeyPress;
      else return fail("expected 'key down|up|press KEY', not 'key " + std::string(arg(0)) + "'");
      const auto key = KeyCodeFromName(arg(1));
      if (!key) return fail("no key is named '" + std::string(arg(1)) + "'");
      entry.key = *key;
    } else if (command == "tap") {
      if (!needArgs(2, "tap X Y") || !readPoint(0, entry.from)) return fail(problem);
      entry.command = Command::Tap;
      entry.to = entry.from;
    } else if (command == "swipe") {
      if (!needArgs(5, "swipe X0 Y0 X1 Y1 FRAMES") || !readPoint(0, entry.from) || !readPoint(2, entry.to))
        return fail(problem);
      const auto steps = ParseInteger(arg(4));
      // The upper limit also keeps the cast to int, and the steps + 1 in LastStep, in range.
      if (!steps || *steps < 1 || *steps > 100000) return fail("a swipe takes 1 frame or more, not '" + std::string(arg(4)) + "'");
      entry.command = Command::Swipe;
      entry.steps = static_cast<int>(*steps);
    } else if (command == "mouse") {
      if (argCount == 0) return fail("expected 'mouse move X Y' or 'mouse down|up BUTTON X Y'");
      if (arg(0) == "move") {
        if (!needArgs(3, "mouse move X Y") || !readPoint(1, entry.from)) return fail(problem);
        entry.command = Command::MouseMove;
      } else if (arg(0) == "down" || arg(0) == "up") {
        if (!needArgs(4, "mouse down|up BUTTON X Y") || !readPoint(2, entry.from)) return fail(problem);
        const auto button = ParseInteger(arg(1));
        if (!button || *button < 0 || *button >= Input::kMouseButtonCount)
          return fail("mouse buttons are 0, 1 and 2, not '" + std::string(arg(1)) + "'");
        entry.command = arg(0) == "down" ? Command::MouseDown : Command::MouseUp;
        entry.button = static_cast<int>(*button);
      } else {
        return fail("expected 'mouse move X Y' or 'mouse down|up BUTTON X Y'");
      }
    } else {
      return fail("unknown command '" + std::string(command) + "'");
    }

    // The lists hold indexes rather than pointers because entries_ may reallocate as it grows.
    const auto index = static_cast<uint32_t>(script->entries_.size());
    script->entries_.push_back(entry);
    (entry.atTime ? script->byTime_ : script->byFrame_).push_back(index);
  }

  // The sort is stable so that entries with equal moments keep file order: lines for frames 30, 10
  // and 30 give the indexes 1, 0, 2.
  const auto byMoment = [&](uint32_t a, uint32_t b) { return script->entries_[a].at < script->entries_[b].at; };
  std::stable_sort(script->byFrame_.begin(), script->byFrame_.end(), byMoment);
  std::stable_sort(script->byTime_.begin(), script->byTime_.end(), byMoment);
  script->active_.reserve(script->entries_.size());
  return script;
}

// The step at which an entry's final event is sent; 0 means it is done in the frame it starts. A
// swipe of 5 steps goes down at step 0, moves at steps 1 to 5 and lifts at step 6.
int InputScript::LastStep(const Entry& entry) {
  switch (entry.command) {
    case Command::KeyPress:
    case Command::Tap:
      return 1;
    case Command::Swipe:
      return entry.steps + 1;
    default:
      return 0;
  }
}

void InputScript::Emit(Input& input, const Activity& activity) const {
  const Entry& e = entries_[activity.entry];
  const int step = activity.step;
  switch (e.command) {
    case Command::KeyDown:
      input.PushKey(e.key, true);
      break;
    case Command::KeyUp:
      input.PushKey(e.key, false);
      break;
    case Command::KeyPress:
      input.PushKey(e.key, step == 0);
      break;
    case Command::Tap:
      input.PushTouch(TouchOrigin::Script, activity.touchId, step == 0 ? TouchAction::Down : TouchAction::Up, e.from);
      break;
    case Command::Swipe:
      if (step == 0) {
        input.PushTouch(TouchOrigin::Script, activity.touchId, TouchAction::Down, e.from);
      } else if (step <= e.steps) {
        // For a swipe from x 400 to x 100 in 5 steps, step 2 gives t = 0.4 and x = 280; step 5
        // gives t = 1, the end point.
        const float t = static_cast<float>(step) / static_cast<float>(e.steps);
        input.PushTouch(TouchOrigin::Script, activity.touchId, TouchAction::Move, e.from + (e.to - e.from) * t);
      } else {
        input.PushTouch(TouchOrigin::Script, activity.touchId, TouchAction::Up, e.to);
      }
      break;
    case Command::MouseMove:
      input.PushMouseMove(e.from);
      break;
    case Command::MouseDown:
    case Command::MouseUp:
      // PushMouseButton takes no position, so the move goes first.
      input.PushMouseMove(e.from);
      input.PushMouseButton(e.button, e.command == Command::MouseDown);
      break;
  }
}

void InputScript::Start(Input& input, uint32_t entry) {
  Activity activity{entry, 0, 0};
  const Command command = entries_[entry].command;
  // Each gesture gets its own id, so overlapping touches stay distinct and all events of one
  // gesture share an id.
  if (command == Command::Tap || command == Command::Swipe) activity.touchId = nextTouchId_++;
  Emit(input, activity);
  if (LastStep(entries_[entry]) > 0) active_.push_back(activity);
}

void InputScript::Feed(Input& input, uint64_t frame, double elapsedSec) {
  // Gestures under way advance before new entries start, so one started in this call stays at step
  // 0 until the next. It also means Start never appends to active_ while this loop runs over it.
  for (Activity& a : active_) {
    ++a.step;
    Emit(input, a);
  }
  // Removal comes after Emit, so the final release has already been sent.
  std::erase_if(active_, [&](const Activity& a) { return a.step >= LastStep(entries_[a.entry]); });

  // Using <= also picks up entries whose frame was passed over, and lets "frame 0" start in frame
  // 1.
  while (nextByFrame_ < byFrame_.size() && entries_[byFrame_[nextByFrame_]].at <= static_cast<double>(frame))
    Start(input, byFrame_[nextByFrame_++]);
  // With the tolerance, an entry at 0.5 seconds already starts at 0.49995.
  while (nextByTime_ < byTime_.size() && entries_[byTime_[nextByTime_]].at <= elapsedSec + kTimeToleranceSec)
    Start(input, byTime_[nextByTime_++]);
}

bool InputScript::finished() const {
  return nextByFrame_ == byFrame_.size() && nextByTime_ == byTime_.size() && active_.empty();
}

}  // namespace engine
