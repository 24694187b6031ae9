/*
 * Keeps one selected button and moves it through lstButtons. Every change goes through
 * SelectButton, so the hook, the sound and the buttons' looks stay in step; Move decides where to
 * go, and deactivation clears the selection.
 */
#include "game/device/GamePadButtonList.h"

#include "engine/ui/Button.h"
#include "game/device/GamePadHooks.h"
#include "game/device/SimulatorUI.h"

namespace game {

void GamePadButtonList::SelectButton(engine::Button* button) {
  engine::Button* previous = _selectedButton.get();
  // Called while _selectedButton still holds the old button, so an override sees the state before
  // the change.
  OnSelectionChanging(previous, button);
  if (previous && button) GamePadHooks::Current().PlaySelectSound();
  if (previous) previous->OnDeselect();
  _selectedButton = engine::Handle<engine::Button>(button);
  if (button) button->OnSelect();
}

int GamePadButtonList::SelectedIndex() const {
  const engine::Button* selected = _selectedButton.get();
  if (!selected) return -1;
  for (size_t i = 0; i < lstButtons.size(); ++i)
    if (lstButtons[i].get() == selected) return static_cast<int>(i);
  return -1;
}

namespace {

// A hidden button can neither be highlighted nor pressed from the pad.
bool Usable(const engine::Button* button) { return button && button->node().activeInHierarchy(); }

}  // namespace

// Steps from the selection by `step` (+1 or -1) to the next usable button, wrapping only
// with `loop`; stays put when there is none.
void GamePadButtonList::Move(int step) {
  const int count = static_cast<int>(lstButtons.size());
  // With no selection this is -1, so a step of +1 starts at index 0, while -1 goes to the last
  // button with loop and nowhere without it. With four buttons, loop and index 3 selected, +1
  // gives 4, which wraps to 0.
  int j = SelectedIndex();
  // At most one pass over the list, so a looping list whose buttons are all hidden still ends.
  for (int tries = 0; tries < count; ++tries) {
    j += step;
    if (j < 0 || j >= count) {
      if (!loop) return;
      j = j < 0 ? count - 1 : 0;
    }
    if (engine::Button* button = lstButtons[static_cast<size_t>(j)].get(); Usable(button)) {
      SelectButton(button);
      return;
    }
  }
}

void GamePadButtonList::MovePrevious() { Move(-1); }

void GamePadButtonList::MoveNext() { Move(1); }

bool GamePadButtonList::OnCancelClick() { return !GamePadHooks::Current().IsQuitDialogShowing(); }

bool GamePadButtonList::OnSubmitClick() {
  if (GamePadHooks::Current().IsQuitDialogShowing()) return false;
  // A selection that was hidden meanwhile is not clicked, yet the press still counts as handled.
  if (engine::Button* selected = _selectedButton.get(); Usable(selected)) selected->onClick.Invoke();
  return true;
}

void GamePadButtonList::OnDisabled() {
  // Must come before the selection is cleared, or there would be nothing left to remember.
  if (keepSelected && _selectedButton.get()) defButton = _selectedButton;
  SelectButton(nullptr);
  SimulatorUI::RemoveInputHandler(this);
}

}  // namespace game
