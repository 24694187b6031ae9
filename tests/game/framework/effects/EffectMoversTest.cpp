/*
 * Checks effects that move or are bound to something: effects following a parent, timed moves to a
 * target, groups that switch between child parts, and a line drawn between two points. Bound
 * effects come from the EffectManager and go back to its pool, while the movers, groups and the
 * linker sit on nodes built by hand. The groups run in phases, showing one part at a time and
 * destroying their own node at the end, so they are watched through a handle.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "game/framework/effects/EffectController.h"
#include "game/framework/effects/EffectGroup.h"
#include "game/framework/effects/EffectLinker.h"
#include "game/framework/effects/EffectManager.h"
#include "game/framework/effects/EffectMoveController.h"
#include "tests/game/framework/FrameworkFixture.h"

namespace {

using engine::Handle;
using engine::Node;
using game::EffectController;
using game::EffectManager;
using game::EffectMoveController;
using game::EffectMoveType;

class EffectMoversTest : public game::testing::FrameworkFixture {
 protected:
  EffectMoversTest() {
    manager = EffectManager::Init(nullptr);
    Frames(1);
  }
  Node* NewNode(const char* name) { return engine.activeScene().CreateNode(name); }
  // Passing true binds the effect to the parent: it takes over the parent's position but not its
  // rotation, and goes to the pool when the parent is destroyed. The maker only marks who asked
  // for it and may be null.
  EffectController* Bound(Node* parent, engine::Object* maker, const char* name = "Eff_dizzy") {
    return manager->MakeEffect<EffectController>(name, parent, true, maker);
  }

  EffectManager* manager = nullptr;
};

TEST_F(EffectMoversTest, BoundEffectsFollowTheirParentsPositionButNotTinyMoves) {
  Node* head = NewNode("Head");
  head->transform().SetPosition(glm::vec3(0, 2, 0));
  EffectController* effect = Bound(head, nullptr);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), glm::vec3(0, 2, 0)) << "put there at once";
  Frames(1);

  head->transform().SetPosition(glm::vec3(4, 2, 1));
  head->transform().SetEulerAngles(glm::vec3(0, 90, 0));
  Frames(1);
  EXPECT_EQ(effect->transform().position(), glm::vec3(4, 2, 1));
  EXPECT_EQ(effect->transform().rotation(), glm::quat(1, 0, 0, 0)) << "only the position follows";

  // Moves the effect away first, so any following would be seen as a jump back to the head.
  // 1.000001f is a different float from 1, so the follow has to ignore changes this small instead
  // of testing for equality.
  effect->transform().SetPosition(glm::vec3(9, 9, 9));
  head->transform().SetPosition(glm::vec3(4, 2, 1.000001f));
  Frames(1);
  EXPECT_EQ(effect->transform().position(), glm::vec3(9, 9, 9));
}

TEST_F(EffectMoversTest, DestroyingAParentRemovesEveryEffectBoundToIt) {
  Node* parent = NewNode("Parent");
  // Handles, because the effects must outlive the parent: a destroyed node would read empty here
  // instead of leaving a dangling pointer.
  std::vector<Handle<Node>> effects;
  for (int i = 0; i < 3; ++i) effects.emplace_back(&Bound(parent, nullptr)->node());
  engine::Destroy(parent);
  Frames(1);
  for (const auto& effect : effects) {
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->parent(), EffectManager::root.get());
  }
  EXPECT_EQ(manager->PooledCount("Eff_dizzy"), 3u);
}

TEST_F(EffectMoversTest, RemovingByMakerTakesOnlyThatMakersEffects) {
  Node* parent = NewNode("Parent");
  Node* a = NewNode("MakerA");
  Node* b = NewNode("MakerB");
  Node* fromA1 = &Bound(parent, a)->node();
  Node* fromB = &Bound(parent, b)->node();
  // Made after b's effect, so the matches are not neighbours and the removal has to carry on past
  // one it keeps.
  Node* fromA2 = &Bound(parent, a)->node();
  manager->RemoveParentEffectWithMaker(parent, a);
  EXPECT_FALSE(fromA1->activeSelf());
  EXPECT_FALSE(fromA2->activeSelf());
  ASSERT_TRUE(fromB->activeSelf());

  Frames(1);
  // Moves the parent after the removal, which shows both that b's binding still works and that a's
  // are gone.
  parent->transform().SetPosition(glm::vec3(0, 0, 7));
  Frames(1);
  EXPECT_EQ(fromB->transform().position(), glm::vec3(0, 0, 7)) << "b's effect stays bound";
  EXPECT_NE(fromA1->transform().position(), glm::vec3(0, 0, 7)) << "a pooled effect no longer follows";
}

TEST_F(EffectMoversTest, APooledEffectLeavesItsOldParentBehind) {
  Node* oldParent = NewNode("Old");
  EffectController* first = Bound(oldParent, nullptr);
  Node* object = &first->node();
  first->Remove(true);  // through the template's controller, not the binding
  EffectController* again = manager->MakeEffect<EffectController>("Eff_dizzy");
  ASSERT_EQ(&again->node(), object);
  // A keep time of 0 in Show leaves the effect up until it is removed, unlike ShowSyncPause, which
  // removes it on the next frame.
  again->Show(glm::vec3(1, 1, 1), 0, true);
  Frames(1);

  oldParent->transform().SetPosition(glm::vec3(5, 5, 5));
  Frames(1);
  EXPECT_EQ(object->transform().position(), glm::vec3(1, 1, 1));
  engine::Destroy(oldParent);
  Frames(1);
  EXPECT_TRUE(object->activeSelf()) << "the old parent's end does not remove its next user's effect";
}

TEST_F(EffectMoversTest, MovesReachTheirTargetOnceByType) {
  struct Case {
    const char* what;
    EffectMoveType type;
    // Its meaning depends on the type: units per second for Line, but the duration in seconds for
    // lerp. Line at 10 covers 5 units in 0.5 s, or 30 frames, and lerp at 1 has to end within
    // about 60.
    float speed;
    glm::vec3 target;
    int earliest, latest;  // arrival frame, at 60 frames a second
  };
  // An easing move slows down near the target, so it comes within a frame's step of it early.
  const Case cases[] = {
      {"line at 10 over 5 units", EffectMoveType::Line, 10.0f, glm::vec3(0, 0, 5), 29, 31},
      {"lerp over 1 s", EffectMoveType::lerp, 1.0f, glm::vec3(3, 0, 4), 2, 61},
      {"lerp over no time", EffectMoveType::lerp, 0.0f, glm::vec3(3, 0, 4), 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* mover = NewNode("Mover")->AddComponent<EffectMoveController>();
    int ends = 0;
    mover->MoveTo(c.type, c.target, c.speed, [&] { ++ends; });
    EXPECT_TRUE(mover->Moving());
    const int frames = FramesUntil([&] { return !mover->Moving(); }, 200);
    EXPECT_GE(frames, c.earliest);
    EXPECT_LE(frames, c.latest);
    // Compared exactly: arrival sets the position to the target itself, not to wherever the last
    // step ended.
    EXPECT_EQ(mover->transform().position(), c.target);
    // Runs on after arrival, so an end callback raised again on later frames would be counted.
    Frames(10);
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(EffectMoversTest, ALineMoveAtNoSpeedStaysWhereItIs) {
  auto* mover = NewNode("Mover")->AddComponent<EffectMoveController>();
  // At speed 0 the target is out of reach, so the move neither ends nor jumps there, and it goes
  // on reporting Moving.
  mover->MoveTo(EffectMoveType::Line, glm::vec3(0, 0, 5), 0.0f, nullptr);
  Frames(60);
  EXPECT_TRUE(mover->Moving());
  EXPECT_EQ(mover->transform().position(), glm::vec3(0));
}

TEST_F(EffectMoversTest, MovesTurnTheEffectTowardsTheTarget) {
  auto* mover = NewNode("Mover")->AddComponent<EffectMoveController>();
  mover->MoveTo(EffectMoveType::Parabola, glm::vec3(5, 0, 0), 1.0f, nullptr);
  // Read without stepping a frame: the turn happens inside MoveTo.
  const glm::vec3 forward = mover->transform().forward();
  EXPECT_NEAR(forward.x, 1, 1e-5f);
  EXPECT_NEAR(forward.z, 0, 1e-5f);
  // Straight up from the origin, where looking at the target runs parallel to the usual up axis
  // and a plain look rotation has no defined roll.
  mover->MoveTo(EffectMoveType::Parabola, glm::vec3(0, 7, 0), 1.0f, nullptr);
  EXPECT_NEAR(mover->transform().forward().y, 1, 1e-5f);

  // The 2D form points the up axis at the target and leaves z out. With z counted, up.x would be
  // -3 / 9.49, about -0.32, instead of -1.
  mover->MoveTo_2D(EffectMoveType::Parabola, glm::vec3(-3, 0, 9), 1.0f, nullptr);
  const glm::vec3 up = mover->transform().up();
  EXPECT_NEAR(up.x, -1, 1e-5f);
  EXPECT_NEAR(up.y, 0, 1e-5f);
  Frames(30);
  EXPECT_EQ(mover->transform().position(), glm::vec3(0)) << "a parabola move has no motion of its own";
}

// Adds a hand-built group to the mover fixture, held by a handle that reads empty once the group
// destroys itself.
class EffectGroupTest : public EffectMoversTest {
 protected:
  // A group at the origin with its parts as inactive children.
  template <class Group>
  Group* MakeGroup(std::initializer_list<const char*> parts) {
    Node* root = NewNode("Group");
    // The parts start inactive, so one that is active later was switched on by the group.
    for (const char* part : parts) root->CreateChild(part)->SetActive(false);
    group = root;
    return root->AddComponent<Group>();
  }
  // Looks the part up through group, so it may only be called while the group still exists.
  Node* Part(const char* name) { return group->Find(name); }
  Handle<Node> group;
};

TEST_F(EffectGroupTest, MoveFlashTravelsFlashesAndDestroysItself) {
  auto* effect = MakeGroup<game::EffectGroup_MoveFlash>({"Move", "Flash"});
  effect->Init("Move", "Flash");
  int calls = 0;
  effect->Show(glm::vec3(0), glm::vec3(0, 0, 2), 4.0f, 0.5f, EffectMoveType::Line, [&] { ++calls; });
  EXPECT_TRUE(Part("Move")->activeSelf());
  // 2 units at speed 4 take 0.5 s, about 30 frames, and the flash another 30, so both waits end
  // well inside their limit of 60.
  FramesUntil([&] { return Part("Flash")->activeSelf(); }, 60);
  EXPECT_FALSE(Part("Move")->activeSelf());
  EXPECT_EQ(group->transform().position(), glm::vec3(0, 0, 2));
  FramesUntil([&] { return !group; }, 60);
  EXPECT_FALSE(group) << "destroyed when the flash is over";
  EXPECT_EQ(calls, 1);
}

TEST_F(EffectGroupTest, MoveKeepFlashKeepsWithoutEndUntilStopKeep) {
  auto* effect = MakeGroup<game::EffectGroup_MoveKeepFlash>({"Move", "Keep", "Flash"});
  effect->Init("Move", "Keep", "Flash");
  group->transform().SetEulerAngles(glm::vec3(0, 45, 0));
  // The numbers after the target are speed, keep time and flash time. A keep time of 0 means no
  // end, so after 0.5 s of travel the group stays in its keep phase.
  effect->Show(glm::vec3(0), glm::vec3(3, 0, 0), 6.0f, 0.0f, 0.25f);
  FramesUntil([&] { return Part("Keep")->activeSelf(); }, 60);
  EXPECT_EQ(group->transform().rotation(), glm::quat(1, 0, 0, 0)) << "turned back on arrival";
  Frames(600);
  EXPECT_TRUE(Part("Keep")->activeSelf());
  EXPECT_FALSE(Part("Flash")->activeSelf());

  effect->StopKeep();
  // StopKeep switches the parts within the call, without waiting for a frame.
  EXPECT_FALSE(Part("Keep")->activeSelf());
  EXPECT_TRUE(Part("Flash")->activeSelf());
  EXPECT_NEAR(FramesUntil([&] { return !group; }, 60), 15, 1) << "the last flash time, 0.25 s";
}

TEST_F(EffectGroupTest, MoveKeepFlashWithAKeepTimeRunsToItsEnd) {
  auto* effect = MakeGroup<game::EffectGroup_MoveKeepFlash>({"Move", "Keep", "Flash"});
  effect->Init("Move", "Keep", "Flash");
  effect->Show(glm::vec3(0), glm::vec3(1, 0, 0), 60.0f, 0.5f, 0.5f);
  EXPECT_NEAR(FramesUntil([&] { return !group; }, 200), 62, 2) << "one frame's travel, then 0.5 s kept and 0.5 s of flash";
}

TEST_F(EffectGroupTest, AGroupWithoutItsPartsSaysSo) {
  auto* effect = MakeGroup<game::EffectGroup_MoveFlash>({"Move"});
  engine::CaptureLog log;
  effect->Init("Move", "Flash");
  // With Flash missing the group must refuse to start: Show logs an error and leaves even the Move
  // part inactive.
  effect->Show(glm::vec3(0), glm::vec3(1, 0, 0), 1.0f, 1.0f, EffectMoveType::Line, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no child 'Flash'"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not set up"));
  EXPECT_FALSE(Part("Move")->activeSelf());
}

TEST_F(EffectMoversTest, ALinkerDrawsFromItsOriginAndGoesAfterItsKeepTime) {
  Node* object = NewNode("Link");
  auto* line = object->CreateChild("Line")->AddComponent<engine::LineRenderer>();
  auto* linker = object->AddComponent<game::EffectLinker>();
  linker->keepTime = 0.5f;
  linker->Show(glm::vec3(1, 0, 0), glm::vec3(1, 3, 4));
  EXPECT_EQ(object->transform().position(), glm::vec3(1, 0, 0));
  ASSERT_EQ(line->positions.size(), 2u);
  EXPECT_EQ(line->positions[0], glm::vec3(0));
  // The line's points are relative to the node, which moved to the start: (1, 3, 4) - (1, 0, 0) =
  // (0, 3, 4). That is why useWorldSpace has to be off.
  EXPECT_EQ(line->positions[1], glm::vec3(0, 3, 4));
  EXPECT_FALSE(line->useWorldSpace);
  const Handle<Node> link(object);
  AfterMs(499);
  EXPECT_TRUE(link);
  AfterMs(1);
  EXPECT_FALSE(link) << "not made by the manager: destroyed";

  // No LineRenderer on or below this node: Show has to log a warning and return instead of using a
  // null renderer.
  auto* lonely = NewNode("Lonely")->AddComponent<game::EffectLinker>();
  engine::CaptureLog log;
  lonely->Show(glm::vec3(0), glm::vec3(1));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "EffectLinker lineRenderer is null."));
}

}  // namespace
