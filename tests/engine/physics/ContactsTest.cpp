/*
 * Checks which collider pairs raise contact events, who receives them and what contact data they
 * carry. The tests place overlapping or separated shapes, put recorders on their nodes and run
 * frames of one fixed step; the recorders write to the shared journal in the order the events
 * arrive. Nodes are moved by setting positions directly, so a test decides exactly how deep an
 * overlap is and how far a body travelled in one step.
 */
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Rigidbody;
using physics_test::ContactRecorder;
using physics_test::PhysicsTest;
using Strings = std::vector<std::string>;

class ContactsTest : public PhysicsTest {
 protected:
  // A 4 x 1 x 4 ground box whose top face is at y = 0.5.
  BoxCollider* MakeGround() {
    auto* ground = MakeCollider<BoxCollider>("Ground", {0, 0, 0});
    ground->size = {4, 1, 4};
    Record(&ground->node());
    return ground;
  }
  // A runner body at `position` with its upright capsule (radius 0.5, height 2) on a child,
  // so the capsule's bottom is at the runner's y.
  CapsuleCollider* MakeRunner(glm::vec3 position) {
    // The Rigidbody sits on the parent and the collider on the child, with a recorder on both. One
    // contact with the recorded ground therefore adds three journal lines: ground, child and body
    // node.
    engine::Node* runner = MakeNode("Runner", position);
    runner->AddComponent<Rigidbody>();
    Record(runner);
    auto* capsule = MakeCollider<CapsuleCollider>("Body", {0, 0, 0}, runner);
    capsule->center = {0, 1, 0};
    Record(&capsule->node());
    return capsule;
  }
};

TEST_F(ContactsTest, UprightCapsuleOnBoxTouchesAtItsFoot) {
  BoxCollider* ground = MakeGround();
  // The capsule's foot is at 0.48 and the ground's top at 0.5, which gives the separation of -0.02
  // expected below.
  CapsuleCollider* capsule = MakeRunner({0.3f, 0.48f, -0.2f});
  Frame();

  // Both sides hear of it; the capsule's side also on its body's node.
  EXPECT_EQ(journal, (Strings{"Ground collision Body", "Body collision Ground", "Runner collision Ground"}));
  const auto& seenByRunner = capsule->node().parent()->GetComponent<ContactRecorder>()->lastCollision;
  EXPECT_EQ(seenByRunner.thisCollider, capsule);
  EXPECT_EQ(seenByRunner.rigidbody, nullptr);
  ASSERT_GE(seenByRunner.contactCount, 1);
  for (int i = 0; i < seenByRunner.contactCount; ++i) {
    const engine::ContactPoint& p = seenByRunner.GetContact(i);
    EXPECT_NEAR(p.point.y, 0.5f, 1e-3f);  // on the ground's top face
    EXPECT_NEAR(p.point.x, 0.3f, 0.05f);
    EXPECT_NEAR(p.point.z, -0.2f, 0.05f);
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground towards the capsule
    EXPECT_NEAR(p.separation, -0.02f, 1e-3f);
  }
  // Each side gets the points on the other's surface and a normal pointing towards itself. The
  // runner saw y = 0.5 with the normal up; the ground sees the foot at 0.48 with the normal down.
  const auto& seenByGround = ground->node().GetComponent<ContactRecorder>()->lastCollision;
  EXPECT_EQ(seenByGround.collider, capsule);
  EXPECT_EQ(seenByGround.rigidbody, capsule->attachedRigidbody());
  EXPECT_NEAR(seenByGround.GetContact(0).point.y, 0.48f, 1e-3f);  // on the capsule's foot
  EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactsTest, LyingCapsuleTouchesAlongItsLength) {
  MakeGround();
  // With radius 0.5 the lying capsule reaches down to 0.48, again 0.02 into the ground.
  engine::Node* log = MakeNode("Log", {0, 0.98f, 0});
  log->AddComponent<Rigidbody>();
  auto* capsule = log->AddComponent<CapsuleCollider>();
  capsule->direction = engine::Axis::X;
  capsule->height = 3.0f;  // sphere centres at x = -1 and 1
  ContactRecorder* recorder = Record(log);
  Frame();

  const engine::Collision& c = recorder->lastCollision;
  ASSERT_EQ(c.contactCount, 3);
  float minX = 10, maxX = -10;
  for (int i = 0; i < c.contactCount; ++i) {
    EXPECT_NEAR(c.GetContact(i).point.y, 0.5f, 1e-3f);
    minX = std::min(minX, c.GetContact(i).point.x);
    maxX = std::max(maxX, c.GetContact(i).point.x);
  }
  EXPECT_LT(minX, -0.9f);
  EXPECT_GT(maxX, 0.9f);
}

TEST_F(ContactsTest, EnterOnceWhileTouchingAndAgainAfterParting) {
  MakeGround();
  CapsuleCollider* capsule = MakeRunner({0, 0.5f, 0});  // exactly touching counts
  engine::Node* runner = capsule->node().parent();
  // Five touching frames must give one enter per recorder, so three lines in all. Moving away and
  // back adds another three; the recorder writes nothing when a collision ends.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(journal.size(), 3u);

  runner->transform().SetPosition({0, 3, 0});
  Frame();
  runner->transform().SetPosition({1, 0.45f, 1});
  Frame();
  EXPECT_EQ(journal.size(), 6u);
}

