/*
 * Checks ray, line, capsule-cast and overlap queries, and collider bounds, against boxes whose
 * faces lie at known heights, so expected distances can be worked out by hand. The fixture builds
 * the boxes afresh for each test, which may then move, resize, mask or disable them before asking
 * again. Queries that can find several colliders fill a caller's buffer and return how many
 * entries they wrote. The last two tests build their own engines instead, to check which colliders
 * a physics system knows when systems and colliders come and go in different orders.
 */
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::LayerBit;
using engine::QueryTriggers;
using engine::RaycastHit;
using physics_test::PhysicsTest;

constexpr glm::vec3 kDown{0, -1, 0};
constexpr glm::vec3 kForward{0, 0, 1};

// Unit boxes stacked along -y at x = 0: "Top" spans y 2.5 … 3.5, "Middle" 0.5 … 1.5, "Bottom" -1.5 … -0.5.
class QueriesTest : public PhysicsTest {
 protected:
  QueriesTest() {
    top = MakeCollider<BoxCollider>("Top", {0, 3, 0});
    middle = MakeCollider<BoxCollider>("Middle", {0, 1, 0});
    bottom = MakeCollider<BoxCollider>("Bottom", {0, -1, 0});
    // Top and Bottom stay on layer 0, so a mask can pick Middle out or leave it out.
    middle->node().SetLayer(4);
  }
  BoxCollider* top = nullptr;
  BoxCollider* middle = nullptr;
  BoxCollider* bottom = nullptr;
};

TEST_F(QueriesTest, RaycastFindsTheNearestHitWithItsSurface) {
  RaycastHit hit;
  // The direction has length 3, yet the distance is still in world units: 10 down to Top's upper
  // face at 3.5 gives 6.5, not 6.5 / 3.
  ASSERT_TRUE(physics.Raycast({0.2f, 10, 0.1f}, kDown * 3.0f, hit));
  EXPECT_EQ(hit.collider, top);
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 0.2f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(hit.layer, 0);

  // The face is 6.5 away, so the limits 6.4 and 6.6 fall just short of it and just past it.
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, kDown, hit, 6.4f));
  EXPECT_TRUE(physics.Raycast({0, 10, 0}, kDown, 6.6f));
  // A zero direction gives no ray, so the answer is a plain miss.
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, glm::vec3(0.0f)));
  // The origin inside a box: that box is not hit, the next one is.
  ASSERT_TRUE(physics.Raycast({0, 3, 0}, kDown, hit));
  EXPECT_EQ(hit.collider, middle);
}

TEST_F(QueriesTest, LayerMaskAndTriggerFlagFilterEveryQuery) {
  top->isTrigger = true;
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, kDown, hit, 100.0f, engine::kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, middle);
  // Clearing bit 0 drops both Top and Bottom, so Middle is the one box left even with triggers
  // counted.
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, kDown, hit, 100.0f, ~LayerBit(0)));
  EXPECT_EQ(hit.collider, middle);
  // The mask removes Middle and the flag removes Top, which shows that the two filters work
  // together.
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, kDown, hit, 100.0f, ~LayerBit(4), QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, bottom);
  EXPECT_FALSE(physics.Linecast({0, 10, 0}, {0, -10, 0}, hit, LayerBit(5)));

  RaycastHit hits[3];
  EXPECT_EQ(physics.CapsuleCastAll({0, 10, 0}, {0, 11, 0}, 0.3f, kDown, hits, 100.0f, LayerBit(4)), 1);
  EXPECT_EQ(hits[0].collider, middle);
  engine::Collider* found[3];
  // The capsule runs through all three boxes. Ignoring triggers takes out Top and leaves Middle
  // and Bottom.
  EXPECT_EQ(physics.OverlapCapsule({0, -3, 0}, {0, 4, 0}, 0.3f, found, engine::kAllLayers, QueryTriggers::Ignore), 2);
  // With no trigger argument triggers count, so Top is back, while the mask now drops Middle.
  EXPECT_EQ(physics.OverlapCapsule({0, -3, 0}, {0, 4, 0}, 0.3f, found, LayerBit(0)), 2);
  EXPECT_EQ(found[0], top);
  EXPECT_EQ(found[1], bottom);
}

TEST_F(QueriesTest, PhysicsIsTheSystemOfItsEngine) {
  // Compares addresses: the lookup must give the fixture's own system, not an equal one.
  EXPECT_EQ(&engine::Physics(engine), &physics);
  RaycastHit hit;
  ASSERT_TRUE(engine::Physics(engine).Raycast({0, 10, 0}, kDown, hit));
  EXPECT_EQ(hit.collider, top);
}

