/*
 * Exercises the effect pool. MakeEffect hands out a node built from a named template or taken from
 * the pool, Remove(true) puts it back, and the timed shows remove the effect themselves when their
 * keep time ends. Because nodes are reused, the tests compare node addresses to tell a pooled
 * object from a new one, and use handles where a node or a hand-out may end. Tests move time along
 * with Frames and FramesUntil for frame timers and with AfterMs for the delayed show.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/effects/EffectController.h"
#include "game/framework/effects/EffectManager.h"
#include "game/framework/effects/EffectMoveController.h"
#include "tests/game/framework/FrameworkFixture.h"

namespace {

using engine::Handle;
using engine::Node;
using game::EffectBase;
using game::EffectController;
using game::EffectHandle;
using game::EffectManager;

class EffectManagerTest : public game::testing::FrameworkFixture {
 protected:
  EffectManagerTest() {
    manager = EffectManager::Init(nullptr);
    Frames(1);
  }
  // The predicate is static and the tests store lambdas in it that capture their own locals. Left
  // in place, it would outlive those locals and be called by a later test.
  ~EffectManagerTest() override { EffectController::isGamePaused = nullptr; }

  EffectController* Make(const char* name = "Coin_collect") { return manager->MakeEffect<EffectController>(name); }
  // Both conditions are needed: an effect just made without a parent also sits under the root but
  // is active, and one hidden by Remove(false) is inactive but not in the pool.
  static bool Pooled(Node* effect) {
    return !effect->activeSelf() && effect->parent() == EffectManager::root.get();
  }

  EffectManager* manager = nullptr;
};

TEST_F(EffectManagerTest, EffectsAreMadeFromTheirTemplateUnderThePoolRoot) {
  EffectController* effect = Make();
  ASSERT_NE(effect, nullptr);
  Node& object = effect->node();
  EXPECT_EQ(object.name(), "Coin_collect");
  EXPECT_EQ(object.parent(), EffectManager::root.get());
  EXPECT_EQ(EffectManager::root->name(), "Effects");
  EXPECT_EQ(effect->EffectName, "Coin_collect");
  EXPECT_TRUE(effect->MakeByManager);
  auto* particles = object.GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(particles->isPlaying()) << "the burst plays when the effect is made";
}

TEST_F(EffectManagerTest, EveryEffectTheGameShowsHasATemplateWithParticles) {
  const char* const names[] = {"Coin_collect",      "Pickup_glow000",  "Pickup_glow001",     "Pickup_glow002",
                               "Pickup_glow003",    "Pickup_smoke001", "Impact_smoke",       "resurrection_smoke",
                               "resurrection_glow", "Lightstrip_001",  "Fall into",          "Teleportation",
                               "ground_roll_smoke", "Eff_dizzy",       "Through_leaf",       "Through_splash",
                               "Through_Feather"};
  // Captures from before the first effect is made, so an error logged for any of the names shows
  // up in the check after the loop.
  engine::CaptureLog log;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EffectController* effect = Make(name);
    ASSERT_NE(effect, nullptr);
    std::vector<engine::ParticleSystem*> particles;
    effect->node().GetComponentsInChildren(particles);
    EXPECT_FALSE(particles.empty());
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].message;
}

TEST_F(EffectManagerTest, ThePoolHandsBackTheOldestRemovedObjectFirst) {
  EffectController* a = Make();
  EffectController* b = Make();
  ASSERT_TRUE(a && b);
  Node* objectA = &a->node();
  Node* objectB = &b->node();
  EXPECT_NE(objectA, objectB);

  a->Remove(true);
  b->Remove(true);
  EXPECT_TRUE(Pooled(objectA));
  EXPECT_TRUE(Pooled(objectB));
  EXPECT_EQ(manager->PooledCount("Coin_collect"), 2u);

  // The pool is a queue per name: a went in first and comes out first, then b. With the count back
  // at 0, the next call has to build a third node.
  EffectController* again = Make();
  EXPECT_EQ(&again->node(), objectA);
  EXPECT_TRUE(objectA->activeSelf());
  EXPECT_EQ(again, a) << "the template's controller stays on the pooled object";
  EXPECT_EQ(&Make()->node(), objectB);
  EXPECT_EQ(manager->PooledCount("Coin_collect"), 0u);
  Node* third = &Make()->node();
  EXPECT_NE(third, objectA);
  EXPECT_NE(third, objectB);
}

TEST_F(EffectManagerTest, HandlesReadEmptyOnceTheEffectIsPooledOrDestroyed) {
  // The template's controller stays on the pooled object and is handed out again.
  EffectController* lasting = Make();
  // An EffectHandle stands for one hand-out, not for the component. The pointer in lasting stays
  // usable after Remove, so only the handle can tell that this use has ended.
  const EffectHandle<EffectController> first(lasting);
  lasting->Remove(true);
  EXPECT_FALSE(first) << "pooled: that hand-out is over";
  EffectController* reused = Make();
  EXPECT_EQ(reused, lasting);
  EXPECT_FALSE(first) << "a later hand-out does not revive an old handle";
  EXPECT_TRUE(EffectHandle<EffectController>(reused));

  // With AutoRemove the component goes, and the next hand-out adds a fresh one.
  auto* mover = manager->MakeEffect<game::EffectMoveController>("Impact_smoke");
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(mover->AutoRemove);
  const Handle<Node> object(&mover->node());
  const EffectHandle<game::EffectMoveController> kept(mover);
  mover->Remove(true);
  EXPECT_FALSE(kept);
  // Lets a frame pass between removal and reuse. The count of one below then shows that the old
  // mover did not stay on the node beside the fresh one.
  Frames(1);
  auto* fresh = manager->MakeEffect<game::EffectMoveController>("Impact_smoke");
  EXPECT_EQ(&fresh->node(), object.get());
  std::vector<game::EffectMoveController*> movers;
  fresh->node().GetComponents(movers);
  EXPECT_EQ(movers.size(), 1u);

  EffectController* destroyed = Make();
  const EffectHandle<EffectController> gone(destroyed);
  engine::Destroy(&destroyed->node());
  // Checked without stepping a frame: the handle reads empty as soon as Destroy has been called.
  EXPECT_FALSE(gone);

  EffectController* hidden = Make();
  const EffectHandle<EffectController> stillOut(hidden);
  hidden->Remove(false);
  EXPECT_TRUE(stillOut) << "hidden is still handed out";
}

TEST_F(EffectManagerTest, AMissingTemplateGivesNothingAndOneErrorLine) {
  engine::CaptureLog log;
  EXPECT_EQ(manager->MakeEffect<EffectController>("no such effect"), nullptr);
  // The same request with a parent, since a missing template must give null on that path too.
  EXPECT_EQ(manager->MakeEffect<EffectController>("no such effect", engine.activeScene().CreateNode("Parent")), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find effect. Name:no such effect"));
  EXPECT_EQ(manager->PooledCount("no such effect"), 0u);
}

// Runs the same one-second show twice, once ending in the pool and once only switched off under
// its holder. The second round takes the object pooled by the first, which brings the count from 1
// back to 0, so the expected 0 holds there.
TEST_F(EffectManagerTest, TimedShowRemovesAfterItsKeepTime) {
  struct Case {
    bool autoDestory;
    bool pooled;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.autoDestory);
    Node* holder = engine.activeScene().CreateNode("Holder");
    EffectController* effect = manager->MakeEffect<EffectController>("Coin_collect", holder);
    Node* object = &effect->node();
    int calls = 0;
    effect->Show(glm::vec3(1, 2, 3), 1.0f, c.autoDestory, [&] { ++calls; });
    EXPECT_EQ(object->transform().position(), glm::vec3(1, 2, 3));

    const int frames = FramesUntil([&] { return !object->activeSelf(); }, 120);
    EXPECT_NEAR(frames, 60, 1) << "1 s at 60 frames a second";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Pooled(object), c.pooled);
    EXPECT_EQ(object->parent() == holder, !c.pooled) << "only deactivated where it stands";
    EXPECT_EQ(manager->PooledCount("Coin_collect"), c.pooled ? 1u : 0u);
    // A pooled effect has already moved from the holder to the root and survives this; one that
    // was only deactivated goes with its holder.
    engine::Destroy(holder);
    Frames(1);
  }
}

TEST_F(EffectManagerTest, ATimerEndsForGoodWhenItsEffectIsDeactivatedFirst) {
  Node* holder = engine.activeScene().CreateNode("Holder");
  EffectController* effect = manager->MakeEffect<EffectController>("Coin_collect", holder);
  Node* object = &effect->node();
  int calls = 0;
  // The timer needs 60 frames and gets 30 before the holder is switched off. The 120 frames after
  // it is switched on again would be enough for a resumed or a restarted timer, so zero calls
  // means it was dropped.
  effect->Show(1.0f, true, [&] { ++calls; });
  Frames(30);
  holder->SetActive(false);
  Frames(60);
  holder->SetActive(true);
  Frames(120);
  EXPECT_EQ(calls, 0);
  // activeSelf is the node's own flag: switching the holder off and on does not change it.
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(object->parent(), holder);
  EXPECT_EQ(manager->PooledCount("Coin_collect"), 0u);
}

TEST_F(EffectManagerTest, ThePauseAwareTimerCountsOnlyUnpausedFrames) {
  bool paused = false;
  EffectController::isGamePaused = [&] { return paused; };
  EffectController* effect = Make("resurrection_glow");
  Node* object = &effect->node();
  int calls = 0;
  effect->ShowSyncPause(glm::vec3(0), 2.0f, true, [&] { ++calls; });
  // Uses up 60 of the 120 frames that 2 s need. The 180 paused frames add nothing, so about 60 are
  // left once play goes on.
  Frames(60);
  paused = true;
  Frames(180);
  EXPECT_TRUE(object->activeSelf()) << "three paused seconds count for nothing";
  paused = false;
  const int frames = FramesUntil([&] { return !object->activeSelf(); }, 120);
  EXPECT_NEAR(frames, 60, 2) << "gone 2 s of unpaused play after the call, about 5 s in all";
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Pooled(object));

  // Without a predicate nothing is ever paused.
  EffectController::isGamePaused = nullptr;
  EffectController* plain = Make("resurrection_glow");
  Node* plainObject = &plain->node();
  plain->ShowSyncPause(glm::vec3(0), 1.0f, true);
  EXPECT_NEAR(FramesUntil([&] { return !plainObject->activeSelf(); }, 120), 61, 2);
}

TEST_F(EffectManagerTest, ThePauseAwareTimerWithNoKeepTimeRemovesOnTheNextFrame) {
  const struct {
    float keepTime;
    bool paused;
  } cases[] = {{0.0f, false}, {0.0f, true}, {-1.0f, false}, {-1.0f, true}};
  bool paused = false;
  EffectController::isGamePaused = [&] { return paused; };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "keep time " << c.keepTime << (c.paused ? ", paused" : ""));
    paused = c.paused;
    EffectController* effect = Make("resurrection_glow");
    Node* object = &effect->node();
    int calls = 0;
    effect->ShowSyncPause(glm::vec3(0), c.keepTime, true, [&] { ++calls; });
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(FramesUntil([&] { return !object->activeSelf(); }, 30), 1);
    // Runs on after the removal so that a second callback would be counted.
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Pooled(object));
  }
  EffectController::isGamePaused = nullptr;
}

TEST_F(EffectManagerTest, RemovingDestroysWhatThePoolCannotTake) {
  struct Case {
    const char* what;
    std::function<EffectBase*()> make;
  };
  // The last case destroys the manager, which Make needs, so cases that call Make have to come
  // before it.
  const Case cases[] = {
      {"not made by the manager",
       [&] { return engine.activeScene().CreateNode("Loose")->AddComponent<EffectController>(); }},
      {"made without a name",
       [&] {
         EffectController* e = Make();
         // The pool is sorted by effect name, so an effect without one has no place to return to.
         e->EffectName.clear();
         return e;
       }},
      {"made before the manager went away",
       [&] {
         EffectController* e = Make();
         engine::Destroy(&manager->node());
         return e;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EffectBase* effect = c.make();
    // Taken before Remove, as the effect itself must not be touched afterwards. The handle has to
    // read empty at once, without a frame in between.
    const Handle<Node> object(&effect->node());
    effect->Remove(true);
    EXPECT_FALSE(object) << "destroyed, not pooled";
  }
}

TEST_F(EffectManagerTest, AnEffectMadeUnderAParentSitsAtItsOriginUnrotated) {
  Node* parent = engine.activeScene().CreateNode("Parent");
  parent->transform().SetPosition(glm::vec3(5, 0, 2));
  parent->transform().SetEulerAngles(glm::vec3(0, 90, 0));
  EffectController* first = Make();
  // Leaves a position and a tilt on the node before pooling it, so the next hand-out has to reset
  // both instead of inheriting them.
  first->transform().SetPosition(glm::vec3(9, 9, 9));
  first->transform().SetEulerAngles(glm::vec3(30, 0, 0));
  first->Remove(true);

  EffectController* effect = manager->MakeEffect<EffectController>("Coin_collect", parent);
  ASSERT_EQ(&effect->node(), &first->node()) << "a pooled object is placed the same way";
  EXPECT_EQ(effect->node().parent(), parent);
  EXPECT_EQ(effect->transform().localPosition(), glm::vec3(0));
  // Local rotation is the identity, so in the world the effect still turns with its parent's 90°
  // yaw.
  EXPECT_EQ(effect->transform().localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(effect->transform().position(), glm::vec3(5, 0, 2));
}

TEST_F(EffectManagerTest, ADelayedShowWaitsRealTimeThenShowsAtItsTargetAndRemovesItself) {
  Node* target = engine.activeScene().CreateNode("Target");
  target->transform().SetPosition(glm::vec3(0, 1, 4));
  EffectController* effect = Make("resurrection_glow");
  Node* object = &effect->node();
  int calls = 0;
  effect->DelayShowAsync(target, 0.5f, 5.0f, true, [&] { ++calls; });
  EXPECT_FALSE(object->activeSelf());
  target->transform().SetPosition(glm::vec3(0, 2, 4));  // the position when the delay ends counts
  // One millisecond short of the 0.5 s delay the effect is still hidden; the next one shows it.
  AfterMs(499);
  EXPECT_FALSE(object->activeSelf());
  AfterMs(1);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(object->transform().position(), glm::vec3(0, 2, 4));
  AfterMs(5000);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Pooled(object));

  // Pooled and handed out to someone else meanwhile: the old sequence leaves it alone.
  EffectController* early = Make("resurrection_glow");
  ASSERT_EQ(&early->node(), object);
  early->DelayShowAsync(target, 0.1f, 0.2f, true, [&] { ++calls; });
  // Ends the 0.1 s delay, so the effect is showing and its 0.2 s keep time is running when it is
  // pooled.
  AfterMs(100);
  early->Remove(true);
  EffectController* other = Make("resurrection_glow");
  ASSERT_EQ(&other->node(), object);
  // Goes well past the point where the old keep time would have ended. Acting on it would hide the
  // new user's effect or raise calls to 2.
  AfterMs(500);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(calls, 1);
}

}  // namespace
