/*
 * Forwards the track's questions and requests to the current player, camera and hero, and supplies
 * a fallback when one is absent. Nothing is cached: each call looks the object up again, so a
 * runner that appears or goes between calls is noticed at the next one.
 */
#include "game/track/TrackRunner.h"

#include "engine/core/Transform.h"
#include "game/run/CameraController.h"
#include "game/run/GameManagerRun.h"
#include "game/run/GamePlayer.h"
#include "game/run/HeroController.h"

namespace game::TrackRunner {
namespace {

GamePlayer* Player() { return GameManager::gamePlayer.get(); }

}  // namespace

float CameraPosZ() {
  return CameraController::haveInstance() ? CameraController::Instance()->PosZ() : -1.0e9f;
}

glm::vec3 CoinPoint() {
  const GamePlayer* player = Player();
  return player ? player->getCoinPoint() : glm::vec3(0.0f);
}

float JumpPower() {
  const GamePlayer* player = Player();
  return player ? player->jumpPower : 3.6f;
}

float PogostickCurve(float t) {
  const GamePlayer* player = Player();
  // An empty curve counts as missing: the factor is then 1, which leaves a height such as the
  // fallback 30 unscaled.
  return player && !player->pogostickCurve.empty() ? player->pogostickCurve.Evaluate(t) : 1.0f;
}

float PogostickHeight() {
  const GamePlayer* player = Player();
  return player ? player->pogostickHeight : 30.0f;
}

float PogostickStartTime() {
  const GamePlayer* player = Player();
  return player ? player->pogostickStartTime : 2.0f;
}

float JetpackStartTime() {
  const GamePlayer* player = Player();
  return player ? player->jetpackStartTime : 2.0f;
}

bool HasJetpack() {
  const GamePlayer* player = Player();
  const HeroController* hero = player ? player->hero() : nullptr;
  // The hero is tested apart from the player, since a player may have none.
  return hero && hero->HasJetpack();
}

glm::vec3 SafeChecked(const glm::vec3& addPos) {
  GamePlayer* player = Player();
  // Without a runner nothing can block the advance, so it is allowed in full.
  return player ? player->SafeChecked(addPos) : addPos;
}

void EndChecked() {
  if (GamePlayer* player = Player()) player->EndChecked();
}

glm::vec3 PlayerPosition() {
  const GamePlayer* player = Player();
  return player ? player->transform().position() : glm::vec3(0.0f);
}

}  // namespace game::TrackRunner
