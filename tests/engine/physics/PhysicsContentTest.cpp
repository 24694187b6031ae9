/*
 * Builds a node tree from a JSON template and checks that the physics components got the
 * template's fields, that layer names became indices, and that the colliders can be hit by a ray.
 * A template naming an unknown layer must give no tree at all.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/assets/ComponentRegistry.h"

namespace {

using physics_test::PhysicsTest;

TEST_F(PhysicsTest, TemplatesSetColliderAndBodyFieldsAndNameLayers) {
  // The name has to be in the table before the tree is built, because the template refers to the
  // layer by name.
  engine::PhysicsLayers().SetLayerName(10, "Land");
  const auto json = engine::Json::parse(R"({
    "name": "Runner",
    "components": [{"type": "Rigidbody", "isKinematic": true, "sleepThreshold": 0}],
    "children": [
      {"name": "Body", "layer": "Land", "components": [
        {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 1.5, "direction": "Z"}]},
      {"name": "Pickup", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2}]},
      {"name": "Ground", "position": [0, -3, 0], "components": [{"type": "BoxCollider", "size": [8, 1, 8]}]}
    ]
  })");
  engine::Node* runner = engine::InstantiateTree(json, "Runner.json", engine.activeScene(), nullptr, nullptr);
  ASSERT_NE(runner, nullptr);
  const auto* body = runner->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(body->sleepThreshold, 0.0f);

  const auto* capsule = runner->Find("Body")->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->node().layer(), 10);
  EXPECT_EQ(capsule->direction, engine::Axis::Z);
  EXPECT_EQ(capsule->center, glm::vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(capsule->height, 1.5f);
  // The capsule has no body of its own and finds the one on its parent.
  EXPECT_EQ(capsule->attachedRigidbody(), body);
  EXPECT_TRUE(runner->Find("Pickup")->GetComponent<engine::SphereCollider>()->isTrigger);

  engine::RaycastHit hit;
  // At x = 3 the ray passes the capsule and the pickup sphere, which reaches only to x = 2, and
  // meets the ground, which spans -4 to 4.
  ASSERT_TRUE(physics.Raycast({3, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->node().name(), "Ground");

  engine::CaptureLog log;
  const auto unknown = engine::Json::parse(R"({"name": "X", "layer": "Lava"})");
  EXPECT_EQ(engine::InstantiateTree(unknown, "X.json", engine.activeScene(), nullptr, nullptr), nullptr);
  EXPECT_TRUE(log.Contains("unknown layer"));
}

}  // namespace
