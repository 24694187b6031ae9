#include "game/run/HeroController.h"

namespace game {

void HeroController::OnCreate() { ActorController::OnCreate(); }
void HeroController::OnStarted() {}
void HeroController::OnDestroyed() {}
void HeroController::SetStatus(HeroStatus value) { _status = value; }
void HeroController::SetIsJumping(bool value) { _isJumping = value; }
void HeroController::SetIsDoubleJumping(bool value) { _isDoubleJumping = value; }
void HeroController::SetIsFalling(bool value) { _isFalling = value; }
void HeroController::SetHasBoard(bool value) { _hasBoard = value; }
void HeroController::SetHasElasticShoes(bool value) { _hasElasticShoes = value; }
void HeroController::SetHasMagnet(bool value) { _hasMagnet = value; }
void HeroController::SetHasJetpack(bool value) { _hasJetpack = value; }
void HeroController::SetSpeed(float value) { _speed = value; }
void HeroController::SetJumpSpeed(float value) { _jumpSpeed = value; }
void HeroController::Reset() {}
void HeroController::GetOnBoard() {}
void HeroController::RemoveBoard() {}
void HeroController::GetElasticShoes() {}
void HeroController::RemoveElasticShoes() {}
void HeroController::JetpackRight() {}
void HeroController::Stumble(StumbleType) {}
void HeroController::ChangeAnimToShow() {}
void HeroController::ShowShowNodes() {}
void HeroController::HideShowNodes() {}
void HeroController::AddNode() {}
engine::Node* HeroController::FindDeepChild(const engine::Node*, std::string_view) { return nullptr; }
void HeroController::OpenParachute() {}
void HeroController::CloseParachute() {}
void HeroController::LevelParachute() {}
void HeroController::OnAnimEnter(const std::string&) {}
void HeroController::OnAnimExit(const std::string&) {}

}  // namespace game
