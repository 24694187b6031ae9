/*
 * Moves the runner through a run: the player's input becomes lane changes, jumps and rolls, and
 * power-ups are put on or taken off the hero model. Each frame of play Update probes ground and
 * ceiling, picks one vertical motion (jump curve, fall or pogostick) and stops it at the first
 * collider, while tweens drive the sideways slide and the jetpack climb. The jump and fall clocks
 * are the shared state: zero or more means running, -1 means off. Flags such as jumping, falling
 * and jetpack live in the hero controller, so they read false while no hero is set. ChangeSkin and
 * ChangeBoard supply the models; Init and ReStart bring the clocks and power-ups to a known state.
 */
#include "game/run/GamePlayer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/AudioManager.h"
#include "game/framework/effects/EffectManager.h"
#include "game/run/BoardSkillSystem.h"
#include "game/run/CameraController.h"
#include "game/run/GameConfig.h"
#include "game/run/GameManagerRun.h"
#include "game/run/RunnerHooks.h"

namespace game {

namespace runner {

// Null while no camera controller exists, so callers test the result before using it.
CameraController* Cam() { return CameraController::haveInstance() ? CameraController::Instance() : nullptr; }

void PlaySound(const std::string& name) {
  if (AudioManager::haveInstance()) AudioManager::Instance()->PlayAudio(name);
}

// Null when there is no effect manager; callers must handle a missing effect.
EffectController* MakeEffect(const std::string& name) {
  return EffectManager::haveInstance() ? EffectManager::Instance()->MakeEffect<EffectController>(name) : nullptr;
}

bool Playing() { return GameManager::gameState() == GameState::Play; }

}  // namespace runner

using namespace runner;

namespace {

// Hangs an attachment exactly on a node of the model, clearing whatever local offset it had, and
// shows it. With a null object or parent nothing changes, so an attachment without a hero stays
// where it was.
void PlaceUnder(engine::Node* object, engine::Node* parent) {
  if (!object || !parent) return;
  object->SetParent(parent, false);
  object->transform().SetLocalPosition(glm::vec3(0.0f));
  object->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  object->transform().SetLocalScale(glm::vec3(1.0f));
  object->SetActive(true);
}

// The rotation that turns +y onto `up` (a unit vector).
glm::quat FromUp(const glm::vec3& up) {
  const glm::vec3 from{0.0f, 1.0f, 0.0f};
  const float d = glm::dot(from, up);
  // For an `up` almost straight down, 1 + d and the cross product both go to zero and could not be
  // normalised. A half turn about x gives the same result for that case.
  if (d < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::vec3 axis = glm::cross(from, up);
  // The unnormalised quaternion (1 + dot, cross) is the shortest turn between two unit vectors.
  // For up = +x, d is 0 and the axis (0, 0, -1), which gives a quarter turn of -90 degrees about
  // z.
  return glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}

}  // namespace

// ---- Creation and properties ----

void GamePlayer::OnCreated() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body) body = node().AddComponent<engine::Rigidbody>();
  // A threshold of zero keeps the physics body from falling asleep when it hardly moves.
  body->sleepThreshold = 0.0f;
  rigidbody = body;
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (!source) source = node().AddComponent<engine::AudioSource>();
  if (!source->clip) source->clip = engine::Assets(engine()).LoadBlocking<engine::AudioClip>("run");
  runAudio = source;
  // The capsule's own dimensions are remembered as the standing shape before a roll can change
  // them; SetNormalShape restores these values later.
  if (engine::CapsuleCollider* capsule = myCollider.get()) {
    normalRadius = capsule->radius;
    normalHeight = capsule->height;
    normalOffsetY = capsule->transform().localPosition().y;
  }
  // Also fills _radius and _halfHeight, which SetShape derives even when there is no capsule.
  SetNormalShape();
}

// Swaps the controller the player listens to. The old listeners are removed first, so a replaced
// hero can no longer change the player's shape or sound; null just disconnects.
void GamePlayer::SetHero(HeroController* value) {
  if (HeroController* old = _hero.get()) {
    old->OnAnimEnterEvent.Remove(_heroEnter);
    old->OnAnimExitEvent.Remove(_heroExit);
  }
  _heroEnter = _heroExit = 0;
  _hero = value;
  if (!value) return;
  _heroEnter = value->OnAnimEnterEvent.Add([this](const std::string& name) { OnHeroAnimEnter(name); }, this);
  _heroExit = value->OnAnimExitEvent.Add([this](const std::string& name) { OnHeroAnimExit(name); }, this);
  // The head and bag followers track nodes of the model, so they must be pointed at the new
  // model's nodes on each swap.
  if (engine::Node* head = objHeadNode.get())
    if (auto* follower = head->GetComponent<SyncWorldPos>()) follower->syncNode = value->headNode;
  if (engine::Node* bag = objBagNode.get())
    if (auto* follower = bag->GetComponent<SyncWorldPos>()) follower->syncNode = value->bagNode;
}

