#include "game/run/GameMain.h"

namespace game {

TouchAction ClassifySwipe(glm::vec2, float, bool, bool) { return TouchAction::None; }

bool GameMain::IsPointerOverUIObject() const { return false; }
TouchAction GameMain::TouchCheck(float, const PointerSample&, bool, bool) { return TouchAction::None; }
void GameMain::OnUpClick() {}
void GameMain::OnDownClick() {}
void GameMain::OnLeftClick() {}
void GameMain::OnRightClick() {}
void GameMain::OnLastClick() {}
void GameMain::OnNextClick() {}
bool GameMain::OnCancelClick() { return false; }
bool GameMain::OnSubmitClick() { return false; }
bool GameMain::OnButtonStartClick() { return false; }
bool GameMain::OnButtonPowerClick() { return true; }
void GameMain::OnStarted() {}
void GameMain::Update() {}
void GameMain::OnEnabled() {}
void GameMain::OnDisabled() {}
void GameMain::OnAppPause(bool) {}
engine::Task<> GameMain::LoadFinish() { co_return; }
void GameMain::ApplyTouch(TouchAction) {}

}  // namespace game
