// The runner's contacts: pickups and tutorial triggers, obstacles by layer and barrier
// type, walls, water, the lane-change sweep, the two sweeps around each world advance
// and the runner's side of a lost run.
#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/device/VibrationManager.h"
#include "game/framework/effects/EffectManager.h"
#include "game/run/CameraController.h"
#include "game/run/GameConfig.h"
#include "game/run/GameManagerRun.h"
#include "game/run/GamePlayer.h"
#include "game/run/RunnerHooks.h"

namespace game {

namespace runner {
// Callers treat both this and MakeEffect as able to give null and test the pointer before use, so
// a contact still takes its full effect on the run when no camera or effect is there.
CameraController* Cam();
void PlaySound(const std::string& name);
EffectController* MakeEffect(const std::string& name);
bool Playing();
}  // namespace runner

using namespace runner;

namespace {

// The capsule of a collider in world space: its two sphere centres and radius.
struct WorldCapsule {
  // CapsuleOf puts p1 at the lower end along the collider's up axis and p2 at the upper end; both
  // are sphere centres, so the body reaches one radius beyond each.
  glm::vec3 p1{0.0f};
  glm::vec3 p2{0.0f};
  float radius = 0.0f;
};

WorldCapsule CapsuleOf(const engine::CapsuleCollider& capsule) {
  const engine::Transform& t = capsule.transform();
  const glm::vec3 scale = t.lossyScale();
  const float r = capsule.radius * std::max(std::abs(scale.x), std::abs(scale.z));
  const float h = capsule.height * std::abs(scale.y);
  // With radius 0.5, height 2 and unit scale the centres lie 0.5 either side of the middle. With
  // height 0.5 the difference is -0.25, and the clamp turns the capsule into a plain sphere
  // instead of swapping its ends.
  const float half = std::max(0.0f, h * 0.5f - r);
  const glm::vec3 centre = t.TransformPoint(capsule.center);
  const glm::vec3 up = t.up();
  return {centre - up * half, centre + up * half, r};
}

}  // namespace

// ---- Triggers: pickups and the tutorial ----

void GamePlayer::OnTriggerEnter(engine::Collider& other) {
  if (!Playing()) return;
  engine::Node& object = other.node();
  RunnerHooks& links = RunnerHooks::Current();
  // An object on the guide layer returns here whether or not a guide is found on it, so it is
  // never taken as a pickup or deactivated.
  if (object.layer() == GameConst::Get().Layer_Guider) {
    GuideType guide = GuideType::Arrow_Up;
    std::string text;
    if (links.GetGuide(object, guide, text)) {
      links.ShowGuide(guide, text);
      GameManager::OnGuideTrigger(guide);
    }
    return;
  }
  ItemType type = ItemType::Unknow;
  if (links.GetItemType(object, type)) OnPickup(object, type);
}

// The buff or gold is granted first, then the pickup is counted, and the item is switched off
// last. A type outside the switch gives no buff or glow but is still counted, sounded and removed.
void GamePlayer::OnPickup(engine::Node& item, ItemType type) {
  const glm::vec3 at = getCoinPoint();
  if (type == ItemType::Coin)
    VibrationManager::Vibrate(5, 10);
  else
    VibrationManager::Vibrate(15, 30);
  auto glow = [&at](const char* name) {
    if (EffectController* effect = MakeEffect(name)) effect->Show(at, 1.0f, false);
  };
  switch (type) {
    case ItemType::Coin:
      GameManager::playGameData.AddGold(1);
      glow("Coin_collect");
      PlaySound("coin");
      break;
    // These four reach AddBuff through a numeric cast, so renumbering either enum alone would
    // grant the wrong buff. Jetpack names its buff directly and does not depend on this.
    case ItemType::DoubleScore:
    case ItemType::Magnet:
    case ItemType::ElasticShoes:
    case ItemType::Pogostick:
      // The power-up kinds share their numbers with the pickups.
      GameManager::AddBuff(static_cast<BuffType>(static_cast<int>(type)), false);
      glow("Pickup_glow003");
      break;
    case ItemType::Jetpack:
      GameManager::AddBuff(BuffType::Jetpack, false);
      glow("Pickup_smoke001");
      break;
    default:
      break;
  }
  GameManager::playGameData.OnGetItem(type);
  if (type != ItemType::Coin) {
    PlaySound("get_props");
    // Both of these lift the runner out of the dizzy state, and Dizziness starts no new effect
    // while either is held, so one already playing is ended here.
    if (type == ItemType::Jetpack || type == ItemType::Pogostick) UnDizziness();
  }
  item.SetActive(false);
}

// ---- Collisions ----

void GamePlayer::OnCollisionEnter(const engine::Collision& collision) {
  if (!Playing() || !collision.collider) return;
  const GameConst& layers = GameConst::Get();
  engine::Node& object = collision.collider->node();
  const int layer = object.layer();
  const glm::vec3 body = transform().position();
  // Height of the highest contact above the body's position, as a share of normalHeight: 0.5 above
  // with a height of 2 gives 0.25. Without contacts it stays at -1, which is under the 0.15 limit
  // in BarrierRule. Using the standing height keeps the scale the same during a roll.
  float precent = -1.0f;
  for (int i = 0; i < collision.contactCount; ++i)
    precent = std::max(precent, (collision.contacts[i].point.y - body.y) / normalHeight);
  const bool flying = HasJetpack() || HasPogostick();

  if (layer == layers.Layer_Land) {
    if (IsFalling() && collision.contactCount > 0) OnLand(collision.contacts[0].point, layer);
  } else if (layer == layers.Layer_Slope) {
    if (collision.contactCount == 0) return;
    // A runner already on the ground just follows the slope's height, and only a falling one goes
    // through OnLand. The z is set to 0 because the track moves past the runner, not the other way
    // round.
    if (!IsFalling())
      SetPosition({body.x, collision.contacts[0].point.y, 0.0f});
    else
      OnLand(collision.contacts[0].point, layer);
  } else if (layer == layers.Layer_Barrier) {
    // The barrier's own type is asked first, and only when it leaves the contact undecided does
    // the position of the contact points matter. Invincibility and flight are tested inside
    // BarrierRule, so this branch needs no test of its own.
    if (!BarrierRule(collision, precent)) ContactGeometry(collision);
  } else if (layer == layers.Layer_ArchTop || layer == layers.Layer_TunnelTop) {
    if (IsInvincible || flying) return;
    ContactGeometry(collision);
  } else if (layer == layers.Layer_Wall) {
    // The move is copied before the bounce, since BackwardsMove may change the lane state that
    // Dizziness needs to pick the stumble side.
    const MoveState before = CurrentMove();
    BackwardsMove();
    Dizziness(before);
    hitTwoFlanks = true;
  } else if (layer == layers.Layer_Water) {
    if (IsInvincible || flying) return;
    GameManager::GameFail(StumbleType::FallDown);
  } else {
    engine::LogWarning(engine::Format("OnCollisionEnter. Name:{0} Layer:{1}", object.name(), layer));
  }
}

// True means the contact is settled, including when it is ignored for an invincible or flying
// runner; false sends it on to ContactGeometry.
bool GamePlayer::BarrierRule(const engine::Collision& collision, float precent) {
  if (IsInvincible || HasJetpack() || HasPogostick()) return true;
  BarrierType type = BarrierType::Normal;
  bool movingTrain = false;
  if (!RunnerHooks::Current().GetBarrier(collision.collider->node(), type, movingTrain)) return false;
  switch (type) {
    case BarrierType::Dizziness: {
      VibrationManager::Vibrate(50, 100);
      const MoveState before = CurrentMove();
      // The order of the tests matters: a low contact, up to 0.3 above the body with normalHeight
      // 2, never uses up the frame's dizziness. A second contact in the same frame gets false from
      // Dizziness and so does not bounce the runner again.
      if (precent > 0.15f && Dizziness(before) && before.moving) BackwardsMove();
      return true;
    }
    case BarrierType::SlowSpeed:
      VibrationManager::Vibrate(50, 50);
      SlowingStumble();
      return true;
    case BarrierType::AlwaysFall:
      GameManager::GameFail(movingTrain ? StumbleType::HitMovingTrain : StumbleType::HitFront);
      return true;
    default:
      return false;
  }
}

void GamePlayer::ContactGeometry(const engine::Collision& collision) {
  if (collision.contactCount == 0) {
    engine::LogWarning("没有碰撞点");
    // With no points there is no side to judge, so the contact counts as a full hit and ends the
    // run.
    SolidHit(collision.collider->node());
    return;
  }
  const engine::CapsuleCollider* capsule = myCollider.get();
  const engine::Transform& space = capsule ? capsule->transform() : transform();
  // The box starts inverted, lo at the largest float and hi at the lowest, so the first point sets
  // both corners.
  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(std::numeric_limits<float>::lowest());
  for (int i = 0; i < collision.contactCount; ++i) {
    // Points are taken into the collider's space because the radius and half height they are
    // compared with are measured there.
    const glm::vec3 p = space.InverseTransformPoint(collision.contacts[i].point);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  switch (ClassifyContact(lo, hi, radius(), halfHeight())) {
    case ContactKind::SideLeft:
      SideHit(-1, lo.z, hi.z);
      break;
    case ContactKind::SideRight:
      SideHit(1, lo.z, hi.z);
      break;
    case ContactKind::Below:
      LandOnContact(collision.contacts[0].point);
      break;
    case ContactKind::Above:
      engine::LogWarning("撞到头顶");
      break;
    case ContactKind::Behind:
      Dizziness(CurrentMove());
      break;
    case ContactKind::Solid:
      SolidHit(collision.collider->node());
      break;
  }
}

// The order of the tests decides mixed cases: a point outside the radius makes a side hit even if
// the box also reaches below the feet. With r 0.45 and h 1, a box from (-0.05, 0, 0.4) to (0.05,
// 0.5, 0.4) passes every test and is Solid.
GamePlayer::ContactKind GamePlayer::ClassifyContact(const glm::vec3& lo, const glm::vec3& hi, float r, float h) {
  if (lo.x < -r) return ContactKind::SideLeft;
  if (hi.x > r) return ContactKind::SideRight;
  // Below holds when the lowest point reaches the base, or when the whole box lies at least one
  // radius under the middle. Above mirrors this.
  if (lo.y <= -h || (lo.y <= -r && hi.y <= -r)) return ContactKind::Below;
  if (hi.y >= h || (lo.y >= r && hi.y >= r)) return ContactKind::Above;
  // Weaker offsets count only if the whole box lies more than 0.1 to one side or below; a box that
  // straddles the middle goes on to the front and back test.
  if (hi.x < -0.1f && lo.x < -0.1f) return ContactKind::SideLeft;
  if (hi.x > 0.1f && lo.x > 0.1f) return ContactKind::SideRight;
  if (hi.y < -0.1f && lo.y < -0.1f) return ContactKind::Below;
  if (hi.z < 0.0f) return ContactKind::Behind;
  return ContactKind::Solid;
}

void GamePlayer::LandOnContact(const glm::vec3& point) {
  if (IsFalling()) {
    // The land layer is passed whatever was touched, so the top of an obstacle is landed on like
    // ordinary ground.
    OnLand(point, GameConst::Get().Layer_Land);
  } else {
    const glm::vec3 p = transform().position();
    SetPosition({p.x, point.y, 0.0f});
  }
}

// Contact wholly ahead of the middle ends the run. Otherwise it costs a dizziness, with a bounce
// only if the runner was moving to that side and the contact reaches the middle or further
// forward. Moving towards it, a z range of -0.2 to 0.3 bounces, while -0.4 to -0.1 does not.
void GamePlayer::SideHit(int side, float minZ, float maxZ) {
  const MoveState before = CurrentMove();
  const bool towards = before.moving && moveWay == side;
  if (minZ > 0.0f) {
    GameManager::GameFail(StumbleType::HitFront);
    if (towards)
      StopMove();
    else
      BackwardsMove();
    return;
  }
  if (maxZ >= 0.0f && towards) BackwardsMove();
  Dizziness(before);
}

void GamePlayer::SolidHit(const engine::Node& object) {
  GameManager::GameFail(RunnerHooks::Current().InMovingGroup(object) ? StumbleType::HitMovingTrain
                                                                    : StumbleType::HitFront);
  if (isMoving) StopMove();
}

void GamePlayer::SlowingStumble() {
  // When the slowdown is refused, the stumble and the map's splash, feathers or leaves are skipped
  // too.
  if (!GameManager::SlowSpeed(5.0f)) return;
  if (HeroController* h = hero()) h->Stumble(StumbleType::Stumble);
  const char* name = GameManager::mapType == MapType::Sewer  ? "Through_splash"
                     : GameManager::mapType == MapType::Roof ? "Through_Feather"
                                                             : "Through_leaf";
  if (EffectController* effect = MakeEffect(name)) effect->Show(transform().position(), 2.0f, false);
}

// This reads the live state, so it has to be called before BackwardsMove or StopMove.
GamePlayer::MoveState GamePlayer::CurrentMove() const { return {isMoving, numberLane}; }

// Dizziness, judged with the lane change as it was before any bounce of this contact,
// and at most once a frame whatever reported it: one contact costs one speed step.
bool GamePlayer::Dizziness(const MoveState& before) {
  const int frame = static_cast<int>(time().frameCount);
  // The contact pass and the lane-change sweep share this frame mark, so an obstacle reported by
  // both is charged once. The mark is set before SlowSpeed is asked, so a refused slowdown also
  // uses up the frame.
  if (DizzTempFrameCount == frame) return false;
  DizzTempFrameCount = frame;
  PlaySound("impact");
  // In flight only the sound and the camera shake remain; speed, stumble and dizzy effect are left
  // alone.
  if (!HasPogostick() && !HasJetpack()) {
    if (!GameManager::SlowSpeed(5.0f)) return true;
    HeroController* h = hero();
    if (before.moving && h) h->Stumble(before.targetLane > 0 ? StumbleType::HitRight : StumbleType::HitLeft);
    if (engine::Node* head = objHeadNode.get(); head && EffectManager::haveInstance()) {
      // The running effect is removed first, so a repeated dizziness restarts the display instead
      // of stacking a second one on the head.
      UnDizziness();
      if (EffectController* effect = EffectManager::Instance()->MakeEffect<EffectController>("Eff_dizzy", head, true, this)) {
        dizzEffect = effect;
        // The callback runs later, when the player may be gone, so it holds a handle and checks it
        // instead of capturing this.
        engine::Handle<GamePlayer> self(this);
        effect->Show(5.0f, false, [self] {
          if (GamePlayer* player = self.get()) player->dizzEffect.Reset();
        });
      }
    }
  }
  if (CameraController* cam = Cam()) cam->DoShakePosition(0.1f);
  return true;
}

void GamePlayer::UnDizziness() {
  if (EffectController* effect = dizzEffect.get()) effect->Remove(false);
  dizzEffect.Reset();
}

// ---- Sweeps ----

void GamePlayer::LaneChangeSweep() {
  // Only the outward part of a lane change is swept. A bounce plays the same tween backwards, and
  // sweeping it could bounce the runner again off the obstacle it is leaving.
  if (!moveCall.IsActive() || moveCall.IsBackwards()) return;
  const engine::CapsuleCollider* capsule = myCollider.get();
  if (!capsule) return;
  const glm::vec3 now = transform().position();
  const glm::vec3 delta = now - _sweepFrom;
  const float distance = glm::length(delta);
  // Without movement there is no direction, and the division by distance below would fail.
  if (distance <= 0.0f) return;
  const GameConst& layers = GameConst::Get();
  WorldCapsule shape = CapsuleOf(*capsule);
  // The cast starts from the old place and covers just this step: moving from x 0 to 0.8, the
  // capsule is shifted back by 0.8 and cast 0.8 to the right. This finds a thin barrier that lies
  // between the two positions.
  const glm::vec3 back = _sweepFrom - now;  // the capsule as it stood at the last update
  shape.p1 += back;
  shape.p2 += back;
  const int count = engine::Physics(engine()).CapsuleCastAll(shape.p1, shape.p2, shape.radius, delta / distance, moveHits,
                                                             distance, layers.LayerMask_Collision,
                                                             engine::QueryTriggers::Ignore);
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = moveHits[static_cast<size_t>(i)];
    if (hit.initialOverlap || !hit.collider || hit.layer != layers.Layer_Barrier) continue;
    BarrierType type = BarrierType::Normal;
    bool movingTrain = false;
    if (!RunnerHooks::Current().GetBarrier(hit.collider->node(), type, movingTrain) || type == BarrierType::SlowSpeed)
      continue;
    // Low edges are passed over, as in BarrierRule, but here the capsule's current height sets the
    // limit: 0.3 for a height of 2.
    if (hit.point.y - _sweepFrom.y <= 0.15f * capsule->height) continue;
    const MoveState before = CurrentMove();
    BackwardsMove();
    Dizziness(before);
    return;
  }
  // The start point moves on only after a sweep without a bounce, so consecutive sweeps join
  // without gaps.
  _sweepFrom = now;
}

glm::vec3 GamePlayer::SafeChecked(const glm::vec3& addPos) {
  // The sweep stays off for the first ten frames after a restart: with ReStartFrame 100, frame 111
  // is the first one checked. Invincible and flying runners get the full advance.
  if (!(ReStartFrame < static_cast<int>(time().frameCount) - 10) || IsInvincible || HasJetpack() || HasPogostick())
    return addPos;
  const engine::CapsuleCollider* capsule = myCollider.get();
  if (!capsule || addPos.z <= 0.0f) return addPos;
  const GameConst& layers = GameConst::Get();
  const WorldCapsule shape = CapsuleOf(*capsule);
  const glm::vec3 forward = transform().forward();
  const int count = engine::Physics(engine()).CapsuleCastAll(shape.p1, shape.p2, shape.radius, forward, hits, addPos.z,
                                                             layers.LayerMask_SlopeAndBarrier,
                                                             engine::QueryTriggers::Ignore);
  const float feet = transform().position().y;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
    if (hit.initialOverlap || !hit.collider || hit.layer != layers.Layer_Barrier) continue;
    BarrierType type = BarrierType::Normal;
    bool movingTrain = false;
    // Only barriers that always end the run may cut the advance; other kinds are left to the
    // collision pass.
    if (!RunnerHooks::Current().GetBarrier(hit.collider->node(), type, movingTrain) || type != BarrierType::AlwaysFall)
      continue;
    // The hit must be more than a quarter of the standing height above the feet, 0.5 for a height
    // of 2, so a low edge does not end the run here.
    if (hit.point.y <= feet + 0.25f * normalHeight) continue;
    GameManager::GameFail(movingTrain ? StumbleType::HitMovingTrain : StumbleType::HitFront);
    // The world moves only as far as the touch, so the runner stops at the obstacle's face instead
    // of inside it.
    return forward * hit.distance;
  }
  return addPos;
}

