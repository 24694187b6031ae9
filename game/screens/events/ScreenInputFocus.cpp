/*
 * Keeps one highlighted button for a screen and turns key or gamepad clicks into moves, presses
 * and closing. Arrow steps go through Move, which picks a shown button and hands it to Focus.
 * Focus alone changes the highlight, so selection state and scale stay paired.
 */
#include "game/screens/events/ScreenInputFocus.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/device/SimulatorUI.h"

namespace game {

namespace {

constexpr float kFocusScale = 1.08f;

bool Shown(const engine::Button* button) { return button && button->node().activeInHierarchy(); }

}  // namespace

engine::Button* ScreenInputFocus::focusedButton() const { return _focused.get(); }

void ScreenInputFocus::TakeInputFocus() { SimulatorUI::AddInputHandler(this); }

void ScreenInputFocus::ReleaseInputFocus() {
  Focus(nullptr);
  SimulatorUI::RemoveInputHandler(this);
}

bool ScreenInputFocus::OnCancelClick() {
  CloseByCancel();
  return true;
}

// Returns true even when nothing is pressed, so Submit counts as handled.
bool ScreenInputFocus::OnSubmitClick() {
  // A button hidden since it was highlighted (a play that was used up) is never pressed.
  if (engine::Button* button = _focused.get(); Shown(button)) button->onClick.Invoke();
  return true;
}

void ScreenInputFocus::Move(int step) {
  std::vector<engine::Button*> buttons = FocusButtons();
  std::erase_if(buttons, [](const engine::Button* b) { return !Shown(b); });
  if (buttons.empty()) return;
  const auto at = std::find(buttons.begin(), buttons.end(), _focused.get());
  // With no highlight, or one that is now hidden, a forward step starts at the first button and a
  // backward step at the last.
  if (at == buttons.end()) {
    Focus(step > 0 ? buttons.front() : buttons.back());
    return;
  }
  // Stops at the ends without wrapping: with three buttons, index 2 plus 1 clamps back to 2.
  const long next = std::clamp<long>((at - buttons.begin()) + step, 0, static_cast<long>(buttons.size()) - 1);
  Focus(buttons[static_cast<size_t>(next)]);
}

void ScreenInputFocus::Focus(engine::Button* button) {
  engine::Button* previous = _focused.get();
  if (previous == button) return;
  if (previous) {
    previous->OnDeselect();
    previous->transform().SetLocalScale(glm::vec3(1.0f));
  }
  _focused = engine::Handle<engine::Button>(button);
  if (button) {
    button->OnSelect();
    button->transform().SetLocalScale(glm::vec3(kFocusScale));
  }
}

}  // namespace game
