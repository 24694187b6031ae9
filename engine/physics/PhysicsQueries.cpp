// The queries of PhysicsSystem: rays through Bullet's broadphase ray test, capsule
// casts and overlaps as one broadphase box test followed by a GJK test per candidate.
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using physics_detail::ColliderOf;
using physics_detail::ToBullet;
using physics_detail::ToGlm;

// Hits nearest first, ties in creation order.
bool Nearer(const RaycastHit& x, uint64_t xSerial, const RaycastHit& y, uint64_t ySerial) {
  return x.distance < y.distance || (x.distance == y.distance && xSerial < ySerial);
}

// Keeps `items[0, count)` sorted by `before` and holding the first items in that order seen so far;
// when full, the last one gives way to an earlier item. Returns false when `item` was dropped.
template <class T, class Before>
bool InsertSorted(std::span<T> items, int& count, const T& item, Before before) {
  // The span must not be empty: with a capacity of 0 the next line would read items[-1]. The query
  // methods return early on an empty buffer, which keeps that out of reach.
  const int capacity = static_cast<int>(items.size());
  if (count == capacity && !before(item, items[count - 1])) return false;
  // Starts at the free slot at the end, or at the last slot when full, whose item is then
  // overwritten. With capacity 3 and distances 2, 5, 9, an item at 4 starts at slot 2, 5 moves
  // over 9, and 4 lands in slot 1: 2, 4, 5.
  int at = count < capacity ? count++ : capacity - 1;
  while (at > 0 && before(item, items[at - 1])) {
    items[at] = items[at - 1];
    --at;
  }
  items[at] = item;
  return true;
}

// Keeps `hits[0, count)` holding the nearest hits seen, nearest first; `serialOf` gives a hit's collider serial.
template <class SerialOf>
bool InsertHit(std::span<RaycastHit> hits, int& count, const RaycastHit& hit, SerialOf serialOf) {
  return InsertSorted(hits, count, hit, [&](const RaycastHit& x, const RaycastHit& y) {
    return Nearer(x, serialOf(x), y, serialOf(y));
  });
}

// A capsule between two sphere centres as a Bullet shape and placement.
struct QueryCapsule {
  // Bullet's capsule height is the distance between the two sphere centres, without the caps, so
  // the points map to it directly. The shape is built along Y around its own origin; placement
  // turns and moves it. Points (1,0,0) and (3,0,0) give a height of 2, a turn from Y to X and a
  // centre at (2,0,0).
  QueryCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius)
      : shape(radius, glm::distance(point1, point2)) {
    const glm::vec3 axis = point2 - point1;
    const float length = glm::length(axis);
    // Equal points leave no axis to divide by, and the capsule is then a sphere, for which the
    // rotation does not matter.
    const btQuaternion rotation =
        length > 1e-6f ? shortestArcQuat(btVector3(0, 1, 0), ToBullet(axis / length)) : btQuaternion::getIdentity();
    placement = btTransform(rotation, ToBullet((point1 + point2) * 0.5f));
  }
  btCapsuleShape shape;
  btTransform placement;
};

// Closest points between the capsule and a collider's shape; distance <= 0 means they overlap.
btPointCollector ClosestPoints(const btConvexShape& capsule, const btTransform& at, const btCollisionObject& object) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  // The cast to btConvexShape holds because MakeShape builds only boxes, spheres and capsules. The
  // capsule goes in as shape A, so the resulting point lies on the collider's surface and the
  // normal points from the collider to the capsule. The penetration solver supplies the depth when
  // the shapes intersect.
  btGjkPairDetector gjk(&capsule, static_cast<const btConvexShape*>(object.getCollisionShape()), &simplex,
                        &penetration);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = at;
  input.m_transformB = object.getWorldTransform();
  btPointCollector result;
  gjk.getClosestPoints(input, result, nullptr);
  return result;
}

}  // namespace

// Gathers ray hits into the caller's buffer while Bullet walks the broadphase. The two end points
// must differ, since the constructor normalizes their difference and addSingleResult divides by
// the length; CastRay rejects equal points before it makes a collector.
class PhysicsSystem::RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const PhysicsSystem& system, const glm::vec3& from, const glm::vec3& to, std::span<RaycastHit> hits,
               uint32_t layerMask, QueryTriggers triggers)
      : system_(system), from_(from), direction_(glm::normalize(to - from)), length_(glm::distance(from, to)),
        hits_(hits), layerMask_(layerMask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return system_.Accepts(*ColliderOf(proxy), layerMask_, triggers_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    Collider* collider = ColliderOf(result.m_collisionObject);
    RaycastHit hit;
    hit.distance = result.m_hitFraction * length_;
    hit.point = from_ + direction_ * hit.distance;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hit.normal = glm::normalize(ToGlm(normal));
    hit.collider = collider;
    hit.layer = collider->node().layer();
    InsertHit(hits_, count_, hit, [](const RaycastHit& h) { return h.collider->physics_.serial; });
    // Until the buffer is full the limit stays at its starting value of 1, so hits along the whole
    // ray keep coming in, whatever order Bullet finds them in.
    if (count_ == static_cast<int>(hits_.size())) {
      // Bullet then skips anything beyond the farthest kept hit; a hair more keeps ties in.
      m_closestHitFraction = std::nextafter(hits_[count_ - 1].distance / length_, 2.0f);
    }
    return m_closestHitFraction;
  }

  int count() const { return count_; }

 private:
  const PhysicsSystem& system_;
  glm::vec3 from_;
  glm::vec3 direction_;
  float length_;
  std::span<RaycastHit> hits_;
  uint32_t layerMask_;
  QueryTriggers triggers_;
  int count_ = 0;
};