glm::vec3 GamePlayer::getCoinPoint() const {
  const engine::Node* point = objGetCoinPoint.get();
  return point ? point->transform().position() : transform().position();
}

// Start point of the ground, ceiling and slope rays. Without a centre node it lies half the
// standing height above the position, which is therefore the runner's feet; the standing height is
// used during a roll too.
glm::vec3 GamePlayer::centerPoint() const {
  const engine::Node* point = transCenterPoint.get();
  return point ? point->transform().position() : transform().position() + glm::vec3(0.0f, normalHeight * 0.5f, 0.0f);
}

bool GamePlayer::HasJetpack() const {
  const HeroController* h = hero();
  return h && h->HasJetpack();
}

bool GamePlayer::HasPogostick() const {
  const HeroController* h = hero();
  return h && h->HasPogostick;
}

bool GamePlayer::IsFalling() const {
  const HeroController* h = hero();
  return h && h->IsFalling();
}

bool GamePlayer::IsJumping() const {
  const HeroController* h = hero();
  return h && h->IsJumping();
}

void GamePlayer::SetHeroStatus(HeroStatus status) {
  if (HeroController* h = hero()) h->SetStatus(status);
}

void GamePlayer::SetPosition(const glm::vec3& p) { transform().SetPosition(p); }

void GamePlayer::SetRollShape() { SetShape(rollRadius, rollHeight, rollOffsetY); }

void GamePlayer::SetNormalShape() { SetShape(normalRadius, normalHeight, normalOffsetY); }

void GamePlayer::SetShape(float shapeRadius, float height, float offsetY) {
  if (engine::CapsuleCollider* capsule = myCollider.get()) {
    capsule->radius = shapeRadius;
    capsule->height = height;
    engine::Transform& t = capsule->transform();
    t.SetLocalPosition({t.localPosition().x, offsetY, t.localPosition().z});
  }
  // Kept 0.05 smaller than the capsule: a radius of 0.40 gives 0.35.
  _radius = shapeRadius - 0.05f;
  _halfHeight = height * 0.5f;
}

void GamePlayer::OnHeroAnimEnter(const std::string&) {}

void GamePlayer::OnHeroAnimExit(const std::string& name) {
  if (name == "Run") {
    if (engine::AudioSource* source = runAudio.get(); source && source->isPlaying()) source->Stop();
  } else if (name == "Roll") {
    // The roll has no timer of its own: the low capsule set by DoRoll or OnLand lasts until the
    // hero leaves the Roll animation, however that comes about.
    SetNormalShape();
  }
}

// ---- The frame ----

void GamePlayer::Update() {
  if (!Playing()) return;
  const float dtSec = time().deltaTimeSec;
  const glm::vec3 position = transform().position();
  // Fallen out of the track. The return skips the probes, which could otherwise start or end a
  // fall after the run has already failed.
  if (position.y <= -8.0f) {
    GameManager::GameFail(StumbleType::FallDown);
    return;
  }
  GroundProbe();
  CeilingProbe();
  // Read again because GroundProbe may just have snapped or landed the body.
  const glm::vec3 now = transform().position();
  float y;
  // The jump clock outranks the fall clock. If GroundProbe reports a fall while the body is
  // rising, the curve still decides the height until the clock is set to -1.
  if (jumpingTime >= 0.0f) {
    jumpingTime += dtSec;
    // The height is absolute, measured from the take-off point and not from the current position,
    // so a ground snap earlier in the frame does not disturb the arc. jumpMaxY holds the runner
    // under a ceiling.
    y = std::min(jumpStartY + jumpCurve.Evaluate(jumpingTime / nowJumpTime) * nowJumpPower, jumpMaxY);
    if (IsJumping() && jumpingTime >= nowJumpTime) {
      jumpingTime = -1.0f;
      OnFalling();
    }
    CameraController* cam = Cam();
    // The camera holds its height during a jump until one of these cases releases it: a double
    // jump, a height below the take-off, or a slope within 10 units ahead.
    if (cam && !cam->followY) {
      const HeroController* h = hero();
      if ((h && h->IsDoubleJumping()) || y < jumpStartY) {
        cam->followY = true;
      } else if (engine::Physics(engine()).Raycast(centerPoint(), {0.0f, 0.0f, 1.0f}, 10.0f,
                                                   GameConst::Get().LayerMask_Slope)) {
        // A ramp ahead: the camera climbs with it instead of holding the take-off height.
        cam->followY = true;
      }
    }
  } else if (IsFalling() && fallingTime >= 0.0f) {
    fallingTime += dtSec;
    // isLanding marks a fall forced by FastFall, which uses the stronger gravity.
    const float g = isLanding ? superGravityY : gravityY;
    // The curve scales the speed by seconds fallen, not by a normalised time. With a curve value
    // of 0.5, g = -30 and a frame of 0.02 s, the step is -0.3.
    y = now.y + gravityCurve.Evaluate(fallingTime) * g * dtSec;
  } else if (HasPogostick()) {
    pogostickingTime += dtSec;
    // The pogostick height is absolute as well, counted from y = 0. When its time is up,
    // RemovePogostick starts the fall, and this last height is still applied below.
    y = pogostickCurve.Evaluate(pogostickingTime / pogostickStartTime) * pogostickHeight;
    if (pogostickingTime >= pogostickStartTime) RemovePogostick(false);
  } else {
    // Running on the ground needs no vertical step since GroundProbe has set the height; in
    // jetpack flight the tween started by GetJetpack moves the body.
    return;
  }
  const glm::vec3 target{now.x, y, now.z};
  engine::RaycastHit& hit = landRaycastHits[0];
  // Checking the whole step and not just its end keeps a fast fall or a long frame from passing
  // through a thin floor.
  if (engine::Physics(engine()).Linecast(now, target, hit, GameConst::Get().LayerMask_Collision,
                                        engine::QueryTriggers::Ignore))
    SetPosition(hit.point);
  else
    SetPosition(target);
}

