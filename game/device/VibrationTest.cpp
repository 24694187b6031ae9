/*
 * Lets a tester type a base duration and strength and fire multiples of them from a grid of
 * buttons. OnStarted does the wiring; after that edits change the two base values through
 * ParseInt, and each click reads them afresh.
 */
#include "game/device/VibrationTest.h"

#include <charconv>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/device/VibrationManager.h"

namespace game {
namespace {

// Returns a view into the same text. For " 20 " first is 1 and the last non-blank is at 2, so 2 -
// 1 + 1 = 2 characters remain.
std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

int VibrationTest::ParseInt(std::string_view text) {
  std::string_view t = Trim(text);
  // from_chars accepts no plus sign, so "+25" loses it and gives 25. In "+-5" the plus stays,
  // which makes the parse fail and give 0.
  if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // Stopping early, as in "12ab", or overflowing int, as in "3000000000", gives 0 too.
  if (t.empty() || error != std::errc() || end != t.data() + t.size()) return 0;
  return value;
}

void VibrationTest::OnTimeEdited(std::string_view text) { baseTime = ParseInt(text); }
void VibrationTest::OnPowerEdited(std::string_view text) { basePower = ParseInt(text); }

void VibrationTest::OnStarted() {
  if (engine::InputField* field = inputTime.get()) {
    field->SetTextWithoutNotify(std::to_string(baseTime));
    field->onValueChanged.Add([this](const std::string& text) { OnTimeEdited(text); }, this);
  }
  if (engine::InputField* field = inputPower.get()) {
    field->SetTextWithoutNotify(std::to_string(basePower));
    field->onValueChanged.Add([this](const std::string& text) { OnPowerEdited(text); }, this);
  }
  for (size_t i = 0; i < lstButtons.size(); ++i) {
    engine::Button* button = lstButtons[i].get();
    // An empty slot is skipped but keeps its position, so the buttons after it keep their factors.
    if (!button) continue;
    // Position 4 gets 4 % 3 + 1 = 2 and 4 / 3 + 1 = 2: with the starting values, 40 ms at
    // amplitude 20.
    const int durationFactor = static_cast<int>(i % 3) + 1;
    const int powerFactor = static_cast<int>(i / 3) + 1;
    button->onClick.Add(
        [this, durationFactor, powerFactor] {
          VibrationManager::Vibrate(static_cast<int64_t>(baseTime) * durationFactor, basePower * powerFactor);
        },
        this);
  }
}

}  // namespace game