TEST_F(QueriesTest, RaycastAllSortsAndKeepsTheNearest) {
  RaycastHit hits[5];
  ASSERT_EQ(physics.RaycastAll({0, 10, 0}, kDown, hits), 3);
  EXPECT_EQ(hits[0].collider, top);
  EXPECT_EQ(hits[1].collider, middle);
  EXPECT_EQ(hits[2].collider, bottom);
  // Bottom's upper face is at -0.5, so the distance is 10 + 0.5.
  EXPECT_NEAR(hits[2].distance, 10.5f, 1e-3f);
  EXPECT_EQ(hits[1].layer, 4);

  // From below the order turns round, and a short buffer keeps the nearest.
  ASSERT_EQ(physics.RaycastAll({0, -10, 0}, -kDown, std::span(hits, 2)), 2);
  // From y -10 the faces are 8.5, 10.5 and 12.5 away. Top is the farthest and is dropped, and the
  // return value counts the hits written, not those found.
  EXPECT_EQ(hits[0].collider, bottom);
  EXPECT_EQ(hits[1].collider, middle);
}

TEST_F(QueriesTest, LinecastStopsAtTheEnd) {
  RaycastHit hit;
  // The segment ends 0.1 above Top's upper face at 3.5. An endless ray would have hit it.
  EXPECT_FALSE(physics.Linecast({0, 10, 0}, {0, 3.6f, 0}, hit));
  // Starts in the gap between Top, which ends at 2.5, and Middle, which begins at 1.5, so Middle
  // comes first.
  ASSERT_TRUE(physics.Linecast({0, 2, 0}, {0, -10, 0}, hit));
  EXPECT_EQ(hit.collider, middle);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
}

TEST_F(QueriesTest, QueriesSeeEveryChangeMadeThisFrame) {
  // Runs a full frame at the old placements first, so that any stale state from it would show up
  // in the queries below.
  Frame();
  RaycastHit hit;
  // Moved, with no collision pass since.
  top->node().transform().SetPosition({0, 3, 20});
  ASSERT_TRUE(physics.Raycast({0, 10, 20}, kDown, hit));
  EXPECT_EQ(hit.collider, top);
  // Top's old face would be hit at 6.5. Middle, now first in the column, is 8.5 away and beyond
  // the limit of 7.
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, kDown, hit, 7.0f));

  // Moved through a parent.
  engine::Node* parent = MakeNode("Parent", {0, 0, 0});
  // The parent is still at the origin here, so joining it leaves Middle where it was; only the
  // parent's later move shifts it.
  middle->node().SetParent(parent);
  parent->transform().SetPosition({30, 0, 0});
  RaycastHit hits[2];
  ASSERT_EQ(physics.CapsuleCastAll({30, 10, 0}, {30, 11, 0}, 0.2f, kDown, hits, 20.0f), 1);
  EXPECT_EQ(hits[0].collider, middle);
  // The cast starts with the capsule's lowest point at 10 - 0.2 = 9.8, and Middle's upper face is
  // at 1.5, which leaves 8.3.
  EXPECT_NEAR(hits[0].distance, 10.0f - 1.5f - 0.2f, 1e-3f);

  // Resized, made, disabled and destroyed.
  bottom->size = {1, 1, 10};
  // With a depth of 10 the box reaches z 5, 3 away from the origin at z 8. At its old depth the
  // face would be 7.5 away, past the limit of 4.
  EXPECT_TRUE(physics.Raycast({0, -1, 8}, -kForward, hit, 4.0f));
  auto* fresh = MakeCollider<engine::SphereCollider>("Fresh", {50, 0, 0});
  ASSERT_TRUE(physics.Raycast({50, 10, 0}, kDown, hit));
  EXPECT_EQ(hit.collider, fresh);
  fresh->SetEnabled(false);
  EXPECT_FALSE(physics.Raycast({50, 10, 0}, kDown, hit));
  // Enabled again before it is destroyed, so that the miss below comes from the destruction and
  // not from the earlier disabling. No frame runs in between.
  fresh->SetEnabled(true);
  engine::Destroy(fresh);
  EXPECT_FALSE(physics.Raycast({50, 10, 0}, kDown, hit));
}

