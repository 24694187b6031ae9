/*
 * Drives the chaser with tweens on one transform and a queue of delayed actions. A move or jump
 * asked for without doNow goes into followActions; Update counts the entries down and, when the
 * front one is due, calls the same method again with doNow set, which starts the tween. isShowing
 * gates moves, jumps, stumbles and the update, and _showingTime sends the chaser out of view
 * again. Sideways motion, jumps and the entry, leave or catch motion have a handle each, so one
 * can be stopped without the others.
 */
#include "game/track/PoliceController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/run/GameConfig.h"
#include "game/run/GameManagerRun.h"
#include "game/track/TrackRunner.h"

namespace game {
namespace {

// Called before a handle takes a new tween, so that two tweens do not pull the same motion in
// different directions.
void Stop(engine::TweenHandle& tween) {
  tween.Kill();
  tween.Reset();
}

}  // namespace

void PoliceController::Init() {
  transform().SetPosition(startPos);
  Stop(moveCall);
  Stop(jumpCall);
  Stop(followCall);
  isShowing = false;
  _numberLane = 0;
  DoTrigger("Idle");
}

void PoliceController::OnReStart(bool isFirst, bool isRevive, int lane) {
  followActions.clear();
  isCatching = false;
  _numberLane = lane;
  engine::Transform& t = transform();
  if (!isRevive) {
    if (engine::Node* model = objModel.get()) model->SetActive(true);
    DoTrigger(isFirst ? "Start" : "Restart");
    isShowing = true;
    _showingTime = 0.0f;
    if (isFirst) {
      Stop(followCall);
      // The slide starts after one second and takes one more, so the chaser is in place about two
      // seconds after the first start. A later restart skips it and puts the chaser straight into
      // the given lane.
      followCall = engine::Tween::MoveZ(t, enterPosZ, 1.0f).SetDelay(1.0f).OnComplete([this] { followCall.Reset(); });
    } else {
      t.SetPosition({moveOffset * static_cast<float>(lane), 0.0f, enterPosZ});
    }
    return;
  }
  // A revive during the tutorial lets a visible chaser run out of view. Otherwise it is put at
  // leavePosZ and hidden at once.
  if (GameManager::IsGuide && isShowing) {
    LeaveView();
    return;
  }
  t.SetPosition({moveOffset * static_cast<float>(lane), 0.0f, leavePosZ});
  if (engine::Node* model = objModel.get()) model->SetActive(false);
  isShowing = false;
}

void PoliceController::EnterView(int lane, bool onFailed) {
  if (engine::Node* model = objModel.get()) model->SetActive(true);
  if (engine::Animator* anim = Anim()) anim->SetFloat("RandomEnter", onFailed ? 2.0f : 0.0f);
  DoTrigger("Enter");
  Stop(followCall);
  _numberLane = lane;
  engine::Transform& t = transform();
  // The given lane sets x for the start of the entry; from the first tween update on, x and y are
  // the runner's and the tween supplies z alone.
  t.SetPosition({moveOffset * static_cast<float>(lane), TrackRunner::PlayerPosition().y, startPos.z});
  isShowing = true;
  _showingTime = 0.0f;
  followCall = engine::Tween::MoveZ(t, enterPosZ, enterTime)
                   .OnUpdate([this] {
                     const glm::vec3 runner = TrackRunner::PlayerPosition();
                     const glm::vec3 p = transform().position();
                     transform().SetPosition({runner.x, runner.y, p.z});
                   })
                   .OnComplete([this] { followCall.Reset(); });
}

void PoliceController::LeaveView() {
  Stop(followCall);
  // Cleared when the slide out begins, not when it ends, so moves and jumps are refused meanwhile.
  // The model stays visible until the tween completes.
  isShowing = false;
  followCall = engine::Tween::MoveZ(transform(), leavePosZ, leaveTime).OnComplete([this] {
    followCall.Reset();
    if (engine::Node* model = objModel.get()) model->SetActive(false);
  });
  followActions.clear();
}

void PoliceController::DoMove(int value, bool doNow) {
  if (!isShowing) return;
  if (!doNow) {
    // The delay shrinks as the game speeds up: 0.25 s at speed 2 becomes 0.125 s. A value of 0
    // counts as left.
    followActions.emplace_back(value <= 0 ? ActionType::MoveLeft : ActionType::MoveRight,
                               followDelay / GameManager::gameSpeed());
    return;
  }
  DoTrigger(value <= 0 ? "Left" : "Right");
  // A step past the outer lane stays there: lane 1 plus 1 is still 1, which gives x = 4 with an
  // offset of 4.
  _numberLane = std::clamp(_numberLane + value, -1, 1);
  Stop(moveCall);
  moveCall = engine::Tween::MoveX(transform(), moveOffset * static_cast<float>(_numberLane), moveTime).OnComplete([this] {
    moveCall.Reset();
  });
}

void PoliceController::DoJump(bool doNow) {
  if (!isShowing) return;
  if (!doNow) {
    followActions.emplace_back(ActionType::Jump, followDelay / GameManager::gameSpeed());
    return;
  }
  DoTrigger("Jump");
  Stop(jumpCall);
  engine::Transform& t = transform();
  // The jump ends at the position it starts from, so it changes height and no lane.
  jumpCall = engine::Tween::Jump(t, t.position(), jumpPower, 1, jumpTime).OnComplete([this] { jumpCall.Reset(); });
}

void PoliceController::StopMove() {
  // Restarts the followTime count; queued actions and followCall are left alone.
  _showingTime = 0.0f;
  Stop(moveCall);
  Stop(jumpCall);
}

void PoliceController::Stumble(StumbleType stumbleType) {
  if (!isShowing || isCatching) return;
  Stop(followCall);
  // Stays set until OnReStart, so a second stumble during or after the catch is ignored.
  isCatching = true;
  if (engine::Animator* anim = Anim()) anim->SetInt("StumbleType", static_cast<int>(stumbleType));
  DoTrigger("Stumble");
  // Kept, so that a later move or Init can stop the catch.
  followCall = engine::Tween::MoveZ(transform(), 0.0f, 0.5f).OnUpdate([this] {
    transform().SetPosition(TrackRunner::PlayerPosition());
  });
}

void PoliceController::Update() {
  if (GameManager::gameState() != GameState::Play || !isShowing) return;
  const float dt = time().deltaTimeSec;
  _showingTime += dt;
  if (_showingTime >= followTime) {
    LeaveView();
    return;
  }
  engine::Transform& t = transform();
  engine::PhysicsSystem& physics = engine::Physics(engine());
  const uint32_t mask = GameConst::Get().LayerMask_Collision;
  // Probed from straight above the chaser's feet.
  const glm::vec3 origin = t.position() + glm::vec3(0.0f, 1.0f, 0.0f);
  engine::RaycastHit& hit = updateHits[0];
  // The ray starts 1 above the feet and is 1.1 long, so it finds ground down to 0.1 below them. A
  // hit puts the feet on it and ends the jump.
  if (physics.Raycast(origin, {0.0f, -1.0f, 0.0f}, hit, 1.1f, mask, engine::QueryTriggers::Ignore)) {
    t.SetPosition({t.position().x, hit.point.y, t.position().z});
    Stop(jumpCall);
  } else if (!jumpCall.IsActive() &&
             physics.Raycast(origin, {0.0f, -1.0f, 0.0f}, hit, 10.0f, mask, engine::QueryTriggers::Ignore)) {
    // Ground further down, to 9 below the feet, is taken at once, but not during a jump, whose
    // tween holds the height.
    t.SetPosition({t.position().x, hit.point.y, t.position().z});
  }
  // The whole queue counts down, yet one update carries out a single action at most, the oldest.
  for (FollowAction& action : followActions) action.Time -= dt;
  if (!followActions.empty() && followActions.front().Time <= 0.0f) {
    const ActionType type = followActions.front().Type;
    followActions.erase(followActions.begin());
    if (type == ActionType::Jump) DoJump(true);
    else if (type == ActionType::MoveRight) DoMove(1, true);
    else if (type == ActionType::MoveLeft) DoMove(-1, true);
  }
}

}  // namespace game
