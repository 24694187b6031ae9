// The runner's body: three lanes at x = 4n, lane changes, jumps, rolls and falls driven by
// curves and gravity, the ground, ceiling and shadow probes, the power-up attachments and
// the hero and board models it carries; its contacts with the track (pickups, obstacles,
// walls, water) and the two sweeps the track streamer runs around each world advance.
//
// The order of a running frame, which the tests hold (the game scene lists the runner
// before the track streamer, and components update in creation order):
//   1. the runner's update: the fall below the world, the ground and ceiling probes, the
//      vertical move (rise, fall or pogostick arc) with its line cast;
//   2. the track streamer's update: the forward sweep (SafeChecked) over the frame's
//      advance, the world moves by what the sweep allowed, then EndChecked lands the
//      runner on a slope that moved under it;
//   3. the late update: the camera follows;
//   4. the collision pass of the next fixed step delivers the contacts of those moves.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/motion/Curve.h"
#include "engine/motion/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/SyncWorldPos.h"
#include "game/framework/effects/EffectController.h"
#include "game/player/PlayerTypes.h"
#include "game/run/HandItem.h"
#include "game/run/HeroController.h"

namespace game {

class GamePlayer : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody> rigidbody;
  engine::Handle<engine::AudioSource> runAudio;

  engine::Handle<engine::Node> objHeadNode;
  engine::Handle<engine::Node> objBagNode;
  engine::Handle<engine::Node> objGetCoinPoint;
  engine::Handle<engine::Node> transCenterPoint;
  engine::Handle<engine::Node> objShadow;
  engine::Handle<engine::Node> objBoard;
  engine::Handle<engine::Node> objMagnet;
  engine::Handle<engine::Node> objPogostick;
  engine::Handle<engine::Node> objJetpack;
  engine::Handle<engine::Node> objElasticShoesChecker;
  engine::Handle<HandItem> handPogostick;
  engine::Handle<HandItem> handJetpack;
  engine::Handle<engine::CapsuleCollider> myCollider;

  float rollRadius = 0.5f;
  float rollHeight = 0.5f;
  float rollOffsetY = 0.5f;
  float normalRadius = 0.5f;
  float normalHeight = 2.0f;
  float normalOffsetY = 0.0f;

  bool isMoving = false;
  bool isLanding = false;
  bool hitTwoFlanks = false;
  bool canFeatherFalling = false;
  bool canDoubleJumping = false;
  bool canSuperJumping = false;
  bool canTeleportation = false;
  float moveOffset = 4.0f;
  float moveTime = 0.3f;
  int numberLaneOld = 0;
  int numberLane = 0;
  float moveRotateAngle = 45.0f;
  int moveWay = 0;
  float teleportTime = 0.5f;
  float jumpPower = 3.6f;
  float jumpTime = 0.4f;
  float skillAddJumpPower = 4.0f;
  engine::Curve jumpCurve;
  float nowJumpPower = 0.0f;
  float nowJumpTime = 0.0f;
  float jumpingTime = -1.0f;
  float jumpStartY = 0.0f;
  float jumpMaxY = 99.0f;
  float fallingTime = -1.0f;
  float superJumpPower = 6.2f;
  float superJumpTime = 0.7f;
  float jetpackHeight = 20.0f;
  float jetpackStartTime = 2.0f;
  float pogostickHeight = 30.0f;
  float pogostickStartTime = 2.0f;
  engine::Curve pogostickCurve;
  float pogostickingTime = 0.0f;
  float gravityY = -9.8f;
  float superGravityY = -50.0f;
  engine::Curve gravityCurve;
  bool IsInvincible = false;
  engine::TweenHandle moveCall;
  engine::TweenHandle jetpackCall;
  EffectHandle<EffectController> teleportEffect;
  EffectHandle<EffectController> dizzEffect;
  HeroStatus cacheStatus = HeroStatus::Idle;
  StumbleType deathType{};  // HitFront
  std::array<engine::RaycastHit, 3> groundRaycastHits{};
  std::array<engine::RaycastHit, 1> landRaycastHits{};
  std::array<engine::RaycastHit, 1> raycastUphits{};
  int ReStartFrame = 0;
  std::array<engine::RaycastHit, 3> moveHits{};
  int DizzTempFrameCount = 0;
  std::array<engine::RaycastHit, 3> hits{};
  std::array<engine::Collider*, 1> safeCheckedColliders{};
  std::array<engine::RaycastHit, 5> slopeHits{};

