// Inside the physics module: the Bullet collision world of a PhysicsSystem and
// the records its collision pass keeps. Nothing outside engine/physics includes this.
#pragma once
#include <array>
#include <tuple>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace physics_detail {

inline btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btMatrix3x3 ToBullet(const glm::mat3& m) {
  // glm is column-major, btMatrix3x3 takes rows.
  return btMatrix3x3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
}

inline Collider* ColliderOf(const btCollisionObject* object) { return static_cast<Collider*>(object->getUserPointer()); }
inline Collider* ColliderOf(const btBroadphaseProxy* proxy) {
  return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

}  // namespace physics_detail

// Two touching colliders, a before b in creation order, with what touched.
struct PhysicsSystem::ContactPair {
  struct Point {
    glm::vec3 onA{0.0f};
    glm::vec3 onB{0.0f};
    glm::vec3 normalOnB{0.0f};  // from b towards a
    float distance = 0.0f;
  };
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  int count = 0;
  std::array<Point, Collision::kMaxContacts> points{};

  static bool Less(const ContactPair& x, const ContactPair& y) {
    return std::tuple(x.a->physics_.serial, x.b->physics_.serial, x.trigger) <
           std::tuple(y.a->physics_.serial, y.b->physics_.serial, y.trigger);
  }
};

struct PhysicsSystem::Event {
  enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };
  Kind kind;
  ContactPair pair;  // a or b is nulled when that collider is freed during dispatch
};

// Only pairs that can raise events reach the narrowphase.
struct PhysicsSystem::PairFilter final : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsSystem& system) : system(system) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    return system.WantsPair(*physics_detail::ColliderOf(proxy0), *physics_detail::ColliderOf(proxy1));
  }
  const PhysicsSystem& system;
};

struct PhysicsSystem::World {
  explicit World(const PhysicsSystem& system);

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  PairFilter filter;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
};

}  // namespace engine