void GamePlayer::GroundProbe() {
  // Runs before the early return so that the shadow keeps following the runner during flight and
  // on the pogostick.
  ShadowProbe();
  if (HasJetpack() || HasPogostick()) return;
  engine::RaycastHit& hit = landRaycastHits[0];
  if (engine::Physics(engine()).Raycast(centerPoint(), {0.0f, -1.0f, 0.0f}, hit, 1.1f,
                                        GameConst::Get().LayerMask_Collision, engine::QueryTriggers::Ignore)) {
    // Ground within reach ends a fall through OnLand; otherwise the feet are set on the surface,
    // which is how the runner follows ramps. Both paths hold z at 0.
    if (IsFalling()) {
      OnLand(hit.point, hit.layer);
    } else {
      const glm::vec3 p = transform().position();
      SetPosition({p.x, hit.point.y, 0.0f});
    }
  } else if (!IsFalling()) {
    // No ground within 1.1 units of the centre, such as past the edge of a roof: the fall begins
    // here without a jump.
    OnFalling();
  }
}

void GamePlayer::CeilingProbe() {
  if (HasJetpack() || HasPogostick()) return;
  const GameConst& layers = GameConst::Get();
  engine::RaycastHit& hit = raycastUphits[0];
  CameraController* cam = Cam();
  if (engine::Physics(engine()).Raycast(centerPoint(), {0.0f, 1.0f, 0.0f}, hit, 10.0f, layers.LayerMask_Top,
                                        engine::QueryTriggers::Ignore)) {
    // Leaves room for the standing capsule plus 0.1: with a ceiling at 5.0 and a height of 1.8,
    // the feet may reach 3.1. The limit stays after the ceiling ends, until the next DoJump lifts
    // it.
    jumpMaxY = hit.point.y - normalHeight - 0.1f;
    // Called on every frame that finds a ceiling, not just the first one; OnLeaveTunnel, in
    // contrast, depends on InTunnel.
    if (cam) cam->OnEnterTunnel(hit.layer == layers.Layer_ArchTop);
  } else if (cam && cam->InTunnel()) {
    cam->OnLeaveTunnel(IsJumping(), IsFalling());
  }
}

void GamePlayer::ShadowProbe() {
  engine::Node* shadow = objShadow.get();
  if (!shadow) return;
  const HeroController* h = hero();
  const engine::Node* root = h ? h->rootNode.get() : nullptr;
  // Starts at the model's root node when there is one, so the shadow lies under the model and not
  // merely under the player's body.
  const glm::vec3 from = root ? root->transform().position() : centerPoint();
  const int count = engine::Physics(engine()).RaycastAll(from, {0.0f, -1.0f, 0.0f}, groundRaycastHits, 10.0f,
                                                         GameConst::Get().LayerMask_Collision,
                                                         engine::QueryTriggers::Ignore);
  if (count == 0) {
    if (shadow->activeSelf()) shadow->SetActive(false);
    return;
  }
  // Takes the highest surface below the start point, without relying on the order of the hits.
  const engine::RaycastHit* best = &groundRaycastHits[0];
  for (int i = 1; i < count; ++i)
    if (groundRaycastHits[i].point.y > best->point.y) best = &groundRaycastHits[i];
  if (!shadow->activeSelf()) shadow->SetActive(true);
  engine::Transform& t = shadow->transform();
  t.SetPosition(best->point);
  const glm::vec3 up = glm::length(best->normal) > 0.0f ? glm::normalize(best->normal) : glm::vec3(0, 1, 0);
  t.SetRotation(FromUp(up));
  // Grows with height from 1 to 2: 2.5 units above the surface gives 1.5, and 5 or more gives 2.
  const float scale = 1.0f + std::clamp((transform().position().y - best->point.y) / 5.0f, 0.0f, 1.0f);
  t.SetLocalScale(glm::vec3(scale));
}

