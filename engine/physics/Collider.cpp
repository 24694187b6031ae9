/*
 * Turns a collider's local fields and its node's transform into world-space shapes and bounds, and
 * passes its life-cycle events on to the physics system. For bounds(), shapeParams() gathers the
 * fields through the derived FillShape, PoseOf splits the node's matrix, WorldShapeOf applies the
 * scale and BoundsOf encloses the result. That chain caches nothing, so it reflects the fields and
 * transform at the time of the call.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"

namespace engine {
namespace physics_detail {

// Reads scale as the length of each matrix column, so it is never negative: a scale of -2 on X
// gives 2, and the flip stays in the rotation column.
WorldPose PoseOf(const Transform& transform, const glm::vec3& center) {
  const glm::mat4 m = transform.localToWorldMatrix();
  WorldPose pose;
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 column(m[i]);
    const float length = glm::length(column);
    pose.scale[i] = length;
    // A zero scale keeps the axis unrotated so the basis stays orthonormal.
    pose.rotation[i] = length > 1e-8f ? column / length : glm::vec3(0.0f);
    if (length <= 1e-8f) pose.rotation[i][i] = 1.0f;
  }
  pose.position = glm::vec3(m * glm::vec4(center, 1.0f));
  return pose;
}

WorldShape WorldShapeOf(const ShapeParams& params, const glm::vec3& scale) {
  WorldShape world;
  world.shape = params.shape;
  switch (params.shape) {
    case ColliderShape::Box:
      world.halfExtents = glm::abs(params.size) * scale * 0.5f;
      break;
    case ColliderShape::Sphere:
      world.radius = std::abs(params.radius) * std::max({scale.x, scale.y, scale.z});
      break;
    case ColliderShape::Capsule: {
      const int axis = static_cast<int>(params.direction);
      // The two axes across the capsule: for Y (1) these are 2 and 0, so Z and X.
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      world.axis = axis;
      world.radius = std::abs(params.radius) * across;
      // The radius is taken off because the caps count towards the height. Height 2, radius 0.5
      // and scale (1, 3, 2) along Y give radius 1 and half segment 3 - 1 = 2. The clamp to 0
      // leaves a sphere when the height is below two radii.
      world.halfSegment = std::max(std::abs(params.height) * scale[axis] * 0.5f - world.radius, 0.0f);
      break;
    }
  }
  return world;
}

Bounds BoundsOf(const WorldShape& shape, const WorldPose& pose) {
  glm::vec3 reach(0.0f);
  switch (shape.shape) {
    case ColliderShape::Box:
      // Each rotated axis adds its absolute components, which reaches the furthest corner: half
      // extents of 1 turned 45 degrees about Z reach about 1.41 on X and Y.
      for (int i = 0; i < 3; ++i) reach += glm::abs(pose.rotation[i]) * shape.halfExtents[i];
      break;
    case ColliderShape::Sphere:
      reach = glm::vec3(shape.radius);
      break;
    case ColliderShape::Capsule:
      reach = glm::abs(pose.rotation[shape.axis]) * shape.halfSegment + glm::vec3(shape.radius);
      break;
  }
  return Bounds{pose.position - reach, pose.position + reach};
}

}  // namespace physics_detail

namespace {

uint64_t nextSerial = 0;

}  // namespace

// Incremented before use, so the first collider gets 1 and 0 remains the unset value.
Collider::Collider() { physics_.serial = ++nextSerial; }

// The derived part is already destroyed here, so FillShape and SameShape must not be reached from
// this call.
Collider::~Collider() { PhysicsSystem::ColliderFreed(*this); }

ShapeParams Collider::shapeParams() const {
  ShapeParams params;
  params.center = center;
  FillShape(params);
  return params;
}

Bounds Collider::bounds() const {
  const ShapeParams params = shapeParams();
  const physics_detail::WorldPose pose = physics_detail::PoseOf(transform(), params.center);
  return physics_detail::BoundsOf(physics_detail::WorldShapeOf(params, pose.scale), pose);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own node and walks up; a disabled body does not stop the search.
  for (const Node* n = &node(); n; n = n->parent())
    for (const auto& component : n->components())
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->isActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::OnEnabled() { PhysicsSystem::ColliderEnabled(*this); }
void Collider::OnDisabled() { PhysicsSystem::ColliderDisabled(*this); }
void Collider::OnDestroyed() { PhysicsSystem::ColliderDestroyed(*this); }

void BoxCollider::FillShape(ShapeParams& params) const {
  params.shape = ColliderShape::Box;
  params.size = size;
}

// Must compare the centre and each field that FillShape writes, or a change to that field would go
// unnoticed.
bool BoxCollider::SameShape(const ShapeParams& params) const {
  return params.shape == ColliderShape::Box && params.center == center && params.size == size;
}

void SphereCollider::FillShape(ShapeParams& params) const {
  params.shape = ColliderShape::Sphere;
  params.radius = radius;
}

bool SphereCollider::SameShape(const ShapeParams& params) const {
  return params.shape == ColliderShape::Sphere && params.center == center && params.radius == radius;
}

void CapsuleCollider::FillShape(ShapeParams& params) const {
  params.shape = ColliderShape::Capsule;
  params.radius = radius;
  params.height = height;
  params.direction = direction;
}

bool CapsuleCollider::SameShape(const ShapeParams& params) const {
  return params.shape == ColliderShape::Capsule && params.center == center && params.radius == radius &&
         params.height == height && params.direction == direction;
}

}  // namespace engine
