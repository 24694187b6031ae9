/*
 * Runs a timed HUD button whose life is counted in play time. Show resets the counter, and Update
 * advances it, calling Close at showTime and hiding the button once the closing time has passed
 * too. Clicks are handed to OnClickEvent, which leaves the effect and the new stock to the owner.
 */
#include "game/screens/run/UIStartSkill.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/motion/Animator.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalManager.h"
#include "game/run/GameManagerRun.h"

namespace game {

void UIStartSkill::UpdateCount(int count) {
  engine::TextLabel* label = txtCount.get();
  if (!label) return;
  label->text = count == 0 ? LocalManager::Instance().GetLocalText("UI_GamePlay/GetItem") : std::to_string(count);
}

void UIStartSkill::SetCount(int count) {
  UpdateCount(count);
  // The floor of 0 means a use cannot leave more than showTime to go: a count of 4 s drops to 2 s,
  // but 1.5 s drops only to 0.
  nowShowTime = std::max(0.0f, nowShowTime - 2.0f);
}

void UIStartSkill::Show(int count) {
  UIBase::Show();
  UpdateCount(count);
  nowShowTime = 0.0f;
  isClosing = false;
  // Shown after the animate phase, the button would show one frame at full size first.
  if (engine::Animator* a = animator.get()) {
    a->SetTrigger("Show");
    a->Sample();
  }
}

void UIStartSkill::Close() {
  isClosing = true;
  if (engine::Animator* a = animator.get()) a->SetTrigger("Hide");
  if (OnCloseEvent) OnCloseEvent();
}

void UIStartSkill::OnPointerClick(engine::PointerEventData&) {
  if (OnClickEvent) OnClickEvent();
}

void UIStartSkill::Update() {
  // Outside the Play state the counter stands still, so a pause neither closes the button nor
  // shortens its closing.
  if (GameManager::gameState() != GameState::Play) return;
  nowShowTime += time().deltaTimeSec;
  if (isClosing) {
    // The "Hide" animation has had its time; the button goes.
    if (nowShowTime >= showTime + 1.1f) {
      isClosing = false;
      UIBase::Hide();
    }
  } else if (nowShowTime >= showTime) {
    Close();
  }
}

}  // namespace game