// Tests each candidate of the swept box on its own, first for an overlap at the start, then for a
// time of impact. It borrows the capsule by reference, so the capsule must live as long as the
// collector; CapsuleCastAll keeps both on its stack.
class PhysicsSystem::CastCollector final : public btBroadphaseAabbCallback {
 public:
  CastCollector(const PhysicsSystem& system, const QueryCapsule& capsule, const glm::vec3& direction, float distance,
                std::span<RaycastHit> hits, uint32_t layerMask, QueryTriggers triggers)
      : system_(system), capsule_(capsule), distance_(distance), hits_(hits), layerMask_(layerMask), triggers_(triggers) {
    to_ = capsule.placement;
    to_.setOrigin(capsule.placement.getOrigin() + ToBullet(direction * distance));
  }

  bool process(const btBroadphaseProxy* proxy) override {
    Collider* collider = ColliderOf(proxy);
    if (!system_.Accepts(*collider, layerMask_, triggers_)) return true;
    const btCollisionObject& object = *collider->physics_.object;
    RaycastHit hit;
    hit.collider = collider;
    hit.layer = collider->node().layer();

    // The overlap test comes first and leaves hit.distance at its default of 0, so such hits sort
    // ahead of those met later in the sweep. Touching at exactly 0 counts as overlap.
    const btPointCollector start = ClosestPoints(capsule_.shape, capsule_.placement, object);
    if (start.m_hasResult && start.m_distance <= 0.0f) {
      hit.initialOverlap = true;
      hit.point = ToGlm(start.m_pointInWorld);
      hit.normal = glm::normalize(ToGlm(start.m_normalOnBInWorld));
    } else {
      if (distance_ <= 0.0f) return true;
      btVoronoiSimplexSolver simplex;
      btGjkConvexCast caster(&capsule_.shape, static_cast<const btConvexShape*>(object.getCollisionShape()), &simplex);
      btConvexCast::CastResult result;
      result.m_fraction = 1.0f;
      // The collider gets the same transform for start and end, so only the capsule moves and the
      // fraction measures its path alone: 0.5 of a distance of 6 gives a hit at 3.
      if (!caster.calcTimeOfImpact(capsule_.placement, to_, object.getWorldTransform(), object.getWorldTransform(),
                                   result) ||
          result.m_fraction > 1.0f)
        return true;
      hit.distance = result.m_fraction * distance_;
      hit.point = ToGlm(result.m_hitPoint);
      hit.normal = glm::normalize(ToGlm(result.m_normal));
    }
    InsertHit(hits_, count_, hit, [](const RaycastHit& h) { return h.collider->physics_.serial; });
    return true;
  }

  int count() const { return count_; }

 private:
  const PhysicsSystem& system_;
  const QueryCapsule& capsule_;
  btTransform to_;
  float distance_;
  std::span<RaycastHit> hits_;
  uint32_t layerMask_;
  QueryTriggers triggers_;
  int count_ = 0;
};

// Collects pointers in place of hits, sorted by serial. There is no distance to rank by, so
// creation order also decides which colliders stay when the buffer is too small.
class PhysicsSystem::OverlapCollector final : public btBroadphaseAabbCallback {
 public:
  OverlapCollector(const PhysicsSystem& system, const QueryCapsule& capsule, std::span<Collider*> results,
                   uint32_t layerMask, QueryTriggers triggers)
      : system_(system), capsule_(capsule), results_(results), layerMask_(layerMask), triggers_(triggers) {}

  bool process(const btBroadphaseProxy* proxy) override {
    Collider* collider = ColliderOf(proxy);
    if (!system_.Accepts(*collider, layerMask_, triggers_)) return true;
    const btPointCollector closest = ClosestPoints(capsule_.shape, capsule_.placement, *collider->physics_.object);
    if (!closest.m_hasResult || closest.m_distance > 0.0f) return true;
    // Kept in creation order; when full, a later-made collider gives way to an earlier one.
    InsertSorted(results_, count_, collider,
                 [](const Collider* x, const Collider* y) { return x->physics_.serial < y->physics_.serial; });
    return true;
  }