TEST_F(QueriesTest, CapsuleCastReportsHitsInOrderWithAnOverlapAtTheStart) {
  // Starts inside Middle, sweeps down through Bottom.
  const glm::vec3 p1{0.2f, 1.2f, 0}, p2{0.2f, 1.4f, 0};
  RaycastHit hits[4];
  ASSERT_EQ(physics.CapsuleCastAll(p1, p2, 0.25f, kDown, hits, 5.0f), 2);
  EXPECT_EQ(hits[0].collider, middle);
  EXPECT_TRUE(hits[0].initialOverlap);
  // Compared exactly: an overlap at the start has distance zero, with no rounding to allow for.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].collider, bottom);
  EXPECT_FALSE(hits[1].initialOverlap);
  // The lower cap ends at 1.2 - 0.25 = 0.95 and Bottom's upper face is at -0.5, so the sweep
  // travels 1.45.
  EXPECT_NEAR(hits[1].distance, 1.2f - 0.25f - (-0.5f), 1e-3f);
  EXPECT_NEAR(hits[1].point.y, -0.5f, 1e-3f);
  EXPECT_NEAR(hits[1].point.x, 0.2f, 1e-2f);
  EXPECT_NEAR(hits[1].normal.y, 1.0f, 1e-3f);

  // Moving away from the box it starts in still reports the overlap.
  ASSERT_EQ(physics.CapsuleCastAll(p1, p2, 0.25f, -kDown, hits, 0.5f), 1);
  // The upper cap ends at 1.65, and a sweep of 0.5 stops at 2.15, short of Top at 2.5. The overlap
  // is therefore the single hit.
  EXPECT_TRUE(hits[0].initialOverlap);
  // A zero direction only finds overlaps; too short a sweep misses Bottom.
  EXPECT_EQ(physics.CapsuleCastAll(p1, p2, 0.25f, glm::vec3(0.0f), hits, 5.0f), 1);
  EXPECT_EQ(physics.CapsuleCastAll(p1, p2, 0.25f, kDown, hits, 1.0f), 1);
  // With one slot the overlap, being nearest, wins.
  ASSERT_EQ(physics.CapsuleCastAll(p1, p2, 0.25f, kDown, std::span(hits, 1), 5.0f), 1);
  EXPECT_EQ(hits[0].collider, middle);

  // Must exist before the call below, since it is what catches the error. A zero radius is refused
  // with no hits, although the segment starts inside Middle.
  engine::CaptureLog log;
  EXPECT_EQ(physics.CapsuleCastAll(p1, p2, 0.0f, kDown, hits, 5.0f), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PHYSICS: capsule cast with radius"));
}

TEST_F(QueriesTest, CapsuleCastHitsAtTheSideOfABoxAhead) {
  // A runner-sized capsule sweeping forward into a box in its lane.
  auto* wall = MakeCollider<BoxCollider>("Wall", {0, 1, 10});
  wall->size = {2, 2, 2};
  RaycastHit hits[3];
  // The layer 0 mask leaves out Middle, which the capsule overlaps at its start and which would
  // otherwise be reported too.
  ASSERT_EQ(physics.CapsuleCastAll({0, 0.5f, 0}, {0, 1.5f, 0}, 0.4f, kForward, hits, 20.0f, LayerBit(0)), 1);
  EXPECT_EQ(hits[0].collider, wall);
  // Wall begins at z 9 and the capsule's front is its radius ahead of its axis, so contact comes
  // after 8.6.
  EXPECT_NEAR(hits[0].distance, 9.0f - 0.4f, 1e-3f);
  EXPECT_NEAR(hits[0].point.z, 9.0f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-3f);
}

TEST_F(QueriesTest, OverlapCapsuleListsInCreationOrder) {
  engine::Collider* found[3];
  EXPECT_EQ(physics.OverlapCapsule({0, -3, 0}, {0, 4, 0}, 0.3f, found), 3);
  EXPECT_EQ(found[0], top);
  EXPECT_EQ(found[1], middle);
  EXPECT_EQ(found[2], bottom);
  // A full buffer keeps the earliest created collider. Nothing is sorted by distance here, unlike
  // in the casts.
  EXPECT_EQ(physics.OverlapCapsule({0, -3, 0}, {0, 4, 0}, 0.3f, std::span(found, 1)), 1);
  EXPECT_EQ(found[0], top);
  EXPECT_EQ(physics.OverlapCapsule({3, -3, 0}, {3, 4, 0}, 0.3f, found), 0);
  EXPECT_EQ(physics.OverlapCapsule({0.7f, 1, 0}, {0.7f, 1, 0}, 0.25f, found), 1);  // a sphere grazing Middle's side
}

TEST_F(QueriesTest, BoundsFollowPlacementRotationAndScale) {
  struct Case {
    const char* name;
    glm::vec3 position, euler, scale;
    glm::vec3 min, max;
  };
  auto* capsule = MakeCollider<CapsuleCollider>("Capsule", {});
  capsule->center = {0, 1, 0};  // radius 0.5, height 2: y 0 … 2 unscaled
  // Turning 90 degrees about z sends +y to -x, so y 0 … 2 becomes x -2 … 0. With scale {2, 3, 1}
  // the radius takes the larger of x and z, 0.5 * 2 = 1, and the height becomes 2 * 3 = 6.
  const Case cases[] = {
      {"placed", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {0.5f, 2, 2.5f}, {1.5f, 4, 3.5f}},
      {"lying on its side", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {-2, -0.5f, -0.5f}, {0, 0.5f, 0.5f}},
      {"taller and wider", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {-1, 0, -1}, {1, 6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row sets position, rotation and scale, so nothing carries over from the row before on
    // the shared capsule.
    capsule->node().transform().SetPosition(c.position);
    capsule->node().transform().SetEulerAngles(c.euler);
    capsule->node().transform().SetLocalScale(c.scale);
    const engine::Bounds b = capsule->bounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.min[i], c.min[i], 1e-4f);
      EXPECT_NEAR(b.max[i], c.max[i], 1e-4f);
    }
  }
  // Relies on the last row's placement, which spans y 0 … 6: the origin lies on the lower face and
  // 6.1 is just above the upper one.
  EXPECT_TRUE(capsule->bounds().Contains({0, 0, 0}));
  EXPECT_FALSE(capsule->bounds().Contains({0, 6.1f, 0}));

  top->node().transform().SetEulerAngles({0, 45, 0});
  // Half extents of 0.5 turned by 45 degrees reach 0.5 * cos 45 + 0.5 * sin 45, about 0.707.
  EXPECT_NEAR(top->bounds().max.x, std::sqrt(0.5f), 1e-4f);
}

}  // namespace

