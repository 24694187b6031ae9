#include "game/run/GamePlayer.h"

namespace game {

void GamePlayer::SetHero(HeroController* value) { _hero = value; }
glm::vec3 GamePlayer::getCoinPoint() const { return glm::vec3(0.0f); }
glm::vec3 GamePlayer::centerPoint() const { return glm::vec3(0.0f); }
bool GamePlayer::HasJetpack() const { return hero() && hero()->HasJetpack(); }
void GamePlayer::Init(bool) {}
void GamePlayer::ReStart(bool, bool) {}
void GamePlayer::ResetPos() {}
void GamePlayer::DoLeft() {}
void GamePlayer::DoRight() {}
void GamePlayer::DoJump(float) {}
void GamePlayer::DoRoll() {}
void GamePlayer::OnFalling() {}
void GamePlayer::OnLand(const glm::vec3&, int) {}
bool GamePlayer::DoMove(int) { return false; }
void GamePlayer::OnMoveEnd() {}
void GamePlayer::StopMove() {}
void GamePlayer::BackwardsMove() {}
bool GamePlayer::GetOnBoard() { return false; }
void GamePlayer::RemoveBoard(bool) {}
void GamePlayer::GetMagnet() {}
void GamePlayer::RemoveMagnet() {}
void GamePlayer::GetElasticShoes() {}
void GamePlayer::RemoveElasticShoes() {}
void GamePlayer::GetPogostick() {}
void GamePlayer::RemovePogostick(bool) {}
void GamePlayer::GetJetpack() {}
void GamePlayer::RemoveJetpack(bool) {}
void GamePlayer::ChangeSkin(const std::string&) {}
void GamePlayer::ChangeBoard(const std::string&) {}
glm::vec3 GamePlayer::SafeChecked(const glm::vec3& addPos) { return addPos; }
void GamePlayer::EndChecked() {}
void GamePlayer::UnDizziness() {}
StumbleType GamePlayer::OnGameFail(StumbleType stumbleType) { return stumbleType; }
void GamePlayer::CheckOnLand() {}
bool GamePlayer::CheckFallDown() { return false; }
void GamePlayer::OnCreated() {}
void GamePlayer::Update() {}
void GamePlayer::OnTriggerEnter(engine::Collider&) {}
void GamePlayer::OnCollisionEnter(const engine::Collision&) {}

}  // namespace game
