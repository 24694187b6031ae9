/*
 * Each level call opens the gauge if it is closed, lights one label on its side and passes the
 * level and a trigger to the animator. Update adds up frame time and calls Hide once showTime is
 * reached, and Hide puts the animator's levels back to 0. Show starts with both sides off and the
 * labels white.
 */
#include "game/screens/run/UIDashboard.h"

#include "engine/core/Node.h"
#include "engine//core/Time.h"
#include "engine/motion/Animator.h"
#include "engine/ui/TextLabel.h"

namespace game {

namespace {
void Colour(const std::vector<engine::Handle<engine::TextLabel>>& labels, int index, const glm::vec4& colour) {
  // Callers pass lv - 1, so level 1 colours entry 0, while level 0 or a level past the last label
  // colours nothing.
  if (index < 0 || index >= static_cast<int>(labels.size())) return;
  if (engine::TextLabel* label = labels[index].get()) label->color = colour;
}
}  // namespace

void UIDashboard::Show() {
  UIBase::Show();
  if (engine::Node* left = objLeft.get()) left->SetActive(false);
  if (engine::Node* right = objRight.get()) right->SetActive(false);
  for (const auto* list : {&txtLeftTexts, &txtRightTexts})
    for (const auto& handle : *list)
      if (engine::TextLabel* label = handle.get()) label->color = glm::vec4(1.0f);
  nowShowTime = 0.0f;
}

void UIDashboard::Update() {
  nowShowTime += time().deltaTimeSec;
  if (nowShowTime >= showTime) Hide();
}

void UIDashboard::Hide() {
  UIBase::Hide();
  if (engine::Animator* a = animator.get()) {
    a->SetInt("LeftLv", 0);
    a->SetInt("RightLv", 0);
    a->SetTrigger("Normal");
  }
}

void UIDashboard::SetLeftLevel(int lv) {
  // While the gauge already shows, Show is skipped: the right side and earlier colours stay, and
  // nowShowTime runs on from the opening.
  if (!IsShowing()) Show();
  if (engine::Node* left = objLeft.get()) left->SetActive(true);
  Colour(txtLeftTexts, lv - 1, {1.0f, 0.0f, 0.0f, 1.0f});
  if (engine::Animator* a = animator.get()) {
    a->SetInt("LeftLv", lv);
    a->SetTrigger("Left");
  }
}

void UIDashboard::SetRightLevel(int lv) {
  if (!IsShowing()) Show();
  if (engine::Node* right = objRight.get()) right->SetActive(true);
  Colour(txtRightTexts, lv - 1, {0.0f, 0.0f, 1.0f, 1.0f});
  if (engine::Animator* a = animator.get()) {
    a->SetInt("RightLv", lv);
    a->SetTrigger("Right");
  }
}

}  // namespace game