  // Properties.
  HeroController* hero() const { return _hero.get(); }
  // Subscribes to the model's animation notices and points the head and bag followers at it.
  void SetHero(HeroController* value);
  glm::vec3 getCoinPoint() const;
  glm::vec3 centerPoint() const;
  engine::CapsuleCollider* Collider() const { return myCollider.get(); }
  float radius() const { return _radius; }
  float halfHeight() const { return _halfHeight; }
  bool HasMagnet() const { return _hasMagnet; }
  bool HasJetpack() const;

  // Movement.
  void Init(bool first);
  void ReStart(bool isFirst, bool isRevive);
  void ResetPos();
  void DoLeft();
  void DoRight();
  void DoJump() { DoJump(1.0f); }
  void DoJump(float mutiply);
  void DoRoll();
  void OnFalling();
  void OnLand(const glm::vec3& point, int layer);
  bool DoMove(int value);
  void OnMoveEnd();
  void StopMove();
  void BackwardsMove();

  // Power-ups and models.
  bool GetOnBoard();
  void RemoveBoard(bool onClear);
  void GetMagnet();
  void RemoveMagnet();
  void GetElasticShoes();
  void RemoveElasticShoes();
  void GetPogostick();
  void RemovePogostick(bool onClear);
  void GetJetpack();
  void RemoveJetpack(bool onClear);
  void ChangeSkin(const std::string& skinPrefab);
  void ChangeBoard(const std::string& boardPrefab);

  // Contacts and sweeps.
  // The advance the track may make this frame: addPos, or less when an obstacle ends the run.
  glm::vec3 SafeChecked(const glm::vec3& addPos);
  void EndChecked();
  void UnDizziness();

  // The lost run.
  StumbleType OnGameFail(StumbleType stumbleType);
  void CheckOnLand();
  bool CheckFallDown();

  void OnCreated() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Where a contact lies around the body, from the box of its points in the collider's
  // space (lo, hi) against the capsule's radius r and half height h.
  enum class ContactKind { SideLeft, SideRight, Below, Above, Behind, Solid };
  static ContactKind ClassifyContact(const glm::vec3& lo, const glm::vec3& hi, float r, float h);

 private:
  // A lane change as it stood before a contact bounced it.
  struct MoveState {
    bool moving = false;
    int targetLane = 0;
  };

  bool IsFalling() const;
  bool IsJumping() const;
  bool HasPogostick() const;
  void SetHeroStatus(HeroStatus status);
  void SetPosition(const glm::vec3& p);
  void SetRollShape();
  void SetNormalShape();
  void SetShape(float shapeRadius, float height, float offsetY);
  void OnHeroAnimEnter(const std::string& name);
  void OnHeroAnimExit(const std::string& name);
  void GroundProbe();
  void CeilingProbe();
  void ShadowProbe();
  void OnJumpEnd();
  void FastFall();
  void Teleport();
  void SetTeleportHidden(bool hidden);
  void Detach(engine::Node* object);
  void LaneChangeSweep();
  void OnPickup(engine::Node& item, ItemType type);
  bool BarrierRule(const engine::Collision& collision, float precent);
  void ContactGeometry(const engine::Collision& collision);
  void LandOnContact(const glm::vec3& point);
  void SideHit(int side, float minZ, float maxZ);
  void SolidHit(const engine::Node& object);
  void SlowingStumble();
  MoveState CurrentMove() const;
  // False when a dizziness was already taken this frame.
  bool Dizziness(const MoveState& before);

  engine::Handle<HeroController> _hero;
  engine::SignalId _heroEnter = 0;
  engine::SignalId _heroExit = 0;
  float _radius = 0.45f;
  float _halfHeight = 1.0f;
  bool _hasMagnet = false;
  engine::TweenHandle _backCall;   // the bounce back to the lane a move came from
  glm::vec3 _sweepFrom{0.0f};      // where the lane-change sweep starts next
  std::vector<engine::MeshRenderer*> _teleportRenderers;
  std::vector<engine::ParticleSystem*> _teleportParticles;
};

}  // namespace game
