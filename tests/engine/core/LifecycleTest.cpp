/*
 * Runs an engine one Step at a time and checks what components and coroutine tasks see of it.
 * Recorder components append "tag:hook" lines to the vector behind the global journal, which the
 * fixture points at its own events, so a test can compare the exact order of hooks. Created and
 * enabled hooks run during the calls that add or activate, while starts and updates wait for the
 * next Step. The task tests wait on game time, on a clock moved by hand or on a fixed step, and
 * check which Step resumes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"

namespace {

using engine::Engine;
using engine::Node;

// Global because the actions in the case table are plain function pointers, which cannot capture
// the fixture.
std::vector<std::string>* journal = nullptr;

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string tag = "c") : tag_(std::move(tag)) {}
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started"); }
  void Update() override { Note("update"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  // The null check matters after TearDown: the fixture's engine is destroyed later than that, and
  // any hook running so late must not touch the journal.
  void Note(const char* what) {
    if (journal) journal->push_back(tag_ + ":" + what);
  }
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &events; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> events;
  Engine engine;
};

struct LifecycleCase {
  const char* name;
  void (*act)(Engine&);
  std::vector<std::string> expected;
};

TEST_F(LifecycleTest, HookOrderByHowTheComponentArrives) {
  const LifecycleCase cases[] = {
      {"added to an active node",
       [](Engine& e) {
         // Created and enabled run inside AddComponent; started and update come from the Step that
         // follows.
         e.activeScene().CreateNode("a")->AddComponent<Recorder>();
         e.Step(1 / 60.0f);
       },
       {"c:created", "c:enabled", "c:started", "c:update"}},
      {"added to an inactive node, activated later",
       [](Engine& e) {
         Node* n = e.activeScene().CreateNode("a");
         n->SetActive(false);
         n->AddComponent<Recorder>();
         e.Step(1 / 60.0f);
         // The marker proves silence: a hook run while the node was inactive, even during the Step
         // above, would be listed before "--".
         journal->push_back("--");
         n->SetActive(true);
         e.Step(1 / 60.0f);
       },
       {"--", "c:created", "c:enabled", "c:started", "c:update"}},
      {"under an inactive parent",
       [](Engine& e) {
         Node* p = e.activeScene().CreateNode("p");
         p->SetActive(false);
         Node* child = p->CreateChild("c");
         child->AddComponent<Recorder>();
         EXPECT_FALSE(child->activeInHierarchy());
         // No Step follows, so the expected list ends at enabled: activating the parent reaches
         // the child's component at once, but its start stays queued.
         p->SetActive(true);
       },
       {"c:created", "c:enabled"}},
      {"built without hooks then enabled as a tree (template instancing)",
       [](Engine& e) {
         Node* root = e.activeScene().CreateNode("root");
         // Passing false holds back created and enabled until PropagateEnabled, which then walks
         // the tree parent first and finishes both hooks of "p" before those of "k".
         root->AddComponent(std::make_unique<Recorder>("p"), false);
         root->CreateChild("kid")->AddComponent(std::make_unique<Recorder>("k"), false);
         journal->push_back("--");
         root->PropagateEnabled();
       },
       {"--", "p:created", "p:enabled", "k:created", "k:enabled"}},
      {"destroyed in the frame it was created",
       [](Engine& e) {
         Node* n = e.activeScene().CreateNode("a");
         n->AddComponent<Recorder>();
         // Destroyed before its first frame, the component never starts or updates, yet it still
         // gets disabled and destroyed to match created and enabled.
         engine::Destroy(n);
         e.Step(1 / 60.0f);
       },
       {"c:created", "c:enabled", "c:disabled", "c:destroyed"}},
      {"disabled and enabled again starts once",
       [](Engine& e) {
         auto* r = e.activeScene().CreateNode("a")->AddComponent<Recorder>();
         e.Step(1 / 60.0f);
         r->SetEnabled(false);
         // This frame leaves no line, since a disabled component is not updated. The frame after
         // SetEnabled(true) gives an update but no second started.
         e.Step(1 / 60.0f);
         r->SetEnabled(true);
         e.Step(1 / 60.0f);
       },
       {"c:created", "c:enabled", "c:started", "c:update", "c:disabled", "c:enabled", "c:update"}},
      {"a queued start freed at once among others: the rest start in creation order",
       [](Engine& e) {
         Node* a = e.activeScene().CreateNode("a");
         a->AddComponent<Recorder>("a");
         Node* b = e.activeScene().CreateNode("b");
         b->AddComponent<Recorder>("b");
         auto* c = e.activeScene().CreateNode("c")->AddComponent<Recorder>("c");
         e.activeScene().CreateNode("d")->AddComponent<Recorder>("d");
         c->SetEnabled(false);  // disabled and enabled again before its start: one start, in its place
         c->SetEnabled(true);
         engine::DestroyImmediate(b);
         // Drops the lines of the set-up, among them those of the freed "b", so only the frame
         // itself is compared.
         journal->clear();
         e.Step(1 / 60.0f);
       },
       {"a:started", "c:started", "d:started", "a:update", "c:update", "d:update"}},
  };
  for (const auto& c : cases) {
    events.clear();
    {
      // Each case gets a fresh engine, so no node carries over. The comparison runs before this
      // engine is destroyed, and the clear at the top of the loop drops whatever its destruction
      // added to the events.
      Engine local;
      c.act(local);
      EXPECT_EQ(events, c.expected) << c.name;
    }
  }
}

// Destroy on a node empties the handles to it and to its components before any Step, and Find
// stops seeing the node as well. The Step then carries out the removal, after which the handle
// must still give null instead of a stale pointer.
TEST_F(LifecycleTest, HandlesEmptyAtOnceAfterDestroy) {
  Node* n = engine.activeScene().CreateNode("a");
  auto* r = n->AddComponent<Recorder>();
  engine::Handle<Node> hn(n);
  engine::Handle<Recorder> hr(r);
  engine::Destroy(n);
  EXPECT_FALSE(hn);
  EXPECT_FALSE(hr);
  EXPECT_EQ(engine.activeScene().Find("a"), nullptr);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(hn.get(), nullptr);
}

// GetComponent skips the destroyed component at once, but the size of the component list is
// checked only after a Step, because the removal itself waits for the end of the frame.
TEST_F(LifecycleTest, DestroyingAComponentKeepsItsNode) {
  Node* n = engine.activeScene().CreateNode("a");
  auto* r = n->AddComponent<Recorder>();
  engine.Step(1 / 60.0f);
  engine::Destroy(r);
  EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(n->components().size(), 0u);
  EXPECT_EQ(events.back(), "c:destroyed");
}

// Frame hooks reach each class that overrides them, itself or through a base,
// in creation order across classes; a destroyed component leaves every walk.
class LateOnly : public engine::Component {
 public:
  void LateUpdate() override { journal->push_back("late:late"); }
};
class Ticker : public engine::Component {
 public:
  void FixedUpdate() override { journal->push_back(std::string(Tag()) + ":fixed"); }
  void Update() override { journal->push_back(std::string(Tag()) + ":update"); }
  virtual const char* Tag() const { return "ticker"; }
};
class InheritsTicks : public Ticker {
 public:
  const char* Tag() const override { return "heir"; }
};

// The phase comes before creation order: LateOnly was added first but is heard last, since all
// fixed steps run before all updates and those before the late updates. Within a phase "heir"
// precedes "ticker" because it was created first. A Step of 0.02 s holds exactly one fixed step.
TEST_F(LifecycleTest, FrameHooksRunForEachClassThatOverridesThemInCreationOrder) {
  Node* n = engine.activeScene().CreateNode("a");
  n->AddComponent<LateOnly>();
  auto* heir = n->AddComponent<InheritsTicks>();
  n->AddComponent<engine::Component>();  // overrides nothing
  n->AddComponent<Ticker>();
  engine.Step(0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"heir:fixed", "ticker:fixed", "heir:update", "ticker:update", "late:late"}));

  events.clear();
  engine::Destroy(heir);
  engine.Step(0.02f);  // destroyed at the end of this frame: skipped in it already
  engine.Step(0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"ticker:fixed", "ticker:update", "late:late", "ticker:fixed", "ticker:update",
                                               "late:late"}));
}

class Thrower : public engine::Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

// The throwing node is created first, so the "c:update" of the good node can only be last if the
// walk went on past the exception. The log line names the class and the path of the node,
// "root/bad".
TEST_F(LifecycleTest, ExceptionFromAHookIsLoggedAndTheFrameGoesOn) {
  engine::CaptureLog log;
  engine.activeScene().CreateNode("root")->CreateChild("bad")->AddComponent<Thrower>();
  engine.activeScene().CreateNode("good")->AddComponent<Recorder>();
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Update of"));
  EXPECT_TRUE(log.Contains("Thrower on root/bad threw: boom"));
  EXPECT_EQ(events.back(), "c:update");
}

// Counts the waits it has completed. The routine never ends by itself, so it runs until something
// outside stops it.
class Blinker : public engine::Component {
 public:
  int ticks = 0;
  engine::Routine Tick() {
    while (true) {
      co_await engine::WaitSeconds{0.1f};
      ++ticks;
    }
  }
  void OnStarted() override { StartRoutine(Tick()); }
};

TEST_F(LifecycleTest, RoutineStopsWhenItsNodeIsDeactivated) {
  Node* n = engine.activeScene().CreateNode("a");
  auto* b = n->AddComponent<Blinker>();
  for (int i = 0; i < 30; ++i) engine.Step(1 / 60.0f);  // 0.5 s
  const int before = b->ticks;
  // A wait can end only on a frame, so 0.1 s takes 6 frames, or 7 when rounding falls short. Even
  // at 7 frames a tick, 30 frames give 4 ticks.
  EXPECT_GE(before, 4);
  n->SetActive(false);
  for (int i = 0; i < 30; ++i) engine.Step(1 / 60.0f);
  EXPECT_EQ(b->ticks, before);
  // The count alone could stay still while a wait lingered; this shows that the wait was removed
  // from the scheduler too.
  EXPECT_EQ(engine.scheduler().pendingWaitCount(), 0u);
}

engine::Task<int> AddLater(int a, int b) {
  co_await engine::DelayMs{100};
  co_return a + b;
}

// Writes through the pointer only after the inner task has returned, so the target must outlive
// the task.
engine::Task<> AwaitSum(int* out) { *out = co_await AddLater(2, 3); }

engine::Task<> RealWait(bool* done) {
  co_await engine::RealDelayMs{500};
  *done = true;
}

TEST(Tasks, GameTimeAndRealTimeDelaysFollowTheirClocks) {
  auto clock = std::make_unique<engine::ManualClock>();
  // The engine takes ownership of the clock below, so this plain pointer is valid only while the
  // engine lives.
  engine::ManualClock* wall = clock.get();
  Engine engine(std::move(clock));
  int sum = 0;
  bool realDone = false;
  AwaitSum(&sum).Detach();
  RealWait(&realDone).Detach();
  // Five frames are about 83 ms, short of the 100 ms that AddLater waits.
  for (int i = 0; i < 5; ++i) engine.Step(1 / 60.0f);
  EXPECT_EQ(sum, 0);
  for (int i = 0; i < 2; ++i) engine.Step(1 / 60.0f);  // 116 ms of game time
  EXPECT_EQ(sum, 5);
  EXPECT_FALSE(realDone);  // the wall clock has not moved
  // One millisecond short of the 500 ms delay, to pin the boundary: 499 must not resume the task
  // and 499 + 1 must.
  wall->AdvanceMs(499);
  engine.Step(1 / 60.0f);
  EXPECT_FALSE(realDone);
  wall->AdvanceMs(1);
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(realDone);
}

engine::Task<> FailLater() {
  co_await engine::DelayMs{10};
  throw std::runtime_error("task broke");
}

TEST(Tasks, ADetachedTaskThatThrowsIsLoggedAndTheLoopGoesOn) {
  engine::CaptureLog log;
  Engine engine;
  FailLater().Detach();
  for (int i = 0; i < 3; ++i) engine.Step(1 / 60.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "task broke"));
  // One more frame after the failure shows that the engine can still step.
  engine.Step(1 / 60.0f);
}

// Lives in the coroutine's frame as a local, so its destructor reports when an unfinished
// coroutine is really destroyed and not merely forgotten.
struct CountFreed {
  int* freed;
  ~CountFreed() { ++*freed; }
};

engine::Task<> WaitUntilFreed(int* freed) {
  const CountFreed guard{freed};
  co_await engine::DelayMs{100};
}

TEST(Tasks, UnfinishedTasksAreFreedWithTheEngine) {
  // Declared before the engine, so the pointers held by the tasks stay valid until the engine is
  // gone.
  int sum = 0;
  int freed = 0;
  Engine engine;
  AddLater(1, 1).Detach();
  AwaitSum(&sum).Detach();
  WaitUntilFreed(&freed).Detach();
  // Only detached tasks count as live: the AddLater inside AwaitSum is a fourth coroutine but
  // belongs to its awaiter. No Step has run yet, so Detach must already have carried each task to
  // its first wait.
  EXPECT_EQ(engine.scheduler().liveCount(), 3u);
  EXPECT_EQ(engine.scheduler().pendingWaitCount(), 3u);  // the inner AddLater of AwaitSum waits too
  engine.Shutdown();
  EXPECT_EQ(engine.scheduler().liveCount(), 0u);
  EXPECT_EQ(engine.scheduler().pendingWaitCount(), 0u);
  EXPECT_EQ(freed, 1);
  // Shutdown destroys the waiting coroutines without resuming them, so the sum is never written.
  EXPECT_EQ(sum, 0);
}

engine::Task<> WaitFixed(int* steps) {
  co_await engine::NextFixedStep{};
  ++*steps;
}

TEST(Tasks, NextFixedStepResumesAfterAFixedStep) {
  Engine engine;
  int steps = 0;
  WaitFixed(&steps).Detach();
  // The fixed step is 0.02 s: one frame of 0.01 s only adds to the time saved up, and the second
  // completes a step.
  engine.Step(0.01f);  // no fixed step yet
  EXPECT_EQ(steps, 0);
  engine.Step(0.01f);
  EXPECT_EQ(steps, 1);
}

}  // namespace
