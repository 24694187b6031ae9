/*
 * Places a follower, with or without a parent, lets the engine step, and compares where
 * SyncWorldPos put it. Normal mode is judged in world space and the two local modes in the
 * parent's space. A second test covers the changing cases: no node to follow, a moving one and a
 * destroyed one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/framework/SyncWorldPos.h"

namespace {

using game::SyncWorldPos;
using Type = SyncWorldPos::SyncPosType;

struct ParentPlacement {
  glm::vec3 position;
  glm::vec3 eulerDeg;
  float scale;
};

struct Case {
  const char* name;
  Type type;
  std::optional<ParentPlacement> parent;  // none: the follower is a scene root
  glm::vec3 target;                       // the followed node's world position
  glm::vec3 offset;
  float minY;
  // Read for the two local modes only. Normal is checked against target + offset in world space,
  // so its row just carries zeros.
  glm::vec3 expectedLocal;
};

// A yaw of 90° turns the parent's +z to world +x and its +x to world -z.
const ParentPlacement kTurned{{1, 1, 2}, {0, 90, 0}, 2.0f};

// The turned LocalXZ row, worked through: the target (5, 6, -4) lies (4, 5, -6) from the parent at
// (1, 1, 2). World +x is the parent's +z, so z = 4 / 2 = 2; world -z is its +x, so x = 6 / 2 = 3.
// The offset makes that (3.5, 0.2, 2), with y taken from the offset alone. In the LocalY dip, -2 -
// 1 = -3 is raised to minY 0 before 0.1 is added, hence 0.1 and not 0.
const Case kCases[] = {
    {"normal: world position plus offset, whatever the parent", Type::Normal, kTurned, {5, 3, -4}, {0, 1, 0}, 0,
     {0, 0, 0}},
    {"local y: the height above the parent", Type::LocalY, ParentPlacement{{7, 1, 7}, {0, 0, 0}, 1}, {9, 3.5f, 9},
     {0.5f, 0.25f, -1}, 0, {0.5f, 2.75f, -1}},
    {"local y: a dip below the parent stops at minY", Type::LocalY, ParentPlacement{{0, 1, 0}, {0, 0, 0}, 1}, {0, -2, 0},
     {0, 0.1f, 0}, 0, {0, 0.1f, 0}},
    {"local y without a parent measures from the world's zero", Type::LocalY, std::nullopt, {3, 1.5f, 3}, {0, 0, 0}, 0,
     {0, 1.5f, 0}},
    {"local xz: the ground position in the turned, scaled parent's space", Type::LocalXZ, kTurned, {5, 6, -4},
     {0.5f, 0.2f, 0}, 0, {3.5f, 0.2f, 2}},
    {"local xz without a parent keeps the world's x and z", Type::LocalXZ, std::nullopt, {4, 9, -2}, {1, 1, 1}, 0,
     {5, 1, -1}},
};

TEST(SyncWorldPos, FollowsTheNodeInEachMode) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::Node* target = scene.CreateNode("Target");
    target->transform().SetPosition(c.target);
    engine::Node* parent = nullptr;
    if (c.parent) {
      parent = scene.CreateNode("Parent");
      parent->transform().SetLocalPosition(c.parent->position);
      parent->transform().SetLocalEulerAngles(c.parent->eulerDeg);
      parent->transform().SetLocalScale(glm::vec3(c.parent->scale));
    }
    engine::Node* follower = parent ? parent->CreateChild("Follower") : scene.CreateNode("Follower");
    auto* sync = follower->AddComponent<SyncWorldPos>();
    sync->syncNode = target;
    sync->syncType = c.type;
    sync->offset = c.offset;
    sync->minY = c.minY;
    // All settings are in place before the first step, so one frame must be enough to reach the
    // final position.
    engine.Step(1 / 60.0f);

    if (c.type == Type::Normal) {
      const glm::vec3 world = follower->transform().position();
      const glm::vec3 expected = c.target + c.offset;
      EXPECT_NEAR(world.x, expected.x, 1e-4f);
      EXPECT_NEAR(world.y, expected.y, 1e-4f);
      EXPECT_NEAR(world.z, expected.z, 1e-4f);
    } else {
      const glm::vec3 local = follower->transform().localPosition();
      EXPECT_NEAR(local.x, c.expectedLocal.x, 1e-4f);
      EXPECT_NEAR(local.y, c.expectedLocal.y, 1e-4f);
      EXPECT_NEAR(local.z, c.expectedLocal.z, 1e-4f);
    }
  }
}

TEST(SyncWorldPos, KeepsFollowingAMovingNodeAndStaysPutWithoutOne) {
  engine::Engine engine;
  engine::Node* target = engine.activeScene().CreateNode("Target");
  engine::Node* follower = engine.activeScene().CreateNode("Follower");
  follower->transform().SetPosition({1, 2, 3});
  auto* sync = follower->AddComponent<SyncWorldPos>();
  engine.Step(1 / 60.0f);
  EXPECT_EQ(follower->transform().position(), glm::vec3(1, 2, 3)) << "nothing to follow: it stays";

  sync->syncNode = target;
  target->transform().SetPosition({0, 0, 10});
  engine.Step(1 / 60.0f);
  // Moved again after a frame of following, so a position read only once, when the node was
  // assigned, would leave the follower at z = 10.
  target->transform().SetPosition({0, 0, 12});
  engine.Step(1 / 60.0f);
  EXPECT_EQ(follower->transform().position(), glm::vec3(0, 0, 12));

  // sync->syncNode is not cleared by hand: the component has to notice by itself that its node is
  // gone.
  engine::DestroyImmediate(target);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(follower->transform().position(), glm::vec3(0, 0, 12)) << "a destroyed node is not followed";
}

}  // namespace