TEST_F(ContactsTest, WhichPairsRaiseWhichEvents) {
  enum class Body { None, First, Second, Shared };
  struct Case {
    const char* name;
    bool firstTrigger, secondTrigger;
    Body body;
    bool layersCollide;
    Strings expected;
  };
  // A pair counts when at least one side has a body, the two do not share the same body, and their
  // layers collide. If either side is a trigger, both get trigger events instead of collisions.
  const Case cases[] = {
      {"solid with a body", false, false, Body::First, true, {"A collision B", "B collision A"}},
      {"solid, no body", false, false, Body::None, true, {}},
      {"solid, one body for both", false, false, Body::Shared, true, {}},
      {"trigger and a solid body", true, false, Body::Second, true, {"A enter B", "B enter A"}},
      {"trigger and solid, no body", true, false, Body::None, true, {}},
      {"two triggers, one with a body", true, true, Body::First, true, {"A enter B", "B enter A"}},
      {"two triggers, no body", true, true, Body::None, true, {}},
      {"layers that do not collide", false, false, Body::First, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    engine::PhysicsLayers().SetCollides(1, 2, c.layersCollide);
    engine::Node* shared = MakeNode("Shared", {});
    if (c.body == Body::Shared) shared->AddComponent<Rigidbody>();
    auto* a = MakeCollider<engine::SphereCollider>("A", {0, 0, 0}, shared);
    auto* b = MakeCollider<BoxCollider>("B", {0.5f, 0, 0}, shared);
    a->node().SetLayer(1);
    b->node().SetLayer(2);
    a->isTrigger = c.firstTrigger;
    b->isTrigger = c.secondTrigger;
    if (c.body == Body::First) a->node().AddComponent<Rigidbody>();
    if (c.body == Body::Second) b->node().AddComponent<Rigidbody>();
    Record(&a->node());
    Record(&b->node());
    Frame();
    EXPECT_EQ(journal, c.expected);
    // Both colliders are children of this node, so destroying it at once keeps them from meeting
    // the next case's shapes at the same place.
    engine::DestroyImmediate(shared);
  }
}

TEST_F(ContactsTest, ChangesAfterJoiningAreHonoured) {
  auto* a = MakeCollider<engine::SphereCollider>("A", {0, 0, 0});
  auto* b = MakeCollider<engine::SphereCollider>("B", {0.5f, 0, 0});
  a->isTrigger = true;
  Record(&a->node());
  Frame();
  EXPECT_TRUE(journal.empty());

  // A body added later makes the pair count.
  b->node().AddComponent<Rigidbody>();
  Frame();
  EXPECT_EQ(journal, (Strings{"A enter B"}));

  // A matrix change ends it, and undoing the change starts it again.
  engine::PhysicsLayers().SetCollides(0, 0, false);
  // This frame's pass sees the matrix switched off and raises the exit; the next one sees it on
  // again and raises a second enter.
  Frame();
  engine::PhysicsLayers().SetCollides(0, 0, true);
  Frame();
  EXPECT_EQ(journal, (Strings{"A enter B", "A exit B", "A enter B"}));

  // So does moving one of them to a layer that meets nothing.
  engine::PhysicsLayers().SetCollides(0, 7, false);
  // The loop starts at 1 because the pair with layer 0 was switched off just above.
  for (int i = 1; i < engine::kLayerCount; ++i) engine::PhysicsLayers().SetCollides(7, i, false);
  b->node().SetLayer(7);
  Frame();
  EXPECT_EQ(journal.back(), "A exit B");
}

TEST_F(ContactsTest, ACapsuleResizedAtRunTimeMeetsWhatItNowReaches) {
  MakeGround();
  CapsuleCollider* capsule = MakeRunner({0, 0.55f, 0});
  Frame();
  EXPECT_TRUE(journal.empty());
  // A roll: a shorter capsule whose centre sits lower reaches the ground.
  capsule->height = 1.0f;
  // Height 1 with radius 0.5 leaves a plain sphere. Its centre is at 0.55 + 0.4 = 0.95, so its
  // bottom is at 0.45, below the ground's top, where the standing capsule stopped at 0.55.
  capsule->center = {0, 0.4f, 0};
  Frame();
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ContactsTest, RelativeVelocityComesFromTheLastStep) {
  MakeGround();
  CapsuleCollider* capsule = MakeRunner({0, 1.5f, 0});
  // This frame gives the step a previous position to measure from. The velocity is that of the
  // other side as seen from the receiver, so for a falling capsule the still ground comes up with
  // positive y.
  Frame();
  capsule->node().parent()->transform().SetPosition({0, 0.45f, 0});  // fell 1.05 in one fixed step
  Frame();
  const auto& c = capsule->node().GetComponent<ContactRecorder>()->lastCollision;
  EXPECT_NEAR(c.relativeVelocity.y, 1.05f / engine::Time::kFixedDeltaSec, 1e-2f);
}

}  // namespace
