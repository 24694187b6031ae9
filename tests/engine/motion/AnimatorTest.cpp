/*
 * Steps animators through a real engine and checks the state they are in, their clocks, what they
 * write to nodes and the hooks and events they send. Controllers are inline JSON; MakeAnimator
 * puts a listener and an animator on one node, and Frames steps the engine in fixed slices. The
 * listener appends to a journal that tests compare whole, so order and frame numbers count as much
 * as content. Parameters set between steps are acted on in the next step, while Play and Sample
 * act at once. The controller loader tests at the end need no engine and check results and log
 * messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Node;
using Lines = std::vector<std::string>;

constexpr float kDt = 0.125f;

// The second argument names the source in messages, and several tests compare warnings that
// contain "test controller". A controller that fails validation comes back null, while text that
// is not JSON makes parse throw.
std::shared_ptr<const AnimatorController> Controller(const char* json) {
  return AnimatorController::FromJson(nlohmann::ordered_json::parse(json), "test controller");
}

// Writes every hook and event it gets, with the frame number, into a shared journal.
class Listener : public engine::Component, public engine::AnimatorStateListener {
 public:
  // The journal is borrowed and must outlive the calls made to this listener. The tag goes before
  // each note, so that several listeners can share one journal and still be told apart.
  Listener(Lines* journal, std::string tag = "") : journal_(journal), tag_(std::move(tag)) {}
  void OnStateEnter(const std::string& name) override { Note("enter " + name); }
  void OnStateExit(const std::string& name) override { Note("exit " + name); }
  void OnAnimationEvent(const std::string& name) override {
    Note("event " + name);
    // The note is written before the throw, so the journal shows that the event arrived even
    // though its handler failed.
    if (name == "Throw") throw std::runtime_error("bad event");
  }

 private:
  void Note(const std::string& what) {
    // The first step is frame 1. A hook that runs between steps, for example from Play, is stamped
    // with the number of the last step.
    journal_->push_back(std::to_string(time().frameCount) + " " + tag_ + what);
  }
  Lines* journal_;
  std::string tag_;
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() { engine.AddSystem(&animators); }
  // Members are destroyed in reverse order, so animators goes before engine. Removing it here ends
  // the registration while both still exist.
  ~AnimatorTest() override { engine.RemoveSystem(&animators); }

  // Without a node this makes a new one called "actor", the name the warning tests expect. Calling
  // it again adds another actor to the same scene; they are all stepped together and write to the
  // same journal.
  Animator* MakeAnimator(const char* json, Node* node = nullptr) {
    if (!node) node = engine.activeScene().CreateNode("actor");
    auto controller = Controller(json);
    EXPECT_TRUE(controller);
    // The listener is already on the node when the animator takes its first step, so the entry
    // into the default state is journaled too.
    node->AddComponent<Listener>(&journal);
    return node->AddComponent<Animator>(controller);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kDt);
  }

  engine::Engine engine;
  engine::AnimatorSystem animators;
  Lines journal;
};

// "onEnter" and "onExit" hold the name passed to the hook, and a state without one is silent:
// leaving Wave adds no line to the journal. With no "default" member the first state, Run, is the
// default. Jump lists its trigger transition ahead of its timed one, so a set Wave trigger can cut
// it short.
constexpr const char* kJumper = R"({
  "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Wave", "type": "trigger"}],
  "states": [
    {"name": "Run", "onEnter": "Run", "onExit": "Run",
     "transitions": [{"to": "Jump", "when": [{"param": "Jump"}]}]},
    {"name": "Jump", "length": 0.5, "onEnter": "Jump", "onExit": "Jump",
     "transitions": [{"to": "Wave", "when": [{"param": "Wave"}]}, {"to": "Run", "exitTime": 1}]},
    {"name": "Wave", "length": 0.5, "onEnter": "Wave", "transitions": [{"to": "Run", "exitTime": 1}]}
  ]
})";

TEST(AnimatorSystems, EachAdvancesOnlyTheAnimatorsOfItsEngine) {
  // Two engines in one process (a tool beside the game, two test worlds): stepping
  // one must leave the other's animators where they are.
  engine::Engine first;
  engine::AnimatorSystem firstAnimators;
  first.AddSystem(&firstAnimators);
  engine::Engine second;
  engine::AnimatorSystem secondAnimators;
  second.AddSystem(&secondAnimators);
  const auto controller = Controller(kJumper);
  Animator* ours = first.activeScene().CreateNode("ours")->AddComponent<Animator>(controller);
  Animator* theirs = second.activeScene().CreateNode("theirs")->AddComponent<Animator>(controller);

  for (int i = 0; i < 3; ++i) second.Step(kDt);
  // Adding an animator does not enter a state; the name stays empty until the first step of its
  // own engine.
  EXPECT_EQ(ours->currentStateName(), "");
  EXPECT_EQ(ours->stateTimeSec(), 0.0f);
  EXPECT_TRUE(theirs->IsInState("Run"));
  EXPECT_GT(theirs->stateTimeSec(), 0.0f);

  first.Step(kDt);
  EXPECT_TRUE(ours->IsInState("Run"));
  EXPECT_EQ(theirs->stateTimeSec(), 3 * kDt);  // untouched by the first engine's frame
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionConsumesItOrItIsReset) {
  Animator* a = MakeAnimator(kJumper);
  Frames(1);
  a->SetTrigger("Wave");  // nothing in Run uses it
  Frames(3);
  EXPECT_TRUE(a->IsInState("Run"));
  EXPECT_TRUE(a->IsTriggerSet("Wave"));

  a->SetTrigger("Jump");
  // Wave is still set and Jump could use it, yet the animator stops in Jump: a frame that has
  // taken one transition does not go on to the next state's transitions.
  Frames(1);
  EXPECT_FALSE(a->IsTriggerSet("Jump"));  // consumed by Run -> Jump
  EXPECT_TRUE(a->IsTriggerSet("Wave"));   // not named by that transition
  EXPECT_TRUE(a->IsInState("Jump"));
  Frames(1);
  EXPECT_TRUE(a->IsInState("Wave"));  // the stale trigger fires the first transition that can use it
  EXPECT_FALSE(a->IsTriggerSet("Wave"));

  a->SetTrigger("Jump");
  a->ResetTrigger("Jump");
  a->SetTrigger("Wave");
  a->ResetAllTriggers();
  EXPECT_FALSE(a->IsTriggerSet("Jump"));
  EXPECT_FALSE(a->IsTriggerSet("Wave"));

  // A trigger set while the animator is off is dropped when it comes back.
  a->SetEnabled(false);
  a->SetTrigger("Jump");
  a->SetEnabled(true);
  // Back in Run, the default state, after the restart. Wave could not have got there by itself,
  // since its exit time needs 0.5 s, or 4 frames. Two frames also give a surviving Jump trigger
  // time to show itself.
  Frames(2);
  EXPECT_TRUE(a->IsInState("Run"));
  EXPECT_FALSE(a->IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, ATransitionExitsTheOldStateBeforeEnteringTheNewOne) {
  Animator* a = MakeAnimator(kJumper);
  Frames(1);
  a->SetTrigger("Jump");
  Frames(1);
  // Transitions are tested before the clock advances. Jump is entered in frame 2 and already plays
  // 0.125 s there, reaches 0.5 s at the end of frame 5, and is left in frame 6.
  Frames(4);  // Jump plays its 0.5 s, then leaves at its exit time
  EXPECT_EQ(journal, (Lines{"1 enter Run", "2 exit Run", "2 enter Jump", "6 exit Jump", "6 enter Run"}));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndSkipTheirOwnStateUnlessAllowed) {
  Animator* a = MakeAnimator(R"({
    "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Again", "type": "trigger"}],
    "states": [
      {"name": "Run", "onEnter": "Run", "onExit": "Run", "transitions": [{"to": "Idle", "when": [{"param": "Hit"}]}]},
      {"name": "Idle", "onEnter": "Idle"},
      {"name": "Stumble", "length": 1, "onEnter": "Stumble", "onExit": "Stumble"}
    ],
    "anyState": [
      {"to": "Stumble", "when": [{"param": "Hit"}]},
      {"to": "Stumble", "when": [{"param": "Again"}], "canTransitionToSelf": true}
    ]
  })");
  Frames(1);
  a->SetTrigger("Hit");
  Frames(1);
  EXPECT_TRUE(a->IsInState("Stumble"));  // the any-state transition wins over Run's own
  a->SetTrigger("Hit");
  // Hit stays set because the only transition that names it from here leads to Stumble itself and
  // lacks canTransitionToSelf. It does not block the list either: the Again entry after it is
  // still reached in frame 5.
  Frames(2);
  EXPECT_TRUE(a->IsTriggerSet("Hit"));  // no transition to itself
  a->SetTrigger("Again");
  Frames(1);
  EXPECT_FALSE(a->IsTriggerSet("Again"));
  EXPECT_EQ(journal, (Lines{"1 enter Run", "2 exit Run", "2 enter Stumble", "5 exit Stumble", "5 enter Stumble"}));
  // Stumble had played 0.375 s over frames 2 to 4. Re-entering it sets the clock to 0, and the
  // same frame then adds its 0.125 s.
  EXPECT_FLOAT_EQ(a->stateTimeSec(), kDt);  // restarted
}

TEST_F(AnimatorTest, ConditionsCompareParameters) {
  // Conditions in one "when" list must all hold, and transitions are tried in the order written. A
  // bool condition without "op" and "value" asks for true. The defaults, Lane 1 and Speed 1, are
  // chosen so that no transition is open until a case changes something.
  constexpr const char* kGate = R"({
    "parameters": [{"name": "HasBoard", "type": "bool"}, {"name": "Lane", "type": "int", "default": 1},
                   {"name": "Speed", "type": "float", "default": 1}],
    "states": [
      {"name": "Wait", "transitions": [
        {"to": "Board", "when": [{"param": "HasBoard"}, {"param": "Lane", "op": "!=", "value": 0}]},
        {"to": "Fast", "when": [{"param": "Speed", "op": ">", "value": 1.5}, {"param": "HasBoard", "value": false}]},
        {"to": "Left", "when": [{"param": "Lane", "op": "<", "value": 0}]}
      ]},
      {"name": "Board"}, {"name": "Fast"}, {"name": "Left"}
    ]
  })";
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*set)(Animator&);
    const char* expected;
  };
  const Case cases[] = {
      {"nothing holds", [](Animator&) {}, "Wait"},
      {"bool and int", [](Animator& a) { a.SetBool("HasBoard", true); }, "Board"},
      {"bool but int equal", [](Animator& a) { a.SetBool("HasBoard", true); a.SetInt("Lane", 0); }, "Wait"},
      {"float above", [](Animator& a) { a.SetFloat("Speed", 2.0f); }, "Fast"},
      {"float not above", [](Animator& a) { a.SetFloat("Speed", 1.5f); }, "Wait"},
      {"int below", [](Animator& a) { a.SetInt("Lane", -1); }, "Left"},
      {"first that holds wins", [](Animator& a) { a.SetBool("HasBoard", true); a.SetFloat("Speed", 2.0f); }, "Board"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator* a = MakeAnimator(kGate);
    // Parameters can be set before the first step. That one step then enters Wait and also takes a
    // transition out of it, so a single frame decides each case.
    c.set(*a);
    Frames(1);
    EXPECT_EQ(a->currentStateName(), c.expected);
  }
}

TEST_F(AnimatorTest, ExitTimesWaitForTheClip) {
  Animator* once = MakeAnimator(R"({
    "states": [{"name": "Intro", "length": 1, "transitions": [{"to": "Done", "exitTime": 0.5}]}, {"name": "Done"}]
  })");
  // The exit time is a fraction of the length: 0.5 of 1 s is 4 frames. The test in frame 4 still
  // sees 0.375 s, so the state is left in frame 5.
  Frames(4);  // played 0.5 s by the end of this frame
  EXPECT_TRUE(once->IsInState("Intro"));
  Frames(1);
  EXPECT_TRUE(once->IsInState("Done"));

  // In a loop, an exit time below 1 opens from that fraction to the end of every loop.
  Animator* loop = MakeAnimator(R"({
    "parameters": [{"name": "Stop", "type": "bool"}],
    "states": [{"name": "Spin", "length": 1, "loop": true,
                "transitions": [{"to": "Still", "exitTime": 0.75, "when": [{"param": "Stop"}]}]},
               {"name": "Still"}]
  })");
  // The first loop went past 0.75 with Stop false, so that chance was missed and is not
  // remembered.
  Frames(10);  // 1.25 s: a quarter into the second loop
  loop->SetBool("Stop", true);
  // These frames test the fractions 0.25, 0.375, 0.5 and 0.625, all below 0.75, and end at 1.75.
  // The next frame sees 0.75 within the loop and leaves. normalizedTime keeps counting whole
  // loops, hence 1.75 and not 0.75.
  Frames(4);
  EXPECT_TRUE(loop->IsInState("Spin"));
  EXPECT_FLOAT_EQ(loop->normalizedTime(), 1.75f);
  Frames(1);
  EXPECT_TRUE(loop->IsInState("Still"));
}

TEST_F(AnimatorTest, ClipEventsArriveInTheFrameThatPassesThem) {
  Node* node = engine.activeScene().CreateNode("actor");
  // Added before the listener from MakeAnimator, so it is called first for each event. The child's
  // listener never appears in the journal: events go to the animator's own node, not to its
  // descendants.
  node->AddComponent<Listener>(&journal, "second ");
  Node* child = node->CreateChild("child");
  child->AddComponent<Listener>(&journal, "child ");
  MakeAnimator(R"({
    "states": [
      {"name": "Once", "length": 1, "events": [{"time": 1, "name": "End"}, {"time": 0, "name": "Start"},
                                              {"time": 0.25, "name": "Quarter"}, {"time": 0.3, "name": "Throw"}],
       "transitions": [{"to": "Loop", "exitTime": 1.5}]},
      {"name": "Loop", "length": 0.5, "loop": true, "events": [{"time": 0, "name": "Top"}, {"time": 0.25, "name": "Half"}]}
    ]
  })", node);
  engine::CaptureLog log;
  // Events fire by time, not in the order written, and one that lies exactly at the end of a frame
  // belongs to that frame: Quarter at 0.25 s comes in frame 2. Once runs on past its length to 1.5
  // s, so Loop starts in frame 13. Its clock reaches 0.5 s in frame 16, which wraps and fires Top
  // again.
  Frames(18);
  EXPECT_EQ(journal, (Lines{"1 second event Start", "1 event Start", "2 second event Quarter", "2 event Quarter",
                            "3 second event Throw", "3 event Throw", "8 second event End", "8 event End",
                            "13 second event Top", "13 event Top", "14 second event Half", "14 event Half",
                            "16 second event Top", "16 event Top", "18 second event Half", "18 event Half"}));
  // The exception is caught and logged. It stops neither the next listener, which gets Throw in
  // the same frame, nor later events.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad event"));
}

TEST_F(AnimatorTest, KeyframeTracksMoveADescendant) {
  Node* actor = engine.activeScene().CreateNode("actor");
  // Track paths start below the animator's node, so "Rig/Camera" leaves out "actor".
  Node* camera = actor->CreateChild("Rig")->CreateChild("Camera");
  Animator* a = MakeAnimator(R"({
    "states": [{"name": "Intro", "length": 1, "tracks": [
      {"path": "Rig/Camera", "property": "position", "tangents": "linear",
       "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 2, 4]}]},
      {"path": "Rig/Camera", "property": "rotation", "tangents": "linear",
       "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 90, 0]}]},
      {"path": "Rig/Camera", "property": "scale", "keys": [{"t": 0, "v": [2, 2, 2]}]},
      {"path": "Rig/Missing", "property": "scale", "keys": [{"t": 0, "v": [2, 2, 2]}]}
    ]}]
  })", actor);
  engine::CaptureLog log;
  // Four frames are half the clip, so linear tracks stand halfway: y is 1 of 2, and the turn is 45
  // of 90 degrees. A track with one key holds that value throughout.
  Frames(4);
  EXPECT_EQ(camera->transform().localPosition(), glm::vec3(0, 1, 2));
  EXPECT_NEAR(camera->transform().localEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(camera->transform().localScale(), glm::vec3(2));
  Frames(8);
  EXPECT_EQ(camera->transform().localPosition(), glm::vec3(0, 2, 4));  // held at the end
  // The missing node is reported once, not in each of the 12 frames, and the other tracks keep
  // working.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("MOTION: the animator on 'actor' has no node 'Rig/Missing' that 'test controller' animates"));

  // The animator stops when off, and starts over from its default state when back on.
  a->SetEnabled(false);
  Frames(2);
  a->SetEnabled(true);
  // Two frames after the restart are 0.25 s, a quarter of the way to (0, 2, 4). Had the clock been
  // kept, the camera would still be at the end.
  Frames(2);
  EXPECT_EQ(camera->transform().localPosition(), glm::vec3(0, 0.5f, 1));
}

// A track without a "path" acts on the animator's own node. Here that switches off the node the
// animator runs on, so only outside code can bring it back.
TEST_F(AnimatorTest, AnActiveTrackCanSwitchOffItsOwnNode) {
  Node* panel = engine.activeScene().CreateNode("panel");
  Animator* a = MakeAnimator(R"({
    "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"}],
    "states": [
      {"name": "Shown", "onEnter": "Shown"},
      {"name": "Hiding", "length": 0.25, "onEnter": "Hiding", "tracks": [
        {"property": "active", "keys": [{"t": 0.25, "v": false}]}]}
    ],
    "anyState": [{"to": "Hiding", "when": [{"param": "Hide"}]}, {"to": "Shown", "when": [{"param": "Show"}]}]
  })", panel);
  Frames(1);
  a->SetTrigger("Hide");
  Frames(1);
  // The clock is at 0.125 s and the only key is at 0.25 s. An active track leaves the node alone
  // until its first key, unlike a Curve, which holds its first value before it.
  EXPECT_TRUE(panel->activeSelf());  // not before its key
  a->SetTrigger("Hide");             // a second hide while hiding: left set, then dropped on the next show
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
  panel->SetActive(true);
  a->SetTrigger("Show");
  // If the leftover Hide had survived, its any-state entry comes before Show's and would have led
  // back to Hiding. The second frame gives that time to show.
  Frames(2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(a->IsInState("Shown"));
  EXPECT_EQ(journal, (Lines{"1 enter Shown", "2 enter Hiding", "4 enter Shown"}));
}

TEST_F(AnimatorTest, SpeedScalesTheClock) {
  Animator* a = MakeAnimator(R"({
    "parameters": [{"name": "Speed", "type": "float", "default": 1}],
    "states": [{"name": "Run", "length": 1, "loop": true, "speed": 2, "speedParameter": "Speed"}]
  })");
  Frames(1);
  // The factors multiply: 0.125 s times the animator's speed 1, the state's 2 and the parameter's
  // 1 gives 0.25 s. With the parameter at 0.5 the next frame adds 0.125 s.
  EXPECT_FLOAT_EQ(a->stateTimeSec(), 0.25f);
  a->SetFloat("Speed", 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(a->stateTimeSec(), 0.375f);
  a->speed = 0.0f;  // the pause
  Frames(3);
  EXPECT_FLOAT_EQ(a->stateTimeSec(), 0.375f);
  // A negative speed holds the clock as zero does; it does not play backwards.
  a->speed = -1.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(a->stateTimeSec(), 0.375f);
}

TEST_F(AnimatorTest, SwappingTheControllerStartsItsDefaultStateWithItsDefaults) {
  Animator* a = MakeAnimator(kJumper);
  Frames(1);
  a->SetTrigger("Jump");
  a->SetController(Controller(R"({
    "parameters": [{"name": "Turn", "type": "float", "default": 3}],
    "default": "Show", "states": [{"name": "Idle", "onEnter": "Idle"}, {"name": "Show", "onEnter": "Show"}]
  })"));
  // The new defaults can be read right after the swap, before any step.
  EXPECT_FLOAT_EQ(a->GetFloat("Turn"), 3.0f);
  Frames(1);
  EXPECT_TRUE(a->IsInState("Show"));
  // There is no "exit Run": the old state is dropped without its exit hook. The new default state
  // is entered in the next frame.
  EXPECT_EQ(journal, (Lines{"1 enter Run", "2 enter Show"}));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndHooksThatChangeTheStateWin) {
  Node* node = engine.activeScene().CreateNode("box");
  struct Redirect : engine::Component, engine::AnimatorStateListener {
    void OnStateEnter(const std::string& name) override {
      // Calls Play from inside the hook for Open. The nested call enters Opened, which does not
      // match, so it ends there.
      if (name == "Open") GetComponent<Animator>()->Play("Opened");
    }
  };
  // Must come before MakeAnimator adds the journal listener, so that the redirect happens while
  // that listener is still waiting to hear of Open.
  node->AddComponent<Redirect>();
  Animator* a = MakeAnimator(R"({
    "states": [{"name": "Closed", "onExit": "Closed"}, {"name": "Open", "onEnter": "Open", "onExit": "Open"},
               {"name": "Opened", "onEnter": "Opened"}]
  })", node);
  Frames(1);
  a->Play("Open");
  EXPECT_TRUE(a->IsInState("Opened"));
  // No "enter Open" is journaled: once a hook has changed the state, the remaining listeners are
  // not told about the entry it replaced. Its exit is still reported. All lines carry frame 1
  // because Play does not wait for a step.
  EXPECT_EQ(journal, (Lines{"1 exit Closed", "1 exit Open", "1 enter Opened"}));

  engine::CaptureLog log;
  a->Play("Ajar");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MOTION: the animator on 'box' has no state 'Ajar' in 'test controller'"));
}

TEST_F(AnimatorTest, SampleTakesTheTriggeredStateAndWritesItsFirstPoseWithoutMovingTheClock) {
  Animator* a = MakeAnimator(R"({
    "parameters": [{"name": "Pop", "type": "trigger"}],
    "states": [
      {"name": "Idle"},
      {"name": "Pop", "length": 1, "onEnter": "Pop", "events": [{"time": 0, "name": "Start"}],
       "tracks": [{"property": "scale", "tangents": "linear", "keys": [{"t": 0, "v": [0, 0, 1]}, {"t": 1, "v": [1, 1, 1]}]}]}
    ],
    "anyState": [{"to": "Pop", "when": [{"param": "Pop"}]}]
  })");
  Frames(1);
  a->SetTrigger("Pop");
  // Does the work of a frame without the time: it takes the transition, calls the enter hook,
  // fires the event at 0 and writes the pose at 0. The following step only advances from there, so
  // neither hook nor event comes twice.
  a->Sample();
  EXPECT_EQ(a->currentStateName(), "Pop");
  EXPECT_EQ(a->stateTimeSec(), 0.0f);
  EXPECT_EQ(a->node().transform().localScale(), glm::vec3(0, 0, 1));
  Frames(1);
  EXPECT_EQ(a->stateTimeSec(), kDt) << "one frame's time, not two";
  EXPECT_EQ(a->node().transform().localScale(), glm::vec3(kDt, kDt, 1));
  EXPECT_EQ(journal, (Lines{"1 enter Pop", "1 event Start"})) << "entered and started once";

  a->node().SetActive(false);
  a->SetTrigger("Pop");
  a->Sample();
  EXPECT_EQ(a->node().transform().localScale(), glm::vec3(kDt, kDt, 1)) << "an animator that is off stays where it is";
}

TEST_F(AnimatorTest, ParameterMistakesAreWarnedAndChangeNothing) {
  Animator* a = MakeAnimator(kJumper);
  // Starts after the setup, so the two lines counted below come from the two wrong calls alone.
  engine::CaptureLog log;
  a->SetBool("Jump", true);
  a->SetFloat("Height", 2.0f);
  EXPECT_FALSE(a->IsTriggerSet("Jump"));
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "MOTION: the animator on 'actor' cannot set 'Jump', which is a trigger, not a bool"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MOTION: the animator on 'actor' has no parameter 'Height' in 'test controller'"));
  // An index looked up once can stand in for the name in later calls.
  const int jump = a->ParameterIndex("Jump");
  a->SetTrigger(jump);
  EXPECT_TRUE(a->IsTriggerSet("Jump"));
}

// Each case holds one mistake and must give null and exactly one log line, made of the source
// name, the path to the member and the reason. Misspellings such as "lenght" are deliberate:
// unknown members are errors, not ignored.
TEST(AnimatorControllerTest, RejectsBadControllersWithThePlace) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"states": []})", "MOTION: c.json: states: a controller needs at least one state"},
      {R"({"states": [{"name": "A", "lenght": 1}]})", "MOTION: c.json: states[0].lenght: unknown member"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "B"}]}]})", "MOTION: c.json: states[0].transitions[0].to: no state named 'B'"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "MOTION: c.json: states[1].name: a second state named 'A'"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "when": [{"param": "X"}]}]}]})",
       "MOTION: c.json: states[0].transitions[0].when[0].param: no parameter named 'X'"},
      {R"({"parameters": [{"name": "T", "type": "trigger"}],
           "states": [{"name": "A", "transitions": [{"to": "A", "when": [{"param": "T", "op": "!="}]}]}]})",
       "MOTION: c.json: states[0].transitions[0].when[0]: a trigger condition is only \"== true\""},
      {R"({"parameters": [{"name": "F", "type": "float"}],
           "states": [{"name": "A", "transitions": [{"to": "A", "when": [{"param": "F", "value": 1}]}]}]})",
       "MOTION: c.json: states[0].transitions[0].when[0].op: a float is compared with \">\" or \"<\""},
      {R"({"states": [{"name": "A", "loop": true}]})", "MOTION: c.json: states[0].loop: a looping state needs a length of at least 0.01 s"},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "name": "E"}]}]})",
       "MOTION: c.json: states[0].events[0].time: outside the clip (0 to its length)"},
      {R"({"states": [{"name": "A", "length": 1, "tracks": [{"property": "colour", "keys": []}]}]})",
       "MOTION: c.json: states[0].tracks[0].property: expected \"position\", \"rotation\", \"scale\" or \"active\", not \"colour\""},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "canTransitionToSelf": true}]}]})",
       "MOTION: c.json: states[0].transitions[0].canTransitionToSelf: unknown member"},
      {R"({"parameters": [{"name": "N", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})",
       "MOTION: c.json: parameters[0].default: expected a whole number"},
      {R"({"default": "B", "states": [{"name": "A"}]})", "MOTION: c.json: default: no state named 'B'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture for each case keeps the count at one. The assertion on that count also guards
    // the access to lines()[0].
    engine::CaptureLog log;
    EXPECT_FALSE(AnimatorController::FromJson(nlohmann::ordered_json::parse(c.json), "c.json"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].message, c.expected);
  }
}

TEST(AnimatorControllerTest, LoadsFromAFile) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "motion_controllers";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::WriteWholeFile(folder / "good.json", R"({"default": "B", "states": [{"name": "A"}, {"name": "B"}]})"));
  ASSERT_TRUE(engine::WriteWholeFile(folder / "bad.json", "{\"states\": ["));
  const auto good = AnimatorController::Load(folder / "good.json");
  ASSERT_TRUE(good);
  // The default state is stored as an index into "states", so "B" is 1.
  EXPECT_EQ(good->defaultState(), 1);

  engine::CaptureLog log;
  EXPECT_FALSE(AnimatorController::Load(folder / "bad.json"));
  // This file is never written, which separates a failed read from the failed parse of the cut-off
  // bad.json.
  EXPECT_FALSE(AnimatorController::Load(folder / "none.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad.json: not valid JSON"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MOTION: cannot read the animator controller"));
}

}  // namespace
