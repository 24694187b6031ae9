#include "game/track/PoliceController.h"

namespace game {

void PoliceController::Init() {}
void PoliceController::OnReStart(bool, bool, int) {}
void PoliceController::EnterView(int, bool) {}
void PoliceController::LeaveView() {}
void PoliceController::DoMove(int, bool) {}
void PoliceController::DoJump(bool) {}
void PoliceController::StopMove() {}
void PoliceController::Stumble(int) {}
void PoliceController::Update() {}

}  // namespace game
