#include "game/screens/run/UIGamePlay.h"

#include "game/screens/run/UIBuffTimer.h"

namespace game {

void UIGamePlay::OnCreate() { UIPanel::OnCreate(); }
void UIGamePlay::Show() { UIPanel::Show(); }
void UIGamePlay::Hide() { UIBase::Hide(); }
void UIGamePlay::ShowOnRevive() { UIPanel::Show(); }
void UIGamePlay::ShowSkill() {
  addMultipleLv = 0;
  rocketLv = 0;
}
void UIGamePlay::ControlSpeedPs(bool) {}
void UIGamePlay::UpdateBoardCount(int) {}
UIBuffTimer* UIGamePlay::AddBuffTimer(BuffType, float, std::function<void(BuffType)>) { return nullptr; }
UIBuffTimer* UIGamePlay::GetBuffTimer(BuffType) const { return nullptr; }
void UIGamePlay::BuffTimerPause(BuffType) {}
void UIGamePlay::BuffTimerContinue(BuffType) {}
void UIGamePlay::ClearBuffs() {}
void UIGamePlay::RemoveBoardBuff() {}
void UIGamePlay::ShowCountDown(std::function<void()> callback) {
  if (callback) callback();
}
void UIGamePlay::HideCountDown() {}
void UIGamePlay::TryShowTopRun(float) {}
void UIGamePlay::Update() {}

}  // namespace game
