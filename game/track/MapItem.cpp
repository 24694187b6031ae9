/*
 * Runs a pickup from its start until it reaches the runner. CallStart resets it with its collider
 * off; Update spins the model and, during play, either carries the item towards the runner's coin
 * point or tests a coin against the magnet's reach, then enables the collider when near. Update
 * does nothing until CallStart has found the item active.
 */
#include "game/track/MapItem.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/run/GameManagerRun.h"
#include "game/track/TrackRunner.h"

namespace game {

void MapItem::CallStart() {
  // An item inside an inactive node stays unstarted, so code that activates the node later has to
  // call this again.
  if (!node().activeInHierarchy()) return;
  SetIsRunning(true);
  IsEnterView = false;
  flyToPlayer = false;
  if (engine::Node* mesh = objShowMesh.get(); rotateSpeed > 0.0f && mesh && mesh->activeSelf())
    mesh->transform().SetLocalEulerAngles({0.0f, -10.0f * PosZ(), 0.0f});  // coins at other depths start at other angles
  collider = engine::Handle<engine::Collider>(GetComponent<engine::Collider>());
  if (engine::Collider* c = collider.get()) c->SetEnabled(false);
}

void MapItem::Update() {
  if (!IsRunning()) return;
  const float dt = time().deltaTimeSec;
  const float speed = GameManager::gameSpeed();
  if (engine::Node* mesh = objShowMesh.get(); rotateSpeed > 0.0f && mesh && mesh->activeSelf())
    mesh->transform().Rotate({0.0f, rotateSpeed * dt * speed, 0.0f});
  // The spin above goes on in other game states; flight, attraction and the collider need Play.
  if (GameManager::gameState() != GameState::Play) return;
  engine::Transform& t = transform();
  const glm::vec3 target = TrackRunner::CoinPoint();
  if (flyToPlayer) {
    const float step = dt * speed * (GameManager::gameConfig ? GameManager::gameConfig->magnetSpeed : 50.0f);
    const glm::vec3 to = target - t.position();
    const float distance = glm::length(to);
    // Landing on the target once the step covers the distance prevents overshooting, and also a
    // division by a distance of zero.
    t.SetPosition(distance <= step ? target : t.position() + to / distance * step);
  } else if (itemType == ItemType::Coin && GameManager::HasMagnet() && PosZ() > 0.0f && GameManager::gameConfig) {
    const glm::vec3 p = t.position();
    const float horizontal = std::hypot(p.x - target.x, p.z - target.z);
    if (std::fabs(target.y - p.y) <= GameManager::gameConfig->magnetLimitY &&
        horizontal <= GameManager::gameConfig->magnetRadius)
      flyToPlayer = true;  // the flight begins next frame
  }
  if (engine::Collider* c = collider.get(); c && !c->enabled() && t.position().z < 20.0f) c->SetEnabled(true);
}

}  // namespace game
