// Colliders: the shapes that the collision pass and the queries see. A collider
// follows its node's transform (position, rotation and scale) and takes part while
// it is enabled and its node is active. Collider holds what the box, sphere and
// capsule share; the physics system keeps them in its collision world.
#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Engine;
class PhysicsSystem;
class Rigidbody;

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  // Points on the faces count as inside.
  bool Contains(const glm::vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
  }
};

enum class Axis { X, Y, Z };
enum class ColliderShape { Box, Sphere, Capsule };

template <>
struct EnumNames<Axis> {
  static constexpr std::array<std::pair<Axis, const char*>, 3> values{{{Axis::X, "X"}, {Axis::Y, "Y"}, {Axis::Z, "Z"}}};
};

// The shape fields of a collider, in its node's local space (before scale).
struct ShapeParams {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule, end to end
  Axis direction = Axis::Y;
  bool operator==(const ShapeParams&) const = default;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger reports OnTriggerEnter/Exit instead of OnCollisionEnter.
  bool isTrigger = false;
  // Centre of the shape in the node's local space. Fields may change at any time:
  // the next collision pass or query picks them up.
  glm::vec3 center{0.0f};

  ShapeParams shapeParams() const;
  // The world-space bounds of the shape as it stands now (also while disabled).
  Bounds bounds() const;
  // The body this collider belongs to: the nearest enabled Rigidbody on its node or
  // a parent of it; nullptr when there is none.
  Rigidbody* attachedRigidbody() const;

  // Entering and leaving the collision world; see PhysicsSystem.
  void OnEnabled() final;
  void OnDisabled() final;
  void OnDestroyed() final;

 protected:
  // The derived shape's own fields, and whether they still read as `params` (a cheap
  // check the physics system makes for every collider before each query).
  virtual void FillShape(ShapeParams& params) const = 0;
  virtual bool SameShape(const ShapeParams& params) const = 0;

 private:
  friend class PhysicsSystem;

  // Collision-world bookkeeping, kept apart so components cannot shadow it.
  struct State {
    uint64_t serial = 0;  // creation order: ties and event order never depend on addresses
    Engine* engine = nullptr;
    PhysicsSystem* system = nullptr;  // the world the object is in, or nullptr
    PhysicsSystem* listedIn = nullptr;  // the system whose enabled colliders it is among, or nullptr
    size_t listIndex = static_cast<size_t>(-1);  // its place there
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    // What the Bullet object was last built from.
    uint64_t stamp = 0;
    uint64_t chain = 0;
    bool synced = false;
    ShapeParams params;
    glm::vec3 worldScale{1.0f};
    glm::vec3 worldCenter{0.0f};
    // What the broadphase pair filter was given when the object joined the world.
    int filterLayer = 0;
    bool filterTrigger = false;
    Handle<Rigidbody> body;
    bool hasBody = false;
    uint64_t bodyEpoch = 0;  // Rigidbody::epoch() and parent chain the body was looked up with
    uint64_t bodyChain = 0;
    // Movement over the last fixed step, for Collision::relativeVelocity.
    glm::vec3 passCenter{0.0f};
    glm::vec3 velocity{0.0f};
  };
  State physics_;
};

// A box of `size` around `center`.
class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};

 protected:
  void FillShape(ShapeParams& params) const override;
  bool SameShape(const ShapeParams& params) const override;
};

// A sphere of `radius` around `center`; scaled by the largest axis of the node's scale.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

 protected:
  void FillShape(ShapeParams& params) const override;
  bool SameShape(const ShapeParams& params) const override;
};

// A capsule along `direction`: `height` from end to end (caps included; below
// 2 × radius it is a sphere) and `radius`. Scale along the axis scales the height,
// the larger of the other two scales the radius.
class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  Axis direction = Axis::Y;

 protected:
  void FillShape(ShapeParams& params) const override;
  bool SameShape(const ShapeParams& params) const override;
};

}  // namespace engine
