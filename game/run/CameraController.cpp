/*
 * Places the run camera in layers: LateUpdate moves the rig after its target and adds the shake on
 * top, while arches tween the camera's own local pose. The run events mostly just set followTime,
 * followY, limitFollowY and isFly, which the next LateUpdate reads. OnStarted has to come before
 * Init and OnRestart, because it captures the rest pose they put back. After OnStart, the first
 * animation event switches the animator off and the follow on, then runs the stored callback.
 */
#include "game/run/CameraController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/motion/Ease.h"

namespace game {

namespace {

// Degrees brought into 0 … 360.
float Positive(float degrees) {
  // fmod keeps the sign of its input: -30 stays -30 and then becomes 330, while 360 gives 0.
  const float d = std::fmod(degrees, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}

// A critically damped approach of current to target over about smoothTime seconds.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dtSec) {
  if (dtSec <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dtSec;
  // Close to exp(-x) and below 1 for any positive step, so long frames stay stable. A smoothTime
  // of 0.25 gives omega 8; a frame of 0.125 s then has x = 1 and decay 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * dtSec;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = target + (change + temp) * decay;
  // Never overshoot the target.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = glm::vec3(0.0f);
  }
  return output;
}

constexpr float kShakeSec = 1.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

}  // namespace

float CameraController::PosZ() const { return transform().position().z; }

void CameraController::OnStarted() {
  if (engine::Camera* cam = camera.get()) {
    basePosition = cam->transform().localPosition();
    const glm::vec3 euler = cam->transform().localEulerAngles();
    baseRotation = {Positive(euler.x), Positive(euler.y), Positive(euler.z)};
  }
  // The followTime held at start becomes the resting value that later resets return to, replacing
  // baseFollowTime's own initial value.
  baseFollowTime = followTime;
  if (StateMachineHandler* relay = stateMachineHandler.get())
    _introListener = relay->onAnimationEvent.Add([this](const std::string& name) { OnIntroEvent(name); }, this);
}

void CameraController::OnIntroEvent(const std::string&) {
  if (engine::Animator* anim = animator.get()) anim->SetEnabled(false);
  followEnabled = true;
  followTime = baseFollowTime;
  // Taken out first: the run starts once per intro, whatever else the clip sends.
  if (std::function<void()> callback = std::exchange(onStartPlayEnd, nullptr)) callback();
}

void CameraController::LateUpdate() {
  const float dtSec = time().deltaTimeSec;
  // Where the rig stands without last frame's shake: moves made by others (a tween of the
  // rig) show through the follow, which smooths on from there.
  glm::vec3 place = transform().localPosition() - _appliedShake;
  if (followEnabled) {
    if (engine::Node* target = followTarget.get()) {
      const glm::vec3 p = target->transform().position();
      float y = p.y;
      if (limitFollowY) {
        // With landY 0 and elasticShoesStartY 4, a runner at 3 keeps the aim at 0, while one at 6
        // gives an aim of 2 and turns the height follow on. The aim therefore rises from landY
        // without a jump.
        const float d = y - landY;
        if (d > elasticShoesStartY) {
          followY = true;
          y -= elasticShoesStartY;
        } else if (d > 0.0f) {
          y = landY;
        }
      }
      if (isFly) y = std::min(y, flyMaxY);
      // A rig this far above the aim follows the height again even before a landing, so a deep
      // drop is not ignored.
      if (place.y - y >= warringDistanceY) followY = true;
      const glm::vec3 aim{std::clamp(p.x, xMin, xMax), y, p.z};
      glm::vec3 next = SmoothDamp(place, aim, curVolocity, followTime, dtSec);
      if (!followY) {
        // SmoothDamp works on all three axes, so a frozen height is put back afterwards. Its speed
        // is cleared too, or it would kick in once followY returns.
        next.y = place.y;
        curVolocity.y = 0.0f;
      }
      // Only a tunnel without an arch is capped here; under an arch the camera itself has been
      // lowered.
      if (_inTunnel && !_inArch) next.y = std::min(next.y, tunnelMaxY);
      place = next;
    }
  }
  StepShake(dtSec);
  // With the follow off, the rig is left to whatever else moves it, unless a shake offset still
  // has to be changed or taken out.
  if (!followEnabled && _shakeOffset == _appliedShake) return;
  transform().SetLocalPosition(place + _shakeOffset);
  _appliedShake = _shakeOffset;
}

// The shake: a new direction every 1/vibrato s, mostly opposite to the last, shrinking to
// nothing by the end, laid over the follow position.
void CameraController::StepShake(float dtSec) {
  if (_shakeLeftSec <= 0.0f) {
    _shakeOffset = glm::vec3(0.0f);
    return;
  }
  _shakeLeftSec = std::max(0.0f, _shakeLeftSec - dtSec);
  const float elapsed = kShakeSec - _shakeLeftSec;
  const float segment = 1.0f / kShakeVibrato;
  // With ten segments in one second, 0.37 s falls in segment 3; the min keeps the final instant in
  // segment 9 instead of 10.
  const int index = std::min(static_cast<int>(elapsed / segment), kShakeVibrato - 1);
  // A long frame can cross several segments, and each must hand its end point on as the next
  // start.
  while (_shakeIndex < index) {
    ++_shakeIndex;
    _shakeFrom = _shakeTo;
    // Segment 1 gets 0.8 of the strength and segment 9 gets 0, so the last stretch ends at rest.
    const float fade = 1.0f - static_cast<float>(_shakeIndex + 1) / kShakeVibrato;
    // The turn is between 90 and 270 degrees, so the new direction never leans towards the last
    // one.
    _shakeAngle += 180.0f + engine::Random::Shared().Range(-kShakeRandomness, kShakeRandomness);
    const float rad = glm::radians(_shakeAngle);
    _shakeTo = glm::vec3(std::cos(rad) * _shakeStrength.x, std::sin(rad) * _shakeStrength.y, 0.0f) * fade;
  }
  if (_shakeLeftSec <= 0.0f) {
    _shakeOffset = glm::vec3(0.0f);
    return;
  }
  const float t = std::clamp((elapsed - _shakeIndex * segment) / segment, 0.0f, 1.0f);
  _shakeOffset = glm::mix(_shakeFrom, _shakeTo, t);
}

void CameraController::DoShakePosition(float power) {
  _shakeStrength = {power, power, 0.0f};
  _shakeLeftSec = kShakeSec;
  _shakeIndex = 0;
  // Segment 0 is set up here, from rest to full power, because StepShake builds only the later
  // ones. A call during a shake starts it over; _appliedShake stays, so LateUpdate can still take
  // the old offset out.
  _shakeFrom = glm::vec3(0.0f);
  _shakeAngle = engine::Random::Shared().Range(0.0f, 360.0f);
  const float rad = glm::radians(_shakeAngle);
  _shakeTo = glm::vec3(std::cos(rad) * power, std::sin(rad) * power, 0.0f);
}

void CameraController::KillTunnelTweens() {
  _tunnelMove.Kill();
  _tunnelTurn.Kill();
  _tunnelMove.Reset();
  _tunnelTurn.Reset();
}

void CameraController::PlaceCameraAtBase() {
  // A tween still running would pull the camera away from the rest pose again.
  KillTunnelTweens();
  // The camera is back at rest, so it is under no top any more as far as the rig knows.
  _inTunnel = false;
  _inArch = false;
  if (engine::Camera* cam = camera.get()) {
    cam->transform().SetLocalPosition(basePosition);
    cam->transform().SetLocalEulerAngles(baseRotation);
  }
}

void CameraController::Init() {
  followEnabled = false;
  followY = true;
  curVolocity = glm::vec3(0.0f);
  _shakeLeftSec = 0.0f;
  // The rig is put at zero below, so no shake may count as applied, or LateUpdate would subtract
  // one that is not there.
  _shakeOffset = _appliedShake = glm::vec3(0.0f);
  transform().SetLocalPosition(glm::vec3(0.0f));
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  PlaceCameraAtBase();
  if (engine::Animator* anim = animator.get()) {
    anim->SetEnabled(true);
    anim->SetTrigger("Idle");
  }
}

void CameraController::OnStart(std::function<void()> callback) {
  if (engine::Animator* anim = animator.get()) anim->SetTrigger("Start");
  onStartPlayEnd = std::move(callback);
}

void CameraController::OnRestart(bool isRevive) {
  if (!isRevive) {
    curVolocity = glm::vec3(0.0f);
    // Set to the applied shake, not to zero: LateUpdate subtracts it, so the follow starts from
    // exactly zero while a running shake carries on. A revive skips this and smooths on from where
    // the rig stands.
    transform().SetLocalPosition(_appliedShake);
  }
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  PlaceCameraAtBase();
  followY = true;
}

void CameraController::ResetFollowTime() { followTime = baseFollowTime; }

void CameraController::OnMove() { followTime = moveFollowTime; }

void CameraController::OnMoveEnd(bool isFalling) { followTime = isFalling ? fallingFollowTime : baseFollowTime; }

void CameraController::OnJump(float landYValue, bool hasElasticShoes) {
  followTime = hasElasticShoes ? elasticShoesJumpingFollowTime : jumpFollowTime;
  landY = landYValue;
  // The height stays frozen through an ordinary jump until OnLand or a drop past warringDistanceY
  // releases it.
  followY = false;
  limitFollowY = hasElasticShoes && !_inTunnel;
}

void CameraController::OnFalling() {
  // The flags are read but not cleared, so flyMaxY still caps the aim while the runner comes down
  // from a flight.
  if (isFly)
    followTime = flyFollingFollowTime;
  else if (limitFollowY)
    followTime = elasticShoesFallingFollowTime;
  else
    followTime = fallingFollowTime;
}

void CameraController::OnDownhill() {
  followTime = downhillFollowTime;
  limitFollowY = false;
  isFly = false;
}

void CameraController::OnGetPogostick() {
  followTime = pogostickStartFollowTime;
  followY = true;
  limitFollowY = false;
}

void CameraController::OnRemovePogostick() {
  followTime = pogostickFallingFollowTime;
  followY = true;
}

void CameraController::OnFly() {
  followTime = flyFollowTime;
  isFly = true;
  followY = true;
  limitFollowY = false;
}

void CameraController::OnLand() {
  followTime = baseFollowTime;
  followY = true;
  limitFollowY = false;
  isFly = false;
}

void CameraController::OnEnterTunnel(bool inArch) {
  // A second entry before OnLeaveTunnel is ignored, even if its inArch differs.
  if (_inTunnel) return;
  _inTunnel = true;
  _inArch = inArch;
  if (!inArch) return;
  followY = false;
  limitFollowY = false;
  // Measured from the rest pose, not the current one, so repeated arches cannot add up.
  TweenCameraTo(basePosition.y - tunnelOffsetY, {baseRotation.x - tunnelRotationX, baseRotation.y, baseRotation.z});
}

void CameraController::OnLeaveTunnel(bool isJumping, bool isFalling) {
  if (!_inTunnel) return;
  _inTunnel = false;
  if (!_inArch) return;
  _inArch = false;
  // A runner still in the air keeps the height frozen; OnLand releases it later.
  followY = !(isJumping || isFalling);
  TweenCameraTo(basePosition.y, baseRotation);
}

void CameraController::TweenCameraTo(float localY, const glm::vec3& rotation) {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  // Leaving an arch within tunnelCtrlTime would otherwise leave two tweens pulling the same camera
  // to different poses.
  KillTunnelTweens();
  _tunnelMove = engine::Tween::LocalMoveY(cam->transform(), localY, tunnelCtrlTime);
  _tunnelTurn = engine::Tween::LocalRotate(cam->transform(), rotation, tunnelCtrlTime);
}

}  // namespace game
