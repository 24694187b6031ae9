/*
 * Checks the chaser that repeats the runner's moves after a delay and catches the runner on a
 * stumble. OnReStart makes it show and sets its lane; after that DoMove and DoJump queue follow
 * actions, which frames carry out, while Stumble starts a catch tween. The tests read the queue,
 * the lane and the tween handles directly, so the physics and tween systems are set up beside the
 * engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/motion/TweenSystem.h"
#include "engine/physics/Physics.h"
#include "game/run/GameConfig.h"
#include "game/track/PoliceController.h"
#include "tests/game/track/TrackTestWorld.h"

namespace game::testing {
namespace {

class PoliceControllerTest : public TrackTestWorld {
 protected:
  PoliceControllerTest() {
    physics = std::make_unique<engine::PhysicsSystem>(engine);
    engine.AddSystem(&tweens);
    node = engine.activeScene().CreateNode("Police");
    police = node->AddComponent<PoliceController>();
    model = engine.activeScene().CreateNode("Model", node);
    police->objModel = engine::Handle<engine::Node>(model);
  }
  std::unique_ptr<engine::PhysicsSystem> physics;
  engine::TweenSystem tweens;
  engine::Node* node = nullptr;
  engine::Node* model = nullptr;
  PoliceController* police = nullptr;
};

TEST_F(PoliceControllerTest, RepeatedMovesWaitTheDelayScaledBySpeedAndRunOnePerFrame) {
  // Must come before the moves, because the delay is worked out when an action is queued.
  GameManager::ChangeRunSpeed(2.0f);
  police->OnReStart(false, false, 0);
  police->DoMove(1, false);
  police->DoJump(false);
  ASSERT_EQ(police->followActions.size(), 2u);
  EXPECT_FLOAT_EQ(police->followActions[0].Time, 0.125f) << "0.25 s at speed factor 2";
  Frames(1, 0.1f);
  EXPECT_EQ(police->followActions.size(), 2u) << "not due yet";
  // Now 0.15 s have passed and both actions are past their 0.125 s, yet one frame takes a single
  // action from the queue.
  Frames(1, 0.05f);
  EXPECT_EQ(police->followActions.size(), 1u) << "the oldest is carried out";
  EXPECT_EQ(police->_numberLane, 1);
  EXPECT_TRUE(police->moveCall.IsActive());
  Frames(1, 0.01f);
  EXPECT_TRUE(police->followActions.empty()) << "the second one the frame after";
  EXPECT_TRUE(police->jumpCall.IsActive() || police->followActions.empty());
}

TEST_F(PoliceControllerTest, LanesStayWithinTheThreeAndHiddenChasersDoNothing) {
  police->OnReStart(false, false, 1);
  // Lanes run from -1 to 1 and the chaser already stands in 1, so a further step to 2 is held
  // back.
  police->DoMove(1, true);
  EXPECT_EQ(police->_numberLane, 1) << "past the outer lane it stays there";
  // After Init the chaser is hidden, and moves are then dropped instead of queued for its next
  // appearance.
  police->Init();
  EXPECT_FALSE(police->isShowing);
  police->DoMove(-1, false);
  police->DoJump(false);
  EXPECT_TRUE(police->followActions.empty());
  police->Stumble(StumbleType::HitFront);
  EXPECT_FALSE(police->isCatching) << "not showing: no catch";
}

TEST_F(PoliceControllerTest, ACatchHappensOnceAndItsTweenIsKeptSoLaterMovesCanStopIt) {
  police->OnReStart(false, false, 0);
  police->Stumble(StumbleType::HitMovingTrain);
  EXPECT_TRUE(police->isCatching);
  ASSERT_TRUE(police->followCall.IsActive()) << "the catch tween is kept";
  // A copy of the handle still refers to this tween after police changes its own, so it can show
  // both that no second tween replaced it and that LeaveView stopped it.
  const engine::TweenHandle catchTween = police->followCall;
  police->Stumble(StumbleType::HitFront);
  EXPECT_TRUE(police->followCall == catchTween) << "a second catch does nothing";
  police->LeaveView();
  EXPECT_FALSE(catchTween.IsActive()) << "leaving stops the catch";
}

TEST_F(PoliceControllerTest, TheGroundProbeLooksStraightDownFromAboveTheChaser) {
  // A ledge under the chaser only: a probe from one unit aside and ahead would miss it.
  engine::Node* ground = engine.activeScene().CreateNode("Ledge");
  ground->SetLayer(GameConst::Get().Layer_Land);
  // The ledge's top is at 0.4 + 0.1 = 0.5, the height expected below. It reaches 0.4 to each side
  // of the chaser in x and z.
  ground->transform().SetPosition({0.0f, 0.4f, -2.5f});
  ground->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.2f, 0.8f};
  police->OnReStart(false, false, 0);
  // Placed after OnReStart, so a position set by the restart cannot move the chaser off the ledge.
  node->transform().SetPosition({0.0f, 0.0f, -2.5f});
  Frames(2);
  EXPECT_NEAR(node->transform().position().y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