void GamePlayer::EndChecked() {
  const engine::CapsuleCollider* capsule = myCollider.get();
  if (!capsule) return;
  const GameConst& layers = GameConst::Get();
  engine::PhysicsSystem& physics = engine::Physics(engine());
  const WorldCapsule shape = CapsuleOf(*capsule);
  safeCheckedColliders[0] = nullptr;
  if (physics.OverlapCapsule(shape.p1, shape.p2, shape.radius, safeCheckedColliders, layers.LayerMask_Slope,
                             engine::QueryTriggers::Ignore) == 0)
    return;
  const engine::Collider* slope = safeCheckedColliders[0];
  const glm::vec3 body = transform().position();
  // Touching the slope with the capsule's edge is not enough: the body's own position must lie
  // inside the slope's bounds.
  if (!slope || !slope->bounds().Contains(body)) return;
  // Lifting by 2.5 and casting 5 down searches from 2.5 above the present height to 2.5 below it,
  // so a slope that has risen over the feet is still met from above.
  const glm::vec3 lift{0.0f, 2.5f, 0.0f};
  const int count = physics.CapsuleCastAll(shape.p1 + lift, shape.p2 + lift, shape.radius, {0.0f, -1.0f, 0.0f}, slopeHits,
                                           5.0f, layers.LayerMask_Collision, engine::QueryTriggers::Ignore);
  float highest = std::numeric_limits<float>::lowest();
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = slopeHits[static_cast<size_t>(i)];
    if (hit.initialOverlap) continue;
    if (hit.layer != layers.Layer_Slope && hit.layer != layers.Layer_Land) continue;
    // OnLand runs for each hit higher than those before it, so the last call holds the highest
    // surface whatever the order of hits. Heights 1, 3, 2 land at 1, then at 3, and skip 2.
    if (hit.point.y <= highest) continue;
    highest = hit.point.y;
    OnLand(hit.point, hit.layer);
  }
}

