// The run camera rig: plays the intro on its animator, then follows the runner with a
// damped smoothing whose time depends on what the runner does, keeps x within the track,
// decides when to follow the runner's height, lowers and tilts the camera under arches
// and shakes on request. The shake is an offset laid over the follow, never a tween of
// the rig itself, so the two never fight.
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "engine/render/Camera.h"
#include "game/framework/Singleton.h"
#include "game/framework/StateMachineHandler.h"

namespace game {

class CameraController : public SceneSingleton<CameraController> {
 public:
  glm::vec3 basePosition{0.0f};
  glm::vec3 baseRotation{0.0f};
  engine::Handle<engine::Camera> camera;
  engine::Handle<engine::Animator> animator;
  engine::Handle<StateMachineHandler> stateMachineHandler;
  std::function<void()> onStartPlayEnd;
  engine::Handle<engine::Node> followTarget;
  float followTime = 0.25f;
  float warringDistanceY = 5.0f;
  bool followEnabled = false;
  bool followY = true;
  bool limitFollowY = false;
  float xMin = -3.07f;
  float xMax = 3.07f;
  float baseFollowTime = 0.25f;
  float moveFollowTime = 0.15f;
  float jumpFollowTime = 0.15f;
  float fallingFollowTime = 0.15f;
  float downhillFollowTime = 0.1f;
  float elasticShoesStartY = 4.0f;
  float elasticShoesJumpingFollowTime = 0.15f;
  float elasticShoesFallingFollowTime = 0.15f;
  float pogostickStartFollowTime = 0.3f;
  float pogostickFallingFollowTime = 0.1f;
  float flyMaxY = 25.5f;
  float flyFollowTime = 0.2f;
  float flyFollingFollowTime = 0.15f;
  bool isFly = false;
  glm::vec3 curVolocity{0.0f};
  float landY = 0.0f;
  float tunnelCtrlTime = 0.6f;
  float tunnelOffsetY = 3.0f;
  float tunnelRotationX = 15.0f;
  float tunnelMaxY = 9.5f;

  engine::Camera* Camera() const { return camera.get(); }
  // The rig's world depth.
  float PosZ() const;
  bool InTunnel() const { return _inTunnel; }
  bool InArch() const { return _inArch; }

  void Init();
  void OnRestart(bool isRevive);
  void OnStart(std::function<void()> callback);
  void ResetFollowTime();
  void OnMove();
  void OnMoveEnd(bool isFalling);
  void OnJump(float landY, bool hasElasticShoes);
  void OnFalling();
  void OnDownhill();
  void OnGetPogostick();
  void OnRemovePogostick();
  void OnFly();
  void OnLand();
  void DoShakePosition(float power);
  void OnEnterTunnel(bool inArch);
  void OnLeaveTunnel(bool isJumping, bool isFalling);

  void OnStarted() override;
  void LateUpdate() override;

 private:
  void OnIntroEvent(const std::string& eventName);
  void StepShake(float dtSec);
  void KillTunnelTweens();
  void PlaceCameraAtBase();
  void TweenCameraTo(float localY, const glm::vec3& rotation);

  bool _inTunnel = false;
  bool _inArch = false;
  glm::vec3 _shakeOffset{0.0f};
  glm::vec3 _appliedShake{0.0f};  // the shake in the rig's position now
  glm::vec3 _shakeStrength{0.0f};
  glm::vec3 _shakeFrom{0.0f};
  glm::vec3 _shakeTo{0.0f};
  float _shakeLeftSec = 0.0f;
  float _shakeAngle = 0.0f;
  int _shakeIndex = 0;
  engine::TweenHandle _tunnelMove;
  engine::TweenHandle _tunnelTurn;
  engine::SignalId _introListener = 0;
};

}  // namespace game