void GamePlayer::OnFalling() {
  // Zero starts the fall clock. The jump clock is left alone, so Update's jump branch ends it
  // separately when the jump time runs out.
  fallingTime = 0.0f;
  SetHeroStatus(HeroStatus::Fall);
  if (CameraController* cam = Cam()) cam->OnFalling();
}

void GamePlayer::OnLand(const glm::vec3& point, int layer) {
  HeroController* h = hero();
  if (GameManager::mapType == MapType::Roof && h) h->CloseParachute();
  if (h && h->IsJumping()) {
    h->SetIsJumping(false);
    h->SetIsDoubleJumping(false);
  }
  jumpingTime = -1.0f;
  fallingTime = -1.0f;
  const glm::vec3 p = transform().position();
  // A jump asked for during the fall was stored by DoJump and is carried out now. The falling flag
  // must be cleared first, or DoJump could store the request again instead of jumping; the 0.1
  // lifts the body off the ground.
  if (cacheStatus == HeroStatus::Jump) {
    cacheStatus = HeroStatus::Idle;
    if (h) h->SetIsFalling(false);
    SetPosition({p.x, point.y + 0.1f, 0.0f});
    DoJump(1.0f);
    return;
  }
  // A fast fall ends in a roll, counted like one started on the ground; an ordinary fall ends in
  // the landing pose.
  if (isLanding) {
    SetHeroStatus(HeroStatus::Roll);
    GameManager::playGameData.AddRollCount();
    GameManager::playGameData.ResetNotJumpAndRollScore();
    SetRollShape();
    isLanding = false;
    if (!(h && h->HasBoard()) && layer == GameConst::Get().Layer_Land)
      if (EffectController* smoke = MakeEffect("ground_roll_smoke")) smoke->Show(p, 1.5f, false);
  } else {
    SetHeroStatus(HeroStatus::Land);
  }
  SetPosition({p.x, point.y, 0.0f});
  if (CameraController* cam = Cam()) cam->OnLand();
}

// ---- Lanes ----

void GamePlayer::DoLeft() {
  // Lanes are -1, 0 and 1. At rest numberLaneOld equals the current lane, so the first test stops
  // a step off the left edge. During a slide from 0 to -1 it is still 0, and the second test
  // refuses the repeated input.
  if (numberLaneOld == -1 || (isMoving && numberLane == -1 && moveWay == -1)) return;
  if (DoMove(-1) && !IsJumping()) SetHeroStatus(HeroStatus::Left);
}

void GamePlayer::DoRight() {
  if (numberLaneOld == 1 || (isMoving && numberLane == 1 && moveWay == 1)) return;
  if (DoMove(1) && !IsJumping()) SetHeroStatus(HeroStatus::Right);
}

// Starts the slide to the neighbouring lane. The result tells the caller whether to show the
// side-step pose: it is false in a fall, although the slide runs, and false when no lane change
// takes place.
bool GamePlayer::DoMove(int value) {
  // A lane change drops a jump that was waiting for the landing.
  cacheStatus = HeroStatus::Idle;
  if (isMoving) {
    moveCall.Kill();
    // A new input during a slide counts the lane that slide was heading for as its origin: going
    // from 1 to 0 and then left again makes 0 the lane BackwardsMove returns to.
    numberLaneOld = numberLane;
    if (numberLane == 0) hitTwoFlanks = false;
  }
  // A return slide still running would pull x against the new tween.
  _backCall.Kill();
  int target = numberLane + value;
  if (HasJetpack() || hitTwoFlanks) {
    target = std::clamp(target, -1, 1);
    if (target == numberLane) return false;
  }
  numberLane = target;
  isMoving = true;
  moveWay = value;
  _sweepFrom = transform().position();
  // The target is the lane's absolute centre, so chained moves gather no drift. The duration is
  // moveTime however far the body still has to go.
  moveCall = engine::Tween::MoveX(transform(), moveOffset * static_cast<float>(numberLane), moveTime)
                 .SetEase(engine::Ease::Linear)
                 .OnUpdate([this] { LaneChangeSweep(); })
                 .OnComplete([this] { OnMoveEnd(); });
  GameManager::playGameData.ResetOneWayScore();
  PlaySound("sliding");
  if (CameraController* cam = Cam()) cam->OnMove();
  Teleport();
  if (HeroController* h = hero()) {
    engine::Transform& model = h->transform();
    // Kills the delayed turn back left over from a previous lane change, which would straighten
    // the model in the middle of this turn. The new turn and its return take 0.15 s each.
    engine::Tween::Kill(model);
    engine::Tween::LocalRotate(model, {0.0f, moveRotateAngle * static_cast<float>(value), 0.0f}, 0.15f);
    engine::Tween::LocalRotate(model, {0.0f, 0.0f, 0.0f}, 0.15f).SetDelay(0.15f);
  }
  return !IsFalling();
}

