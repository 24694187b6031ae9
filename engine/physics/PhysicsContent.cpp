/*
 * Registers the three collider types and the rigidbody with a component registry, each with a
 * table that ties field names to members. The fields shared by colliders go in through one helper,
 * ahead of each type's own.
 */
#include "engine/physics/PhysicsContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"

namespace engine {
namespace {

// The fields every collider has.
template <class T>
void ColliderFields(FieldTable<T>& f) {
  // The type of f depends on T, so the template keyword is needed for the explicit field type to
  // parse.
  f.template Field<bool>("isTrigger", &Collider::isTrigger);
  f.template Field<glm::vec3>("center", &Collider::center);
}

}  // namespace

// The resolver asks for the table at each lookup, so registering does not itself load it, and an
// unknown name yields -1 without a log line.
void RegisterPhysicsContent(ComponentRegistry& registry) {
  // Templates may name a node's layer ("layer": "Land"); the physics layer table answers.
  SetLayerNameResolver([](std::string_view name) { return PhysicsLayers().LayerIndex(name); });
  RegisterComponent<BoxCollider>(registry, "BoxCollider", [](FieldTable<BoxCollider>& f) {
    ColliderFields(f);
    f.Field("size", &BoxCollider::size);
  });
  RegisterComponent<SphereCollider>(registry, "SphereCollider", [](FieldTable<SphereCollider>& f) {
    ColliderFields(f);
    f.Field("radius", &SphereCollider::radius);
  });
  RegisterComponent<CapsuleCollider>(registry, "CapsuleCollider", [](FieldTable<CapsuleCollider>& f) {
    ColliderFields(f);
    f.Field("radius", &CapsuleCollider::radius);
    f.Field("height", &CapsuleCollider::height);
    f.Field("direction", &CapsuleCollider::direction);
  });
  RegisterComponent<Rigidbody>(registry, "Rigidbody", [](FieldTable<Rigidbody>& f) {
    f.Field("isKinematic", &Rigidbody::isKinematic);
    f.Field("sleepThreshold", &Rigidbody::sleepThreshold);
  });
}

}  // namespace engine