// ---- The lost run ----

StumbleType GamePlayer::OnGameFail(StumbleType stumbleType) {
  HeroController* h = hero();
  if (GameManager::mapType == MapType::Roof && h) h->LevelParachute();
  StumbleType type = stumbleType;
  if (type == StumbleType::HitFront) {
    // The runner is set down on ground within reach before the water test, and a front hit over
    // water becomes a fall. If it stays a front hit, the lane change is not stopped here; SideHit
    // and SolidHit settle it themselves.
    CheckOnLand();
    if (CheckFallDown()) {
      StopMove();
      type = StumbleType::FallDown;
    }
  } else if (type == StumbleType::HitMovingTrain || type == StumbleType::FallDown) {
    StopMove();
  }
  deathType = type;
  if (h) {
    // The parameter is looked up first because not every animator controller need have it.
    if (engine::Animator* anim = h->Anim(); anim && anim->controller() && anim->controller()->ParameterIndex("PoliceShowing") >= 0)
      anim->SetBool("PoliceShowing", false);
    h->Stumble(type);
  }
  // This tests the cause passed in, not the changed one, so a front hit turned into a fall still
  // drops. The body glides to the surface within 20 below, or stays put if there is none.
  if (IsFalling() && stumbleType != StumbleType::HitMovingTrain) {
    engine::RaycastHit& hit = landRaycastHits[0];
    if (engine::Physics(engine()).Raycast(centerPoint(), {0.0f, -1.0f, 0.0f}, hit, 20.0f,
                                          GameConst::Get().LayerMask_Collision, engine::QueryTriggers::Ignore))
      engine::Tween::Move(transform(), hit.point, 0.35f);
  }
  return type;
}

// Ground further than 6 below is ignored and the position stays as it was. The hit slot is shared
// with the other probes of a lost run, so its content lasts only until the next one.
void GamePlayer::CheckOnLand() {
  engine::RaycastHit& hit = landRaycastHits[0];
  if (engine::Physics(engine()).Raycast(transform().position(), {0.0f, -1.0f, 0.0f}, hit, 6.0f,
                                        GameConst::Get().LayerMask_Collision, engine::QueryTriggers::Ignore))
    SetPosition(hit.point);
}

bool GamePlayer::CheckFallDown() {
  const GameConst& layers = GameConst::Get();
  engine::RaycastHit& hit = landRaycastHits[0];
  if (!engine::Physics(engine()).Raycast(centerPoint(), {0.0f, -1.0f, 0.0f}, hit, engine::PhysicsSystem::kInfinity,
                                         layers.LayerMask_CollisionByWater, engine::QueryTriggers::Ignore))
    return false;
  // The ray stops at the first surface, so ground lying over water gives false, as does finding
  // nothing at all.
  return hit.layer == layers.Layer_Water;
}

}  // namespace game