void GamePlayer::OnMoveEnd() {
  isMoving = false;
  moveWay = 0;
  numberLaneOld = numberLane;
  moveCall.Reset();
  if (numberLane == 0) hitTwoFlanks = false;
  if (CameraController* cam = Cam()) cam->OnMoveEnd(IsFalling());
}

// Ends the slide where the body stands, without choosing a lane; the caller must place the body,
// as ReStart does.
void GamePlayer::StopMove() {
  isMoving = false;
  moveWay = 0;
  moveCall.Kill();
  moveCall.Reset();
}

// Back to the lane the move came from. The body always settles on that lane's centre:
// playing a reversed move backwards would stop at the point of reversal instead.
void GamePlayer::BackwardsMove() {
  numberLane = numberLaneOld;
  isMoving = false;
  moveWay = 0;
  const float targetX = moveOffset * static_cast<float>(numberLane);
  const float distance = std::abs(transform().position().x - targetX);
  if (moveCall.IsActive()) {
    moveCall.Kill();
    moveCall.Reset();
    _backCall.Kill();
    // Time in proportion to the distance keeps the speed of a full lane change: half a lane back
    // takes half of moveTime.
    _backCall = engine::Tween::MoveX(transform(), targetX, moveTime * distance / moveOffset).SetEase(engine::Ease::Linear);
  } else {
    _backCall.Kill();
    // With no slide running there is no speed to match, so the return takes half of moveTime at
    // any distance.
    _backCall = engine::Tween::MoveX(transform(), targetX, moveTime * 0.5f);
  }
}

void GamePlayer::Teleport() {
  if (!canTeleportation) return;
  // From here each way out must show the models again: the two early returns do so themselves, the
  // normal path leaves it to the effect's callback.
  SetTeleportHidden(true);
  if (EffectController* old = teleportEffect.get()) engine::Destroy(&old->node());
  teleportEffect.Reset();
  engine::Node* center = transCenterPoint.get();
  if (!center || !EffectManager::haveInstance()) {
    SetTeleportHidden(false);
    return;
  }
  EffectController* effect = EffectManager::Instance()->MakeEffect<EffectController>("Teleportation", center, true, this);
  if (!effect) {
    SetTeleportHidden(false);
    return;
  }
  teleportEffect = effect;
  // The callback holds a handle and not `this`, because the player may be gone by the time the
  // effect ends.
  engine::Handle<GamePlayer> self(this);
  effect->Show(teleportTime, false, [self] {
    if (GamePlayer* player = self.get()) player->SetTeleportHidden(false);
  });
}

void GamePlayer::SetTeleportHidden(bool hidden) {
  // Collected afresh on each call, as ChangeSkin or ChangeBoard may replace a model between hiding
  // and showing. Renderers are switched by their enabled flag, particle systems through their
  // nodes.
  _teleportRenderers.clear();
  if (HeroController* h = hero()) h->node().GetComponentsInChildren<engine::MeshRenderer>(_teleportRenderers, true);
  if (engine::Node* board = objBoard.get()) board->GetComponentsInChildren<engine::MeshRenderer>(_teleportRenderers, true);
  for (engine::MeshRenderer* r : _teleportRenderers) r->SetEnabled(!hidden);
  _teleportParticles.clear();
  if (engine::Node* board = objBoard.get()) board->GetComponentsInChildren<engine::ParticleSystem>(_teleportParticles, true);
  for (engine::ParticleSystem* p : _teleportParticles) p->node().SetActive(!hidden);
}

// ---- Jumps and rolls ----

void GamePlayer::DoJump(float mutiply) {
  HeroController* h = hero();
  const bool doubleJumpReady = canDoubleJumping && !(h && h->IsDoubleJumping());
  if (IsFalling() && !doubleJumpReady) {
    // Too late to jump in the air: the request is kept for OnLand, which jumps on touching the
    // ground.
    cacheStatus = HeroStatus::Jump;
    return;
  }
  if ((IsJumping() && !doubleJumpReady) || HasJetpack() || HasPogostick()) return;
  // Read before the status changes: a second jump while still rising is a double jump, whereas one
  // out of a plain fall uses the ordinary jump pose.
  SetHeroStatus(IsJumping() ? HeroStatus::DoubleJump : HeroStatus::Jump);
  // A jump out of a fall rises from here: the fall is over, or the next ground probe
  // would land the new rise at once.
  if (h) h->SetIsFalling(false);
  fallingTime = -1.0f;
  GameManager::playGameData.AddJumpCount();
  GameManager::playGameData.ResetNotJumpAndRollScore();
  const bool shoes = h && h->HasElasticShoes();
  nowJumpPower = shoes ? superJumpPower : jumpPower;
  // The board or skin skill adds a fixed amount and ignores `mutiply`; without it the base power
  // is scaled, so 0.5 halves the jump.
  if (canSuperJumping)
    nowJumpPower += skillAddJumpPower;
  else
    nowJumpPower *= mutiply;
  nowJumpTime = (shoes || canSuperJumping) ? superJumpTime : jumpTime;
  jumpingTime = 0.0f;
  // The arc starts at the present height, so a double jump adds to the height already gained. The
  // ceiling limit is opened to 99 until CeilingProbe finds a lower one.
  jumpStartY = transform().position().y;
  jumpMaxY = 99.0f;
  if (CameraController* cam = Cam()) cam->OnJump(jumpStartY, shoes || canSuperJumping || canFeatherFalling);
}

