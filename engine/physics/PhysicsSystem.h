// The collision world of one engine: it keeps every enabled collider in a Bullet
// collision world (no dynamics), runs the collision pass after each fixed step and
// answers ray, line, capsule-cast and overlap queries. Add it to its engine with
// Engine::AddSystem, and remove it from an engine that outlives it.
//
// Collision pass (AfterFixedStep):
//   1. every collider that moved, changed shape, layer, trigger flag or body is synced
//      (an unmoved one costs a stamp comparison);
//   2. Bullet's broadphase and narrowphase find the touching pairs; a pair is looked at
//      only when the layer table lets its layers collide, at least one side has a body,
//      and the two sides do not share one;
//   3. events go out after the pass, from a snapshot: first OnTriggerExit, then
//      OnTriggerEnter and OnCollisionEnter, in creation order of the pairs. Each goes to
//      the enabled components of the collider's node and, when its body sits on another
//      node, of the body's node too. A pair is a trigger pair when either side is a trigger.
// Enter and exit come in pairs: a collider that is disabled or deactivated raises its
// exits at the next pass; one that is destroyed raises them at the latest while it is
// destroyed, and never takes part in a pass or a query after Destroy. Handlers may move,
// disable or destroy anything; an enter whose collider was destroyed meanwhile is dropped
// together with its exit.
//
// Queries see every change at once: they sync whatever moved first. They fill the
// caller's buffer, sorted by distance (ties in creation order), keep the nearest hits
// when there are more, and allocate nothing.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"

namespace engine {

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface hit, facing the query
  float distance = 0.0f;   // along the query's direction
  Collider* collider = nullptr;  // valid for the rest of the frame; keep a Handle to keep it longer
  int layer = 0;
  // Capsule casts: the capsule already overlapped the collider where it started;
  // distance is 0, point and normal come from the overlap.
  bool initialOverlap = false;
};

enum class QueryTriggers { Collide, Ignore };

class PhysicsSystem;
PhysicsSystem& Physics(const Engine& engine);

class PhysicsSystem final : public EngineSystem {
 public:
  // Queries reach at most this far; longer (or infinite) distances are cut to it.
  static constexpr float kMaxQueryDistance = 10000.0f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Shapes closer than this count as touching in the collision pass.
  static constexpr float kContactOffset = 0.01f;

  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The system of an engine, or nullptr.
  static PhysicsSystem* ForEngine(const Engine& engine);

  // The collision pass; see above.
  void AfterFixedStep() override;

  // Rays. `direction` need not be unit length; a zero direction hits nothing.
  // A collider that contains the origin is not hit. The first hit, or false.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // Whether anything is hit, when the hit itself is not needed.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider on the ray (one hit each) into `hits`; returns how many were written.
  int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> hits,
                 float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);
  // The first hit on the segment from start to end, or false.
  bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, uint32_t layerMask = kAllLayers,
                QueryTriggers triggers = QueryTriggers::Collide);

  // Sweeps the capsule with sphere centres point1 and point2 along `direction` over
  // maxDistance; every collider it meets (one hit each, initial overlaps included)
  // into `hits`. Returns how many were written; a radius of 0 or less finds nothing
  // and logs one line.
  int CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                     std::span<RaycastHit> hits, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide);
  // The colliders that overlap the capsule, in creation order, into `results`;
  // returns how many were written.
  int OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius, std::span<Collider*> results,
                     uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

  // How many colliders are in the world now (for tests and tools).
  size_t colliderCount() const;

 private:
  friend class Collider;
  friend PhysicsSystem& Physics(const Engine& engine);
  struct World;
  struct PairFilter;
  struct ContactPair;
  struct Event;
  class RayCollector;
  class CastCollector;
  class OverlapCollector;

  PhysicsSystem();  // the empty system handed out when an engine has none

  // Collider lifecycle, called by Collider's hooks.
  static void ColliderEnabled(Collider& collider);
  static void ColliderDisabled(Collider& collider);
  static void ColliderDestroyed(Collider& collider);
  static void ColliderFreed(Collider& collider);

  // Collider bookkeeping.
  void List(Collider& collider);
  void Unlist(Collider& collider);
  void SyncAll(bool forPass);
  void Sync(Collider& collider, bool forPass);
  void Rebuild(Collider& collider, uint64_t stamp, uint64_t chain);
  void Join(Collider& collider);
  void Leave(Collider& collider);
  void Rejoin(Collider& collider);
  void Forget(Collider& collider);
  void FlushExitsOf(Collider& collider);
  bool WantsPair(const Collider& a, const Collider& b) const;
  bool InWorld(const Collider& collider) const;
  bool Accepts(const Collider& collider, uint32_t layerMask, QueryTriggers triggers) const;

  // The pass.
  void RefreshLayerMasks();
  void CollectContacts();
  void BuildEvents();
  void Dispatch(std::vector<Event>& events);
  void Deliver(Event& event, bool sideA);

  int CastRay(const glm::vec3& from, const glm::vec3& to, std::span<RaycastHit> hits, bool firstOnly,
              uint32_t layerMask, QueryTriggers triggers);

  Engine* engine_ = nullptr;
  std::vector<Collider*> colliders_;  // the enabled colliders of its engine, in or out of the world
  std::unique_ptr<World> world_;
  std::array<uint32_t, kLayerCount> masks_{};
  std::vector<ContactPair> current_;   // touching pairs after the last pass, sorted
  std::vector<ContactPair> found_;     // scratch of the pass: pairs touching now
  std::vector<ContactPair> kept_;      // scratch of the pass: pairs still touching
  std::vector<ContactPair> pendingExits_;  // trigger pairs ended by a collider leaving the world
  std::vector<Event> events_;          // the pass's snapshot
  std::vector<std::vector<Event>*> dispatching_;  // snapshots being walked, innermost last
  bool inPass_ = false;  // from the sync to the last event: a handler cannot start another pass
};

// The physics system of an engine; an empty one, whose queries find nothing, when it
// has none (logged once).
PhysicsSystem& Physics(const Engine& engine);

}  // namespace engine
