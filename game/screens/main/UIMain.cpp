/*
 * Runs the main menu: it keeps one button highlighted, moves that highlight on up and down input,
 * and opens the screen behind a button. Every change of highlight goes through SelectButton, which
 * handles size, sound and the select callbacks together. OnEnabled and OnDisabled take and drop
 * the highlight along with the input handler, while Show and Hide bring the top bar in and out.
 * Submit invokes the same onClick handlers that OnStart binds for the pointer.
 */
#include "game/screens/main/UIMain.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/device/SimulatorUI.h"
#include "game/framework/AudioManager.h"
#include "game/framework/DevMode.h"
#include "game/framework/ui/UISystem.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/ScreenText.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/main/PanelOpener.h"
#include "game/screens/main/UITopBar.h"

namespace game {

namespace {

constexpr glm::vec2 kButtonSize{180.0f, 87.0f};
constexpr glm::vec2 kSelectedSize{208.0f, 87.0f};

int TopScore() { return GameManager::playerData ? GameManager::playerData->highScoreData.GetTopScore() : 0; }

void TweenSize(engine::Button& button, glm::vec2 size, float durationSec, engine::Ease ease) {
  engine::RectTransform* rect = engine::AsRect(button.transform());
  if (!rect) return;
  // The tween is tied to the button's node, which is how SelectButton can later stop it with Kill.
  engine::Tween::To(
      &button.node(), [rect] { return rect->sizeDelta(); }, [rect](glm::vec2 v) { rect->SetSizeDelta(v); }, size,
      durationSec)
      .SetEase(ease);
}

// The screens the buttons open, by class name.
constexpr std::pair<engine::Handle<engine::Button> UIMain::*, const char*> kOpeners[] = {
    {&UIMain::btnTopRun, "UITopRun"},      {&UIMain::btnSkins, "UISkins"}, {&UIMain::btnUpgrade, "UIUpgrade"},
    {&UIMain::btnSettings, "DlgSettings"}, {&UIMain::btnShop, "UIShop"},   {&UIMain::btnEvent, "UIEvent"},
    {&UIMain::btnGMTools, "UIGMTools"},
};

bool QuitDialogShows() { return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<DlgQuitPanel>(); }

}  // namespace

engine::Button* UIMain::selectedButton() const { return _selectedButton.get(); }

void UIMain::WriteTopScore() {
  if (engine::TextLabel* label = txtTopScore.get()) label->text = FormatN0(TopScore());
}

void UIMain::OnCreate() {
  UIFullPanel::OnCreate();
  if (DevMode::enabled) return;
  // Outside development mode the developer panel has no button, and the selection skips it.
  if (engine::Button* dev = btnGMTools.get()) {
    dev->node().SetActive(false);
    // The button leaves the list before a new default is chosen, so the list's first entry cannot
    // be the developer button again.
    std::erase(lstButtons, btnGMTools);
    if (defButton == btnGMTools) defButton = lstButtons.empty() ? engine::Handle<engine::Button>() : lstButtons.front();
  }
}

void UIMain::OnStart() {
  UIFullPanel::OnStart();
  // The pointer stays null when the engine has no input system, and Update tests it for that
  // reason.
  if (const engine::InputSystem* system = engine().Get<engine::InputSystem>()) _input = &system->input();
  WriteTopScore();
  if (engine::Button* b = btnStart.get()) b->onClick.Add([] { GameManager::Start(); }, this);
  for (const auto& [field, className] : kOpeners)
    if (engine::Button* b = (this->*field).get())
      b->onClick.Add([this, name = std::string(className)] { ShowPanelByName(name, this); }, this);
}

void UIMain::Update() {
  if (DevMode::enabled && _input && _input->GetKeyDown(engine::KeyCode::F1)) ShowPanelByName("UIGMTools", this);
}

void UIMain::Show() {
  UIFullPanel::Show();
  // The left group must be switched before the highlight is checked, because CanSelect looks at
  // whether a button is active in the hierarchy.
  if (engine::Node* left = objLeft.get()) left->SetActive(!GameManager::IsNewUse);
  // A highlight left on a button that is hidden now goes back to the default, or the first one in sight.
  if (_selectedButton.get() && !CanSelect(_selectedButton.get())) {
    // Clearing the selection first makes the next one start fresh: it takes its size at once and
    // without a sound. It also puts the search index at -1, so MoveSelection(1) begins with the
    // first button.
    SelectButton(nullptr);
    if (CanSelect(defButton.get()))
      SelectButton(defButton.get());
    else
      MoveSelection(1);
  }
  const bool hasTop = TopScore() > 0;
  if (engine::Node* top = objTopRun.get()) top->SetActive(hasTop);
  if (hasTop) WriteTopScore();
  if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UITopBar>();
  if (AudioManager::haveInstance()) AudioManager::Instance()->PlayBgm("BGM");
}

void UIMain::Hide() {
  UIFullPanel::Hide();
  if (UISystem::haveInstance()) UISystem::Instance()->HidePanel<UITopBar>();
}

void UIMain::OnEnabled() {
  if (!lstButtons.empty()) SelectButton(defButton.get());
  SimulatorUI::AddInputHandler(this);
}

void UIMain::OnDisabled() {
  // The selection is saved as the new default before the next call clears it, so OnEnabled can
  // restore it.
  if (keepSelected && _selectedButton.get()) defButton = _selectedButton;
  SelectButton(nullptr);
  SimulatorUI::RemoveInputHandler(this);
}

// Null clears the selection. A move between buttons animates both sizes and plays the sound, while
// a first selection does neither.
void UIMain::SelectButton(engine::Button* button) {
  engine::Button* previous = _selectedButton.get();
  if (previous) TweenSize(*previous, kButtonSize, btnDoTime, btnDoEase);
  if (button) {
    if (previous) {
      TweenSize(*button, kSelectedSize, btnDoTime, btnDoEase);
    } else if (engine::RectTransform* rect = engine::AsRect(button->transform())) {
      // A shrinking tween may still run on this button from an earlier deselection and would
      // overwrite the size set next.
      engine::Tween::Kill(&button->node());
      rect->SetSizeDelta(kSelectedSize);
    }
  }
  if (previous && button && AudioManager::haveInstance())
    AudioManager::Instance()->PlayAudio("ui_select", 0, AudioChannel::None);
  // Deselecting comes before selecting, so choosing the button that is already selected still
  // leaves it selected.
  if (previous) previous->OnDeselect();
  _selectedButton = engine::Handle<engine::Button>(button);
  if (button) button->OnSelect();
}

// Gives -1 when nothing is selected or the selected button is not in the list.
int UIMain::IndexOfSelected() const {
  const engine::Button* selected = _selectedButton.get();
  for (size_t i = 0; i < lstButtons.size(); ++i)
    if (selected && lstButtons[i].get() == selected) return static_cast<int>(i);
  return -1;
}

void UIMain::OnUpClick() { MoveSelection(-1); }

void UIMain::OnDownClick() { MoveSelection(1); }

// Steps over hidden or disabled buttons (a new player's left group); past an end the
// selection wraps only with `loop`, else it stays where it is.
void UIMain::MoveSelection(int step) {
  const int count = static_cast<int>(lstButtons.size());
  int index = IndexOfSelected();
  // At most one round is made, so a list without a selectable button ends the search with the
  // selection unchanged. Among five buttons, a step down from index 4 reaches 5 and wraps to 0
  // when loop is set. With no selection, a step up gives -2, which wraps to the last button or,
  // without loop, does nothing.
  for (int tried = 0; tried < count; ++tried) {
    index += step;
    if (index < 0 || index >= count) {
      if (!loop) return;
      index = index < 0 ? count - 1 : 0;
    }
    if (CanSelect(lstButtons[index].get())) {
      SelectButton(lstButtons[index].get());
      return;
    }
  }
}

bool UIMain::CanSelect(const engine::Button* button) {
  return button && button->node().activeInHierarchy() && button->IsInteractable();
}

// While the quit dialog shows, both cancel and submit return false and do nothing here, so the
// menu behind it does not react.
bool UIMain::OnCancelClick() {
  if (QuitDialogShows()) return false;
  if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<DlgQuitPanel>();
  return true;
}

bool UIMain::OnSubmitClick() {
  if (QuitDialogShows()) return false;
  // Invoking onClick directly does not depend on a pointer hit, so visibility and interactability
  // are checked here. The result is true even if no button could be pressed.
  if (engine::Button* selected = _selectedButton.get(); CanSelect(selected)) selected->onClick.Invoke();
  return true;
}

}  // namespace game
