#include "game/device/GamePadButtonList.h"

#include "engine/ui/Button.h"
#include "game/device/GamePadHooks.h"
#include "game/device/SimulatorUI.h"

namespace game {

void GamePadButtonList::SelectButton(engine::Button* button) {
  engine::Button* previous = _selectedButton.get();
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

void GamePadButtonList::MovePrevious() {
  if (lstButtons.empty()) return;
  int j = SelectedIndex() - 1;
  if (j < 0) {
    if (!loop) return;
    j = static_cast<int>(lstButtons.size()) - 1;
  }
  SelectButton(lstButtons[static_cast<size_t>(j)].get());
}

void GamePadButtonList::MoveNext() {
  if (lstButtons.empty()) return;
  int j = SelectedIndex() + 1;
  if (j >= static_cast<int>(lstButtons.size())) {
    if (!loop) return;
    j = 0;
  }
  SelectButton(lstButtons[static_cast<size_t>(j)].get());
}

bool GamePadButtonList::OnCancelClick() { return !GamePadHooks::Current().IsQuitDialogShowing(); }

bool GamePadButtonList::OnSubmitClick() {
  if (GamePadHooks::Current().IsQuitDialogShowing()) return false;
  if (engine::Button* selected = _selectedButton.get()) selected->onClick.Invoke();
  return true;
}

void GamePadButtonList::OnDisabled() {
  if (keepSelected && _selectedButton.get()) defButton = _selectedButton;
  SelectButton(nullptr);
  SimulatorUI::RemoveInputHandler(this);
}

}  // namespace game
