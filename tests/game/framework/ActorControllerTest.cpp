/*
 * Steps a real engine at 60 frames a second to test how animation states reach an actor and how a
 * walker follows a path. State changes start in the animator, pass through the hook components on
 * the model and arrive both at the handler's subscribers and at the actor above. A walk runs
 * across frames after Move returns, turning towards each point and calling back on arrival with a
 * flag that marks the last one. The tests therefore advance frames before they look at the
 * results.
 */
#include <stack>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/motion/Animator.h"
#include "game/framework/ActorController.h"
#include "game/framework/StateMachineHandler.h"

namespace {

using engine::Node;

// Calls the base version first, so the actor's normal reaction still takes place, and then notes
// the name for the test.
class RecordingActor : public game::ActorController {
 public:
  void OnAnimEnter(const std::string& animName) override {
    ActorController::OnAnimEnter(animName);
    entered.push_back(animName);
  }
  void OnAnimExit(const std::string& animName) override {
    ActorController::OnAnimExit(animName);
    exited.push_back(animName);
  }
  std::vector<std::string> entered, exited;
};

class Walker : public game::ActorMoveController {
 public:
  std::vector<glm::vec3> lookedAt;

 protected:
  // Records the target in place of the base behaviour, so the list shows one entry for each point
  // the walk turns to.
  void LookAt(const glm::vec3& target) override { lookedAt.push_back(target); }
};

class ActorTest : public ::testing::Test {
 protected:
  // Without this system in the engine, stepping frames would not advance the animators.
  ActorTest() { engine.AddSystem(&animators); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1 / 60.0f);
  }
  // Steps before it tests, so a result of 1 means the condition held after the first frame, and a
  // condition already true still costs one frame. Returns -1 if the limit runs out.
  template <class Pred>
  int FramesUntil(Pred done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      engine.Step(1 / 60.0f);
      if (done()) return i;
    }
    return -1;
  }
  Node* NewNode(const char* name) { return engine.activeScene().CreateNode(name); }

  engine::Engine engine;
  engine::AnimatorSystem animators;
};

// An actor above a model whose animator reports two states and a clip event.
class StateRelayTest : public ActorTest {
 protected:
  // The actor sits on the root while the animator and the hooks sit on the child, so state changes
  // have to travel up to it. The names reported are the hook texts, not the state names: entering
  // Run reports "Running".
  StateRelayTest() {
    auto controller = engine::AnimatorController::FromJson(nlohmann::ordered_json::parse(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "default": "Idle",
      "states": [
        {"name": "Idle", "onEnter": "Idle", "onExit": "IdleDone", "transitions": [{"to": "Run", "when": [{"param": "Go"}]}]},
        {"name": "Run", "length": 1, "loop": true, "onEnter": "Running", "events": [{"time": 0.5, "name": "Step"}]}
      ]})"), "relay test");
    Node* root = NewNode("Hero");
    model = root->CreateChild("Model");
    animator = model->AddComponent<engine::Animator>(controller);
    handler = model->AddComponent<game::StateMachineHandler>();
    model->AddComponent<game::OnEnterStateMachine>();
    model->AddComponent<game::OnExitStateMachine>();
    actor = root->AddComponent<RecordingActor>();
  }
  Node* model = nullptr;
  engine::Animator* animator = nullptr;
  game::StateMachineHandler* handler = nullptr;
  RecordingActor* actor = nullptr;
};

