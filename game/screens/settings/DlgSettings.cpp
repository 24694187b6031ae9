/*
 * Connects the settings rows to audio, vibration and language, and lets a gamepad walk over them.
 * Show reads the current states into the switches and gives the rows their click handlers. The
 * selection lives in _selectedButton and is changed through SelectButton; enabling the dialog
 * selects the first row and registers for gamepad input, and disabling undoes both. Up and down
 * look up the selected row's position in lstButtons and wrap around at the ends.
 */
#include "game/screens/settings/DlgSettings.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/device/SimulatorUI.h"
#include "game/device/VibrationManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/LocalManager.h"
#include "game/player/GameSettings.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/main/PanelOpener.h"
#include "game/screens/settings/UIDlgLanguage.h"
#include "game/screens/settings/UISettings_Button.h"

namespace game {

namespace {

// While the quit dialog is showing, cancel and submit return false without acting, so one press
// does not also work on the settings.
bool QuitDialogShows() { return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<DlgQuitPanel>(); }

// Null without an audio manager: the music and sound rows then show as off, and their clicks
// change nothing.
AudioManager* Audio() { return AudioManager::haveInstance() ? AudioManager::Instance() : nullptr; }

}  // namespace

void DlgSettings::OnCreate() {
  UIDialog::OnCreate();
  // The language row names the language it switches from, in that language.
  LocalManager::Instance().OnUpdateEvents.Add([this] { WriteLanguage(); }, this);
}

void DlgSettings::WriteLanguage() {
  if (engine::TextLabel* label = txtLanguage.get())
    label->text = LanguageListEx::GetLanName(LocalManager::Instance().Style());
}

void DlgSettings::Show() {
  UIDialog::Show();
  WriteLanguage();
  AudioManager* audio = Audio();
  if (UISettings_Button* row = uiSetMusic.get()) {
    row->SetOff(!(audio && audio->BgmEnabled()));
    // The handler is assigned, not added, so showing the dialog again replaces it and one press
    // does not toggle twice.
    row->onClickEvent = [row] {
      AudioManager* a = Audio();
      if (!a) return;
      // The new state is derived from the audio manager, not from the row's look; the same value
      // then goes to the manager, the switch and the saved settings, which keeps the three in
      // step.
      const bool on = !a->BgmEnabled();
      a->SetBgmEnabled(on);
      row->SetOff(!on);
      GameSettings::settings.BGMEnabled = on;
      GameSettings::Save();
    };
  }
  if (UISettings_Button* row = uiSetAudio.get()) {
    row->SetOff(!(audio && audio->AudioEnabled()));
    row->onClickEvent = [row] {
      AudioManager* a = Audio();
      if (!a) return;
      const bool on = !a->AudioEnabled();
      a->SetAudioEnabled(on);
      row->SetOff(!on);
      GameSettings::settings.AudioEnabled = on;
      GameSettings::Save();
    };
  }
  if (UISettings_Button* row = uiSetVibration.get()) {
    row->SetOff(!VibrationManager::isEnabled());
    // The preference store keeps vibration; the settings file does not.
    row->onClickEvent = [row] {
      const bool on = !VibrationManager::isEnabled();
      VibrationManager::isEnabled(on);
      row->SetOff(!on);
    };
  }
  if (UISettings_Button* row = uiLanguage.get())
    row->onClickEvent = [] {
      if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UIDlgLanguage>();
    };
  if (UISettings_Button* row = uiPrivacy.get()) row->onClickEvent = [this] { ShowPanelByName("UIDlgPrivacy", this); };
}

UISettings_Button* DlgSettings::selectedButton() const { return _selectedButton.get(); }

void DlgSettings::OnEnabled() {
  // OnEnabled can run more than once, and without this flag the close button would collect another
  // handler each time.
  if (!_closeBound) {
    _closeBound = true;
    if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  }
  if (!lstButtons.empty()) SelectButton(lstButtons.front().get());
  SimulatorUI::AddInputHandler(this);
}

void DlgSettings::OnDisabled() {
  // With the focus cleared here, the selection made by the next OnEnabled has no previous row and
  // therefore plays no sound.
  SelectButton(nullptr);
  SimulatorUI::RemoveInputHandler(this);
}

void DlgSettings::SelectButton(UISettings_Button* button) {
  UISettings_Button* previous = _selectedButton.get();
  if (previous && button) {
    if (AudioManager* a = Audio()) a->PlayAudio("ui_select", 0, AudioChannel::None);
  }
  // The old row is released before the new one is marked, so selecting the same row again ends
  // with it selected.
  if (previous) previous->OnUnSelected();
  _selectedButton = engine::Handle<UISettings_Button>(button);
  if (button) button->OnSelected();
}

// Gives -1 both when nothing is selected and when the selected row is not in lstButtons.
int DlgSettings::IndexOfSelected() const {
  const UISettings_Button* selected = _selectedButton.get();
  if (!selected) return -1;
  for (size_t i = 0; i < lstButtons.size(); ++i)
    if (lstButtons[i].get() == selected) return static_cast<int>(i);
  return -1;
}

void DlgSettings::OnUpClick() {
  if (lstButtons.empty()) return;
  const int count = static_cast<int>(lstButtons.size());
  const int index = IndexOfSelected();
  // Index 0 and -1 both lead to the last row: with five rows, 0 wraps to 4, while 3 moves to 2.
  SelectButton(lstButtons[index <= 0 ? count - 1 : index - 1].get());
}

void DlgSettings::OnDownClick() {
  if (lstButtons.empty()) return;
  const int count = static_cast<int>(lstButtons.size());
  const int index = IndexOfSelected();
  // With five rows, index 4 wraps to 0; without a selection the walk also starts at 0.
  SelectButton(lstButtons[index < 0 || index + 1 >= count ? 0 : index + 1].get());
}

bool DlgSettings::OnCancelClick() {
  if (QuitDialogShows()) return false;
  // Cancel goes through the close button's click event, so other handlers bound to it run as well;
  // Hide is the fallback when there is no button.
  if (engine::Button* b = btnClose.get())
    b->onClick.Invoke();
  else
    Hide();
  return true;
}

bool DlgSettings::OnSubmitClick() {
  if (QuitDialogShows()) return false;
  if (UISettings_Button* row = _selectedButton.get()) row->OnClick();
  return true;
}

}  // namespace game