// Ends the rise without starting a fall; DoRoll follows it with FastFall.
void GamePlayer::OnJumpEnd() {
  if (HeroController* h = hero()) {
    h->SetIsJumping(false);
    h->SetIsDoubleJumping(false);
  }
  jumpingTime = -1.0f;
}

// Switches from any rise to the quick fall; isLanding then selects the stronger gravity in Update
// and the roll in OnLand. It sets no status, and Update's fall branch also needs the hero to be
// falling.
void GamePlayer::FastFall() {
  fallingTime = 0.0f;
  jumpingTime = -1.0f;
  isLanding = true;
  if (CameraController* cam = Cam()) cam->OnDownhill();
}

void GamePlayer::DoRoll() {
  HeroController* h = hero();
  if (GameManager::mapType == MapType::Roof && h) h->LevelParachute();
  // In the air a roll request means coming down at once, which also ends a pogostick or jetpack
  // ride early. The roll itself follows on landing; only on the ground does it start here.
  if (HasPogostick()) {
    RemovePogostick(false);
    SetHeroStatus(HeroStatus::Fall);
    FastFall();
  } else if (HasJetpack()) {
    RemoveJetpack(false);
    RunnerHooks::Current().EndFlightBars();
    // Applies the current speed step again with its index unchanged, now that the flight is over.
    GameManager::ChangeRunSpeedIndex(GameManager::runSpeedIndex());
    SetHeroStatus(HeroStatus::Fall);
    FastFall();
  } else if (IsJumping()) {
    OnJumpEnd();
    FastFall();
  } else if (!IsFalling()) {
    SetHeroStatus(HeroStatus::Roll);
    GameManager::playGameData.AddRollCount();
    GameManager::playGameData.ResetNotJumpAndRollScore();
    SetRollShape();
  } else {
    FastFall();
  }
}

// ---- Power-ups ----

void GamePlayer::Detach(engine::Node* object) {
  // Parking the object under the player keeps it alive when the model it hung on is released.
  if (!object) return;
  object->SetParent(&node(), false);
  object->SetActive(false);
}

bool GamePlayer::GetOnBoard() {
  HeroController* h = hero();
  // Refused without a hero, when already on a board, or during a pogostick or jetpack ride; false
  // tells the caller that nothing was changed.
  if (!h || h->HasBoard() || HasPogostick() || HasJetpack()) return false;
  h->GetOnBoard();
  PlaceUnder(objBoard.get(), h->boardNode.get());
  return true;
}

void GamePlayer::RemoveBoard(bool onClear) {
  if (GameManager::playerData) BoardSkillSystem::Instance().AutoControlBoardSkill(GameManager::playerData->selectedBoard, false);
  // With onClear the hero is not told; Init, which uses that form, resets the hero as a whole
  // right afterwards.
  if (!onClear)
    if (HeroController* h = hero()) h->RemoveBoard();
  Detach(objBoard.get());
}

void GamePlayer::GetMagnet() {
  // The player's own record that the magnet is held. It stays true while a pogostick ride hides
  // the magnet and clears the hero's flag, which lets RemovePogostick bring it back.
  _hasMagnet = true;
  HeroController* h = hero();
  if (h) h->SetHasMagnet(true);
  PlaceUnder(objMagnet.get(), h ? h->magnetNode.get() : nullptr);
}

void GamePlayer::RemoveMagnet() {
  _hasMagnet = false;
  if (HeroController* h = hero()) h->SetHasMagnet(false);
  Detach(objMagnet.get());
}

void GamePlayer::GetElasticShoes() {
  if (HeroController* h = hero()) h->GetElasticShoes();
  if (engine::Node* checker = objElasticShoesChecker.get()) checker->SetActive(true);
}

void GamePlayer::RemoveElasticShoes() {
  if (HeroController* h = hero()) h->RemoveElasticShoes();
  if (engine::Node* checker = objElasticShoesChecker.get()) checker->SetActive(false);
}