  int count() const { return count_; }

 private:
  const PhysicsSystem& system_;
  const QueryCapsule& capsule_;
  std::span<Collider*> results_;
  uint32_t layerMask_;
  QueryTriggers triggers_;
  int count_ = 0;
};

int PhysicsSystem::CastRay(const glm::vec3& from, const glm::vec3& to, std::span<RaycastHit> hits, bool firstOnly,
                           uint32_t layerMask, QueryTriggers triggers) {
  // An empty buffer would break InsertSorted, and a segment of no length has no direction to
  // normalize. The second test also catches a zero direction or a zero maxDistance from the
  // callers, which make both ends equal.
  if (hits.empty() || glm::distance(from, to) <= 0.0f) return 0;
  SyncAll(false);
  // With a single slot the buffer is full after the first hit, so the ray limit shrinks at once
  // and farther colliders are skipped.
  RayCollector collector(*this, from, to, firstOnly ? hits.first(1) : hits, layerMask, triggers);
  world_->world.rayTest(ToBullet(from), ToBullet(to), collector);
  return collector.count();
}

namespace {
// Turns infinity into 10000 and a negative length into 0. The cut has to come before the
// multiplication by the direction: infinity times a zero component would be NaN.
float QueryLength(float maxDistance) { return std::clamp(maxDistance, 0.0f, PhysicsSystem::kMaxQueryDistance); }
glm::vec3 UnitOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-12f ? v / length : glm::vec3(0.0f);
}
}  // namespace

bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                            uint32_t layerMask, QueryTriggers triggers) {
  // Origin (0,1,0), direction (0,0,5) and maxDistance 20 give the end (0,1,20). The caller's hit
  // is written only when something is found.
  const glm::vec3 to = origin + UnitOrZero(direction) * QueryLength(maxDistance);
  return CastRay(origin, to, std::span<RaycastHit>(&hit, 1), true, layerMask, triggers) > 0;
}

bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                            QueryTriggers triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int PhysicsSystem::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> hits,
                              float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  const glm::vec3 to = origin + UnitOrZero(direction) * QueryLength(maxDistance);
  return CastRay(origin, to, hits, false, layerMask, triggers);
}

bool PhysicsSystem::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, uint32_t layerMask,
                             QueryTriggers triggers) {
  return CastRay(start, end, std::span<RaycastHit>(&hit, 1), true, layerMask, triggers) > 0;
}

int PhysicsSystem::CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                  const glm::vec3& direction, std::span<RaycastHit> hits, float maxDistance,
                                  uint32_t layerMask, QueryTriggers triggers) {
  // Written as a negation so that NaN is turned away too.
  if (!(radius > 0.0f)) {
    LogError("PHYSICS: capsule cast with radius " + std::to_string(radius) + "; it finds nothing");
    return 0;
  }
  if (hits.empty()) return 0;
  SyncAll(false);
  const glm::vec3 unit = UnitOrZero(direction);
  // A zero direction cuts the distance to 0, which leaves just the overlap test at the start.
  const float distance = unit == glm::vec3(0.0f) ? 0.0f : QueryLength(maxDistance);
  const QueryCapsule capsule(point1, point2, radius);
  CastCollector collector(*this, capsule, unit, distance, hits, layerMask, triggers);
  // The union of the boxes at both ends covers the whole sweep, because the capsule moves straight
  // and does not turn. A box from -0.5 to 0.5 in x, swept 4 along x, gives 3.5 to 4.5 at the end
  // and -0.5 to 4.5 in all.
  btVector3 min0, max0, min1, max1;
  capsule.shape.getAabb(capsule.placement, min0, max0);
  capsule.shape.getAabb(btTransform(capsule.placement.getBasis(), capsule.placement.getOrigin() + ToBullet(unit * distance)),
                        min1, max1);
  min0.setMin(min1);
  max0.setMax(max1);
  world_->broadphase.aabbTest(min0, max0, collector);
  return collector.count();
}

int PhysicsSystem::OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                  std::span<Collider*> results, uint32_t layerMask, QueryTriggers triggers) {
  if (!(radius > 0.0f)) {
    LogError("PHYSICS: capsule overlap with radius " + std::to_string(radius) + "; it finds nothing");
    return 0;
  }
  if (results.empty()) return 0;
  // Syncing first lets the query see a collider enabled or moved since the last pass, as Sync also
  // joins those not yet in the world.
  SyncAll(false);
  const QueryCapsule capsule(point1, point2, radius);
  OverlapCollector collector(*this, capsule, results, layerMask, triggers);
  btVector3 min, max;
  capsule.shape.getAabb(capsule.placement, min, max);
  world_->broadphase.aabbTest(min, max, collector);
  return collector.count();
}

}  // namespace engine