TEST_F(StateRelayTest, StateHooksReachTheNearestActorWithOrWithoutSubscribers) {
  engine::CaptureLog log;
  Frames(1);
  EXPECT_EQ(actor->entered, std::vector<std::string>{"Idle"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnAnimEnter:Idle"));

  EXPECT_EQ(actor->Anim(), nullptr) << "the actor's own node has no animator";
  actor->DoTrigger("Go");  // nothing without an animator
  Frames(1);
  EXPECT_TRUE(actor->exited.empty());

  // Given the child's animator explicitly, the actor can now pass the trigger on; the same call
  // had no effect before.
  actor->animator = animator;
  actor->DoTrigger("Go");
  Frames(1);
  EXPECT_EQ(actor->exited, std::vector<std::string>{"IdleDone"}) << "no subscriber on the handler, still relayed";
  EXPECT_EQ(actor->entered.back(), "Running");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnAnimExit:IdleDone"));
}

TEST_F(StateRelayTest, TheHandlerRaisesStateChangesAndClipEventsToItsSubscribers) {
  std::vector<std::string> enters, exits, events;
  // Subscribed before the first frame, because entering the default state is reported during it.
  handler->onStateEnterEvent.Add([&](const std::string& name) { enters.push_back(name); });
  handler->onStateExitEvent.Add([&](const std::string& name) { exits.push_back(name); });
  handler->onAnimationEvent.Add([&](const std::string& name) { events.push_back(name); });
  Frames(1);
  animator->SetTrigger("Go");
  // 40 frames are about 0.67 s, past the event at 0.5 s but short of its next turn in the loop at
  // 1.5 s, so Step is raised once.
  Frames(40);
  EXPECT_EQ(enters, (std::vector<std::string>{"Idle", "Running"}));
  EXPECT_EQ(exits, std::vector<std::string>{"IdleDone"});
  EXPECT_EQ(events, std::vector<std::string>{"Step"});
}

TEST_F(ActorTest, AnActorTakesTheAnimatorOfItsOwnNode) {
  Node* node = NewNode("Actor");
  auto* animator = node->AddComponent<engine::Animator>();
  auto* actor = node->AddComponent<RecordingActor>();
  EXPECT_EQ(actor->Anim(), animator);
}

TEST_F(ActorTest, AWalkGoesThroughItsPointsAndReportsEachOne) {
  auto* walker = NewNode("Walker")->AddComponent<Walker>();
  const std::vector<glm::vec3> path = {{1, 0, 0}, {2, 0, 0}, {2, 0, 1}};
  std::vector<bool> ends;
  walker->Move(path, [&](bool end) { ends.push_back(end); });
  EXPECT_TRUE(walker->isMoving());
  // Half a second at 60 frames a second is 30 frames, with one frame of tolerance for rounding.
  EXPECT_NEAR(FramesUntil([&] { return ends.size() == 1; }, 100), 30, 1) << "1 unit at 2 units a second";
  FramesUntil([&] { return !walker->isMoving(); }, 200);
  EXPECT_EQ(ends, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(walker->lookedAt, path);
  // Further frames show that a finished walk does not call back again.
  Frames(30);
  EXPECT_EQ(ends.size(), 3u);
}

TEST_F(ActorTest, AStackIsWalkedFromItsTopAndLeftEmpty) {
  auto* walker = NewNode("Walker")->AddComponent<Walker>();
  std::stack<glm::vec3> path;
  // Pushed from 4 down to 1, so the point at x = 1 is on top and is walked to first.
  for (float x : {4.0f, 3.0f, 2.0f, 1.0f}) path.push({x, 0, 0});
  int reached = 0;
  walker->Move(path, [&](bool) { ++reached; });
  // Move takes the points out of the caller's own stack before it returns, not as they are
  // reached.
  EXPECT_TRUE(path.empty());
  FramesUntil([&] { return !walker->isMoving(); }, 400);
  EXPECT_EQ(reached, 4);
  EXPECT_EQ(walker->lookedAt, (std::vector<glm::vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
}

TEST_F(ActorTest, ANewWalkReplacesTheOneUnderWay) {
  auto* walker = NewNode("Walker")->AddComponent<Walker>();
  int oldCalls = 0;
  std::vector<bool> newEnds;
  walker->Move(std::vector<glm::vec3>{{5, 0, 0}, {6, 0, 0}}, [&](bool) { ++oldCalls; });
  // Ten frames at 2 units a second cover about a third of a unit, so the first point at x = 5 is
  // still far off when the new walk takes over.
  Frames(10);
  walker->Move(std::vector<glm::vec3>{{0, 0, -1}}, [&](bool end) { newEnds.push_back(end); });
  FramesUntil([&] { return !walker->isMoving(); }, 200);
  // A further second of frames gives the old walk time to show itself if it were still running, by
  // a callback or by moving the walker off its target.
  Frames(60);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(newEnds, std::vector<bool>{true});
  EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(0, 0, -1)), 0, 0.05f);
}

// An empty vector and an empty stack each log one warning and call nobody back. The walk under way
// is ended where it stands, and its callback is dropped with it.
TEST_F(ActorTest, AnEmptyPathStopsTheWalkWithAWarning) {
  auto* walker = NewNode("Walker")->AddComponent<Walker>();
  int calls = 0;
  walker->Move(std::vector<glm::vec3>{{5, 0, 0}}, [&](bool) { ++calls; });
  Frames(5);
  engine::CaptureLog log;
  walker->Move(std::vector<glm::vec3>{}, [&](bool) { ++calls; });
  std::stack<glm::vec3> none;
  walker->Move(none, [&](bool) { ++calls; });
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_FALSE(walker->isMoving());
  const glm::vec3 stopped = walker->transform().position();
  Frames(60);
  EXPECT_EQ(walker->transform().position(), stopped);
  EXPECT_EQ(calls, 0);
}

}  // namespace