void GamePlayer::GetPogostick() {
  HeroController* h = hero();
  // Both clocks are switched off because Update tests them before the pogostick and would
  // otherwise go on with the old jump or fall.
  jumpingTime = -1.0f;
  fallingTime = -1.0f;
  pogostickingTime = 0.0f;
  if (h) {
    h->SetStatus(HeroStatus::Pogostick);
    h->HasPogostick = true;
  }
  isLanding = false;
  PlaceUnder(objPogostick.get(), h ? h->otherNode.get() : nullptr);
  if (HandItem* hand = handPogostick.get()) hand->ChangeEffectParent(&node(), false);
  if (h && h->HasBoard()) {
    RunnerHooks::Current().BuffTimerPause(BuffType::Skateboard);
    // The board is only hidden and its timer paused; the hero still counts as having it, which
    // RemovePogostick uses to restore it.
    if (engine::Node* board = objBoard.get()) board->SetActive(false);
  }
  if (_hasMagnet) {
    if (h) h->SetHasMagnet(false);
    if (engine::Node* magnet = objMagnet.get()) magnet->SetActive(false);
  }
  if (CameraController* cam = Cam()) cam->OnGetPogostick();
}

void GamePlayer::RemovePogostick(bool onClear) {
  HeroController* h = hero();
  // Does nothing during jetpack flight or without a hero.
  if (HasJetpack() || !h) return;
  h->HasPogostick = false;
  if (HandItem* hand = handPogostick.get()) hand->BackEffectParent();
  Detach(objPogostick.get());
  // Clearing stops here, so a run reset neither starts a fall nor resumes the timers and
  // attachments paused for the ride.
  if (onClear) return;
  OnFalling();
  if (h->HasBoard()) {
    RunnerHooks::Current().BuffTimerContinue(BuffType::Skateboard);
    if (engine::Node* board = objBoard.get()) board->SetActive(true);
  }
  if (_hasMagnet) {
    h->SetHasMagnet(true);
    if (engine::Node* magnet = objMagnet.get()) magnet->SetActive(true);
  }
  if (CameraController* cam = Cam()) cam->OnRemovePogostick();
}

void GamePlayer::GetJetpack() {
  HeroController* h = hero();
  jumpingTime = -1.0f;
  fallingTime = -1.0f;
  // Must come before the jetpack flag is set, since RemovePogostick returns at once when the hero
  // has a jetpack. The clearing form avoids a fall just before the climb.
  if (HasPogostick()) RemovePogostick(true);
  if (h) h->SetHasJetpack(true);
  isLanding = false;
  SetHeroStatus(HeroStatus::Run);
  PlaceUnder(objJetpack.get(), h ? h->bagNode.get() : nullptr);
  if (HandItem* hand = handJetpack.get()) hand->ChangeEffectParent(objBagNode.get(), true);
  RunnerHooks::Current().BuffTimerPause(BuffType::Skateboard);
  RunnerHooks::Current().BuffTimerPause(BuffType::ElasticShoes);
  if (engine::Node* board = objBoard.get(); board && h && h->HasBoard()) board->SetActive(false);
  if (engine::Node* checker = objElasticShoesChecker.get()) checker->SetActive(false);
  jetpackCall.Kill();
  jetpackCall = engine::Tween::MoveY(transform(), jetpackHeight, jetpackStartTime).SetEase(engine::Ease::OutQuad);
  if (CameraController* cam = Cam()) cam->OnFly();
}

void GamePlayer::RemoveJetpack(bool onClear) {
  HeroController* h = hero();
  if (h) h->SetHasJetpack(false);
  if (HandItem* hand = handJetpack.get()) hand->BackEffectParent();
  Detach(objJetpack.get());
  // A climb still in progress would keep pulling the body up against the fall.
  jetpackCall.Kill();
  jetpackCall.Reset();
  if (onClear) return;
  OnFalling();
  RunnerHooks::Current().BuffTimerContinue(BuffType::Skateboard);
  RunnerHooks::Current().BuffTimerContinue(BuffType::ElasticShoes);
  if (engine::Node* board = objBoard.get(); board && h && h->HasBoard()) board->SetActive(true);
  // The shoes may have been removed during the flight, so the checker comes back only if the hero
  // still has them.
  if (engine::Node* checker = objElasticShoesChecker.get(); checker && h && h->HasElasticShoes()) checker->SetActive(true);
}

// ---- Models ----

void GamePlayer::ChangeSkin(const std::string& skinPrefab) {
  engine::AssetStore& store = engine::Assets(engine());
  // The attachments live under the old model's nodes: take them back before it goes.
  for (engine::Node* attached : {objBoard.get(), objMagnet.get(), objPogostick.get(), objJetpack.get()}) Detach(attached);
  if (HeroController* old = hero()) {
    engine::Node* oldModel = &old->node();
    // Disconnects the listeners while the old model still exists; only then is the instance
    // released.
    SetHero(nullptr);
    store.ReleaseInstance(oldModel);
  }
  engine::Node* model = store.Instantiate(skinPrefab, &node());
  // When the model cannot be made the player is left without a hero, which the methods here allow
  // for by testing hero().
  if (!model) return;
  model->transform().SetLocalPosition(glm::vec3(0.0f));
  model->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  HeroController* controller = model->GetComponent<HeroController>();
  if (!controller) controller = model->GetComponentInChildren<HeroController>(true);
  if (!controller) engine::LogError("GamePlayer: model '" + skinPrefab + "' has no HeroController");
  SetHero(controller);
}

