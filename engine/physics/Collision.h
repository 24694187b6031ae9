// What OnCollisionEnter receives: the other collider and the contact points
// found by the collision pass, seen from the receiving side.
#pragma once
#include <array>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};   // on the other collider's surface
  glm::vec3 normal{0.0f};  // unit, from the other collider towards this one
  float separation = 0.0f;  // negative while the shapes overlap
};

struct Collision {
  static constexpr int kMaxContacts = 3;

  Collider* collider = nullptr;      // the other collider
  Collider* thisCollider = nullptr;  // the receiving side's collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or nullptr
  // The other collider's velocity minus this one's, from how far each moved over the last fixed step.
  glm::vec3 relativeVelocity{0.0f};
  int contactCount = 0;  // 1 … kMaxContacts, deepest first
  std::array<ContactPoint, kMaxContacts> contacts{};

  const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace engine
