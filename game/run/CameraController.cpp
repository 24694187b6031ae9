#include "game/run/CameraController.h"

namespace game {

float CameraController::PosZ() const { return 0.0f; }
void CameraController::Init() {}
void CameraController::OnRestart(bool) {}
void CameraController::OnStart(std::function<void()>) {}
void CameraController::ResetFollowTime() {}
void CameraController::OnMove() {}
void CameraController::OnMoveEnd(bool) {}
void CameraController::OnJump(float, bool) {}
void CameraController::OnFalling() {}
void CameraController::OnDownhill() {}
void CameraController::OnGetPogostick() {}
void CameraController::OnRemovePogostick() {}
void CameraController::OnFly() {}
void CameraController::OnLand() {}
void CameraController::DoShakePosition(float) {}
void CameraController::OnEnterTunnel(bool) {}
void CameraController::OnLeaveTunnel(bool, bool) {}
void CameraController::OnStarted() {}
void CameraController::LateUpdate() {}
void CameraController::OnIntroEvent(const std::string&) {}
void CameraController::KillTunnelTweens() {}
void CameraController::TweenCameraTo(float, const glm::vec3&) {}

}  // namespace game
