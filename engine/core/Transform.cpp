/*
 * Derives world placement by walking up the parent chain on each call; no matrix is stored. The
 * world setters convert to local values and end in the local setters, which stamp the change from
 * one global counter. Comparing stamps tells a cache whether a node or one of its ancestors moved.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"

namespace engine {
namespace {
uint64_t globalStamp = 0;
}

Transform* Transform::parent() const {
  Node* p = node_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Touch() { stamp_ = ++globalStamp; }

void Transform::CopyPlacementTo(Node& target) const {
  Transform& to = target.transform();
  to.SetLocalPosition(localPosition_);
  to.SetLocalRotation(localRotation_);
  to.SetLocalScale(localScale_);
}

uint64_t Transform::LatestStamp() { return globalStamp; }

uint64_t Transform::changeStamp() const {
  uint64_t s = stamp_;
  // Moving a parent stamps only the parent, so the newest stamp of the chain is taken: own stamp 5
  // under a parent stamped 9 gives 9.
  for (const Transform* t = parent(); t; t = t->parent()) s = s > t->stamp_ ? s : t->stamp_;
  return s;
}

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // Inverse of qy * qx * qz: the matrix element m[2][1] carries -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = -m[2][1];
  float x, y, z;
  // Near x = 90 or -90 degrees, Y and Z turn about the same axis, so Z is fixed at 0 and Y takes
  // the whole turn. Elsewhere asin keeps x between those limits: (100, 0, 0) reads back as about
  // (80, 180, 180), the same rotation.
  if (std::abs(sx) < 0.9999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i)
    if (d[i] < 0) d[i] += 360.0f;
  return d;
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
  // 0).
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  // Multiplied per axis without rotation, so skew from a rotated, unevenly scaled chain is not in
  // the result.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
  // Multiplying on the right turns about the node's own axes.
  SetLocalRotation(localRotation_ * QuatFromEuler(localEulerDegrees));
}

}  // namespace engine