namespace {

// Two engines in one process, each with its own physics system and a box at the same
// place: a query of one system never meets the other engine's box.
struct PhysicsWorld {
  engine::BoxCollider* AddBox() {
    return engine.activeScene().CreateNode("Box")->AddComponent<engine::BoxCollider>();
  }
  engine::Engine engine;
  // Declared after the engine, so it is destroyed before the engine it was built on. It stays null
  // until a test creates it, which lets a test add colliders first.
  std::unique_ptr<engine::PhysicsSystem> physics;
};

TEST(PhysicsSystemEngines, EachSystemQueriesOnlyItsOwnEngine) {
  PhysicsWorld first, second;
  first.physics = std::make_unique<engine::PhysicsSystem>(first.engine);
  second.physics = std::make_unique<engine::PhysicsSystem>(second.engine);
  engine::BoxCollider* ours = first.AddBox();
  engine::BoxCollider* theirs = second.AddBox();
  RaycastHit hit;
  ASSERT_TRUE(first.physics->Raycast({0, 5, 0}, kDown, hit));
  EXPECT_EQ(hit.collider, ours);
  ASSERT_TRUE(second.physics->Raycast({0, 5, 0}, kDown, hit));
  EXPECT_EQ(hit.collider, theirs);
  EXPECT_EQ(first.physics->colliderCount(), 1u);

  theirs->SetEnabled(false);
  // The first engine's box is still enabled at the same spot, so a hit here could only come from
  // mixing up the systems.
  EXPECT_FALSE(second.physics->Raycast({0, 5, 0}, kDown, hit)) << "not the first engine's box";
  EXPECT_EQ(second.physics->colliderCount(), 0u);
}

TEST(PhysicsSystemEngines, ASystemTakesInCollidersEnabledBeforeItAndLetsGoWhenItGoesFirst) {
  PhysicsWorld world;
  // Enabled while no system exists, so the system made next has to collect it rather than be told
  // of it.
  engine::BoxCollider* box = world.AddBox();
  world.physics = std::make_unique<engine::PhysicsSystem>(world.engine);
  RaycastHit hit;
  ASSERT_TRUE(world.physics->Raycast({0, 5, 0}, kDown, hit));
  EXPECT_EQ(hit.collider, box);

  // The collider outlives the system: disabling it afterwards touches no freed list,
  // and the next system lists it again.
  world.physics.reset();
  box->SetEnabled(false);
  world.physics = std::make_unique<engine::PhysicsSystem>(world.engine);
  // The box was disabled before this system was made, so it is not found until it is enabled
  // again.
  EXPECT_FALSE(world.physics->Raycast({0, 5, 0}, kDown, hit));
  box->SetEnabled(true);
  ASSERT_TRUE(world.physics->Raycast({0, 5, 0}, kDown, hit));
  EXPECT_EQ(hit.collider, box);
}

}  // namespace