void GamePlayer::ChangeBoard(const std::string& boardPrefab) {
  engine::AssetStore& store = engine::Assets(engine());
  if (engine::Node* old = objBoard.get()) store.ReleaseInstance(old);
  // Cleared before loading, so a failed load leaves no board instead of a handle to the released
  // one.
  objBoard = {};
  engine::Node* board = store.Instantiate(boardPrefab, &node());
  if (!board) return;
  // Hidden under the player until GetOnBoard places it on the hero's board node.
  board->SetActive(false);
  objBoard = board;
}

// ---- Run start ----

void GamePlayer::Init(bool first) {
  // Resets motion state but not the lane numbers, which ReStart sets.
  isMoving = false;
  isLanding = false;
  hitTwoFlanks = false;
  moveWay = 0;
  jumpingTime = -1.0f;
  fallingTime = -1.0f;
  pogostickingTime = 0.0f;
  cacheStatus = HeroStatus::Idle;
  SetHeroStatus(HeroStatus::Idle);
  SetPosition(glm::vec3(0.0f));
  if (first) {
    for (engine::Node* object : {objBoard.get(), objMagnet.get(), objJetpack.get(), objPogostick.get(),
                                 objElasticShoesChecker.get()})
      if (object) object->SetActive(false);
    // Looked up once, on the first call; later rides use these handles to move the effects to
    // another parent and back.
    if (engine::Node* pogostick = objPogostick.get()) handPogostick = pogostick->GetComponentInChildren<HandItem>(true);
    if (engine::Node* jetpack = objJetpack.get()) handJetpack = jetpack->GetComponentInChildren<HandItem>(true);
  } else {
    // The clearing forms are used because the ordinary removal of a pogostick or jetpack would
    // start a fall and replace the Idle status set above.
    RemoveBoard(true);
    RemovePogostick(true);
    RemoveJetpack(true);
    RemoveMagnet();
    RemoveElasticShoes();
    if (HeroController* h = hero()) h->Reset();
    UnDizziness();
  }
  if (engine::Node* shadow = objShadow.get()) shadow->SetActive(false);
}

void GamePlayer::ReStart(bool isFirst, bool isRevive) {
  ReStartFrame = static_cast<int>(time().frameCount);
  // Kinematic while the body is moved, so that physics does not act on the jump in position;
  // switched back once it stands in place.
  if (engine::Rigidbody* body = rigidbody.get()) body->isKinematic = true;
  // Both slides have to stop before the body is placed, or a running tween would drag it away from
  // its new x.
  StopMove();
  _backCall.Kill();
  if (isRevive) {
    moveWay = 0;
    // A revive stays in the lane the runner was in or heading for: lane -1 puts x at -moveOffset.
    // A new run begins in the middle.
    numberLaneOld = numberLane;
    SetPosition({moveOffset * static_cast<float>(numberLane), 0.0f, 0.0f});
  } else {
    numberLane = numberLaneOld = 0;
    SetPosition(glm::vec3(0.0f));
  }
  if (engine::Rigidbody* body = rigidbody.get()) body->isKinematic = false;
  cacheStatus = HeroStatus::Idle;
  jumpingTime = -1.0f;
  fallingTime = -1.0f;
  hitTwoFlanks = false;
  if (HeroController* h = hero()) {
    h->SetStatus(isFirst ? HeroStatus::Start : HeroStatus::Run);
    h->SetIsJumping(false);
    h->SetIsDoubleJumping(false);
    h->SetIsFalling(false);
    h->SetSpeed(GameManager::gameSpeed());
  }
  // The board goes in either case, whereas magnet, shoes, pogostick and jetpack are kept on a
  // revive.
  if (HeroController* h = hero(); h && h->HasBoard()) RemoveBoard(false);
  if (!isRevive) {
    if (_hasMagnet) RemoveMagnet();
    if (HeroController* h = hero(); h && h->HasElasticShoes()) RemoveElasticShoes();
    if (HasPogostick()) RemovePogostick(true);
    if (HasJetpack()) RemoveJetpack(true);
  }
}

// Moves the body to the origin and sets it running; lane numbers, clocks and power-ups are left as
// they are.
void GamePlayer::ResetPos() {
  if (engine::Rigidbody* body = rigidbody.get()) body->isKinematic = true;
  SetPosition(glm::vec3(0.0f));
  if (engine::Rigidbody* body = rigidbody.get()) body->isKinematic = false;
  SetHeroStatus(HeroStatus::Run);
}

}  // namespace game
