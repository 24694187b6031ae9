// Inside the physics module: a collider's shape in world units and its world
// placement, shared by the bounds, the Bullet objects and the queries.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine::physics_detail {

struct WorldPose {
  glm::vec3 position{0.0f};     // of the shape's centre
  glm::mat3 rotation{1.0f};     // orthonormal
  glm::vec3 scale{1.0f};        // lossy, per local axis, positive
};

struct WorldShape {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;          // sphere, capsule
  float halfSegment = 0.0f;     // capsule: half the distance between the two sphere centres
  int axis = 1;                 // capsule
};

// The placement of a shape centred at `center` (local) on a node with this transform.
WorldPose PoseOf(const Transform& transform, const glm::vec3& center);
WorldShape WorldShapeOf(const ShapeParams& params, const glm::vec3& scale);
Bounds BoundsOf(const WorldShape& shape, const WorldPose& pose);

}  // namespace engine::physics_detail
