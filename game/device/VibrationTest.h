// A tester's panel for trying vibrations: the button at position i of lstButtons
// vibrates for baseTime x (i mod 3 + 1) ms at basePower x (i / 3 + 1), so the
// buttons form rows of three, durations x1, x2, x3, amplitude times the row.
// The two values are typed into the text fields inputTime and inputPower, which
// show them when the panel starts and report each edit to OnTimeEdited and
// OnPowerEdited.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class InputField;
}

namespace game {

class VibrationTest : public engine::Component {
 public:
  engine::Handle<engine::InputField> inputTime;
  engine::Handle<engine::InputField> inputPower;
  std::vector<engine::Handle<engine::Button>> lstButtons;
  int baseTime = 20;
  int basePower = 10;

  // Re-parse an edited field into its value; text that is not an integer gives 0.
  void OnTimeEdited(std::string_view text);
  void OnPowerEdited(std::string_view text);

  // Shows the values in the fields and wires the fields and every button.
  void OnStarted() override;

  // The whole text as an integer (blanks around it allowed), or 0.
  static int ParseInt(std::string_view text);
};

}  // namespace game
