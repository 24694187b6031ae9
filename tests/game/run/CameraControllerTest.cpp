/*
 * Moves a target by hand, steps the engine and checks where the camera rig comes to rest. The
 * fixture plays the intro through first, so the tests begin with the follow running. They then
 * send the notifications of a run, such as a jump, a landing or a tunnel, and step long enough for
 * the motion to end. Two positions are involved: the rig's own, which follows the target and
 * shakes, and the camera's local one, which the intro and the arches move.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/motion/Animator.h"
#include "engine/motion/TweenSystem.h"
#include "game/run/CameraController.h"

namespace {

using game::CameraController;

// The camera-rig template following a target that the tests move by hand.
class CameraRig : public ::testing::Test {
 protected:
  static constexpr float kDtSec = 1.0f / 60.0f;

  CameraRig() {
    engine.AddSystem(&store);
    engine.AddSystem(&animators);
    engine.AddSystem(&tweens);
    target = engine.activeScene().CreateNode("Target");
    rig = store.Instantiate("run/CameraRig", nullptr)->GetComponent<CameraController>();
    rig->followTarget = target;
    Frames(1);
    rig->Init();
    rig->OnStart([this] { ++introEnds; });
    // Two seconds, enough for the intro to finish and fire the callback above.
    Frames(120);
  }
  // The systems are declared after the engine and so are destroyed before it; shutting down here
  // happens while they still exist.
  ~CameraRig() override { engine.Shutdown(); }

  // A fixed step makes the results independent of the machine's speed.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDtSec);
  }
  // Holds the target at a height for long enough for the smoothing to settle.
  void HoldAt(glm::vec3 p, int frames = 120) {
    target->transform().SetPosition(p);
    Frames(frames);
  }
  float RigY() const { return rig->transform().localPosition().y; }

  engine::Engine engine;
  engine::AssetStore store{engine::ContentRoot()};
  engine::AnimatorSystem animators;
  engine::TweenSystem tweens;
  engine::Node* target = nullptr;
  CameraController* rig = nullptr;
  int introEnds = 0;
};

TEST_F(CameraRig, TheIntroStartsTheRunOnceAndHandsOverToTheFollow) {
  EXPECT_EQ(introEnds, 1);
  EXPECT_TRUE(rig->followEnabled);
  EXPECT_FALSE(rig->animator.get()->enabled());
  // Sends the start event by hand once more; the count has to stay at 1.
  rig->node().GetComponent<game::StateMachineHandler>()->OnAnimationEvent("StartPlay");
  EXPECT_EQ(introEnds, 1) << "a second event does not start a second run";
  const glm::vec3 camera = rig->Camera()->transform().localPosition();
  EXPECT_NEAR(glm::distance(camera, rig->basePosition), 0.0f, 1e-3f) << "the intro ends on the resting place";
}

// The first argument of OnJump is the take-off height, the second says whether the shoes are worn.
// With shoes from 0, a hero at 3.5 is within 4 and the rig stays at 0, while one at 9 draws it to
// 9 - 4 = 5. In the fall, 0.5 is 5.5 below the rig at 6, which is past the limit of 5, so the rig
// follows down.
TEST_F(CameraRig, HeightRules) {
  struct Case {
    const char* name;
    std::function<void(CameraController&)> notify;
    float startY;  // the target's height when the rule starts (the rig settled there)
    float targetY;
    float expectRigY;
  };
  const Case cases[] = {
      {"a jump holds the height", [](CameraController& c) { c.OnJump(0, false); }, 0, 2, 0},
      {"shoes hold the take-off height up to 4 above it", [](CameraController& c) { c.OnJump(0, true); }, 0, 3.5f, 0},
      {"then follow 4 below the hero", [](CameraController& c) { c.OnJump(0, true); }, 0, 9, 5},
      {"a fall 5 below the rig follows even mid-jump", [](CameraController& c) { c.OnJump(6, false); }, 6, 0.5f, 0.5f},
      {"a flight never aims above 25.5", [](CameraController& c) { c.OnFly(); }, 0, 40, 25.5f},
      {"landing follows again", [](CameraController& c) {
         c.OnJump(0, false);
         c.OnLand();
       }, 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the rule of the case before, or the rig would not follow the target to this case's
    // starting height.
    rig->OnLand();
    HoldAt({0, c.startY, 0});
    c.notify(*rig);
    HoldAt({0, c.targetY, 0});
    // Smoothing only draws near its goal, hence the wide tolerance.
    EXPECT_NEAR(RigY(), c.expectRigY, 0.05f);
  }
}

// The target goes past the track on both sides; the rig has to stop at 3.07 either way.
TEST_F(CameraRig, XStaysOnTheTrack) {
  HoldAt({4, 0, 0});
  EXPECT_NEAR(rig->transform().localPosition().x, 3.07f, 1e-3f);
  HoldAt({-4, 0, 0});
  EXPECT_NEAR(rig->transform().localPosition().x, -3.07f, 1e-3f);
}

// The steps build on each other: each tunnel call acts on the state that the one before it left
// behind.
TEST_F(CameraRig, Tunnels) {
  const glm::vec3 base = rig->basePosition;
  rig->OnEnterTunnel(true);
  EXPECT_TRUE(rig->InArch());
  EXPECT_FALSE(rig->followY);
  rig->OnEnterTunnel(false);
  EXPECT_TRUE(rig->InArch()) << "a second top changes nothing";
  Frames(60);
  EXPECT_NEAR(rig->Camera()->transform().localPosition().y, base.y - rig->tunnelOffsetY, 1e-3f);
  rig->OnLeaveTunnel(true, false);
  EXPECT_FALSE(rig->InTunnel());
  EXPECT_FALSE(rig->followY) << "leaving an arch mid-jump leaves the height alone";
  Frames(60);
  EXPECT_NEAR(rig->Camera()->transform().localPosition().y, base.y, 1e-3f);

  // A tunnel that is no arch caps the rig's height.
  rig->OnEnterTunnel(false);
  HoldAt({0, 15, 0});
  EXPECT_LE(RigY(), rig->tunnelMaxY + 1e-4f);

  // A restart in the middle of the arch's camera move ends it at rest.
  rig->OnLeaveTunnel(false, false);
  rig->OnEnterTunnel(true);
  // Ten frames stop the camera part of the way down. The sixty after the restart give a move that
  // was still alive time to pull the camera off its resting place, so the check would notice it.
  Frames(10);
  rig->OnRestart(false);
  Frames(60);
  EXPECT_NEAR(rig->Camera()->transform().localPosition().y, base.y, 1e-3f);
  EXPECT_FALSE(rig->InTunnel());
}

TEST_F(CameraRig, TheShakeIsLaidOverTheFollow) {
  HoldAt({2, 1, 0});
  const glm::vec3 rest = rig->transform().localPosition();
  rig->DoShakePosition(0.15f);
  float furthest = 0.0f;
  // The shake swings back and forth, so the largest distance over the frames is kept rather than
  // the last one. It has to be visible, above 0.02, yet within 0.15 * 1.5 = 0.225.
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    furthest = std::max(furthest, glm::distance(rig->transform().localPosition(), rest));
  }
  EXPECT_GT(furthest, 0.02f);
  EXPECT_LE(furthest, 0.15f * 1.5f);
  Frames(20);
  EXPECT_NEAR(glm::distance(rig->transform().localPosition(), rest), 0.0f, 1e-3f) << "back on the follow when it ends";
}

TEST_F(CameraRig, AMoveOfTheRigByOthersShowsThroughTheFollow) {
  HoldAt({0, 0, 0});
  engine::Tween::LocalMoveZ(rig->transform(), -7.0f, 1.0f);
  // One frame more than the tween's second, so that it has surely ended. If the follow wrote its
  // own z over the tween's, the rig would not be found behind -5.
  Frames(61);
  EXPECT_LT(rig->transform().localPosition().z, -5.0f) << "the crash's camera move backs away";
}

}  // namespace
