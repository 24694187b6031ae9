// Placement of a node: local position, rotation and scale relative to its
// parent, with world-space getters and setters computed through the parent chain.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Node;

class Transform {
 public:
  explicit Transform(Node& node) : node_(node) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Node& node() const { return node_; }
  // The parent's transform, or nullptr for a scene root.
  Transform* parent() const;
  // RectTransform answers true; UI code checks this before casting.
  virtual bool IsRect() const { return false; }
  // Gives `target` (a node being built as a copy of this one) the same kind of
  // transform and the same local placement.
  virtual void CopyPlacementTo(Node& target) const;

  // Local placement.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(const glm::quat& r) { localRotation_ = r; Touch(); }
  void SetLocalScale(const glm::vec3& s) { localScale_ = s; Touch(); }
  // Euler angles in degrees, applied Z, then X, then Y (yaw outermost).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World placement.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& r);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::vec3 TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1)); }
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }

  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const glm::vec3& localEulerDegrees);

  // Bumped on every change of this transform; systems that cache world state
  // (colliders, renderers) compare it with the parent chain's.
  uint64_t changeStamp() const;
  // The newest stamp of any transform: unchanged means nothing moved anywhere.
  static uint64_t LatestStamp();
  // Bumps the stamp when the world placement changed without a local setter (a new parent).
  void MarkChanged() { Touch(); }

 protected:
  void Touch();

 private:
  Node& node_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t stamp_ = 0;
};

// Degrees to a rotation, with the same axis order as SetLocalEulerAngles.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

}  // namespace engine
