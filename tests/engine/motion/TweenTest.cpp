/*
 * Steps an engine by fixed frame times and checks what tweens have written to positions, rotations
 * and component fields. A fixture test starts tweens through the static Tween functions, which
 * hand them to the TweenSystem added to the engine, then runs frames and compares values,
 * callbacks and handles. A handle converts to false once its tween has ended, so it also serves as
 * the check for being active. Where a duration is a whole multiple of the frame time, the expected
 * values are simple fractions of the distance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/motion/Tween.h"
#include "engine/motion/TweenSystem.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::RotateMode;
using engine::Tween;
using engine::TweenHandle;

// Frame times that add up exactly in binary, so loop and completion edges are exact.
constexpr float kDt = 0.125f;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { engine.AddSystem(&tweens); }
  // The engine was given the system's address, so it is taken out here, while both members still
  // exist; they are destroyed after this body.
  ~TweenTest() override { engine.RemoveSystem(&tweens); }

  Node* MakeNode(const char* name = "n") { return engine.activeScene().CreateNode(name); }
  // Eight default frames make one second, so a linear one-second tween from 0 to 10 moves 1.25 per
  // frame.
  void Frames(int count, float dt = kDt) {
    for (int i = 0; i < count; ++i) engine.Step(dt);
  }
  static float X(Node* n) { return n->transform().localPosition().x; }

  // The member may share the namespace's name because a name in front of :: is looked up among
  // namespaces and types only.
  engine::Engine engine;
  engine::TweenSystem tweens;
};

class Colour : public engine::Component {
 public:
  glm::vec4 colour{1.0f};
  float fill = 0.0f;
  int count = 0;
};

TEST_F(TweenTest, TweensStepInCreationOrderEvenWhenSlotsAreReused) {
  std::vector<std::string> journal;
  Node* a = MakeNode("a");
  Node* b = MakeNode("b");
  auto log = [&](const char* name) { return [&journal, name] { journal.push_back(name); }; };
  TweenHandle first = Tween::LocalMoveX(b->transform(), 1, 10).OnUpdate(log("first"));
  Tween::LocalMoveX(a->transform(), 1, 10).OnUpdate(log("second"));
  Tween::LocalMoveX(b->transform(), 1, 10).OnUpdate(log("third"));
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"}));

  // The freed slot of the first tween is taken by the next one, which still runs last.
  first.Kill();
  Frames(1);
  Tween::LocalMoveX(a->transform(), 1, 10).OnUpdate(log("fourth"));
  // Clearing here leaves just the last frame's order to compare. Stepping by slot instead of by
  // age would put "fourth" first.
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"second", "third", "fourth"}));
}

TEST_F(TweenTest, TheNewerOfTwoTweensOnOnePropertyWins) {
  Node* n = MakeNode();
  Tween::LocalMoveX(n->transform(), 10, 1).SetEase(Ease::Linear);
  Tween::LocalMoveX(n->transform(), -10, 1).SetEase(Ease::Linear);
  // Half way, the newer tween is at 1.25 + (-10 - 1.25) * 0.5 = -4.375. Had it read its start as
  // 0, it would be at -5.
  Frames(4);
  // The newer one read its start after the older one's first step (1.25) and overwrites it every frame.
  EXPECT_FLOAT_EQ(X(n), -4.375f);
  Frames(4);
  EXPECT_FLOAT_EQ(X(n), -10.0f);
}

TEST_F(TweenTest, KillEndsWhereItIsOrCompletesWhenAsked) {
  struct Case {
    bool complete;
    float expectedX;
    int expectedCompletions;
  };
  // Four of the eight frames take x to 5. A plain kill leaves it there without a callback, while
  // Kill(true) writes the end value 10 and runs OnComplete once.
  for (const Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
    SCOPED_TRACE(c.complete);
    Node* n = MakeNode();
    int completions = 0;
    TweenHandle h = Tween::LocalMoveX(n->transform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(4);
    h.Kill(c.complete);
    EXPECT_FALSE(h);
    Frames(4);
    EXPECT_FLOAT_EQ(X(n), c.expectedX);
    EXPECT_EQ(completions, c.expectedCompletions);
  }
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTargetsTweens) {
  Node* a = MakeNode("a");
  Node* b = MakeNode("b");
  Colour* colour = a->AddComponent<Colour>();
  // Tweens are matched by the exact object they were made for: two belong to a's transform, one to
  // a component on the same node and one to b's transform.
  TweenHandle a1 = Tween::LocalMoveX(a->transform(), 10, 1);
  TweenHandle a2 = Tween::Scale(a->transform(), 2, 1);
  TweenHandle onComponent = Tween::To(colour, [colour] { return colour->fill; }, [colour](float v) { colour->fill = v; }, 1.0f, 1);
  TweenHandle onB = Tween::LocalMoveX(b->transform(), 10, 1);
  int completions = 0;
  a2.OnComplete([&] { ++completions; });

  // No frame has run yet, so completing must write the ends 10 and 2 for tweens that have not
  // taken a step. Only a2 has a callback, hence two kills but one completion.
  EXPECT_EQ(Tween::Kill(a->transform(), true), 2);
  EXPECT_FALSE(a1);
  EXPECT_FALSE(a2);
  EXPECT_TRUE(onComponent);
  EXPECT_TRUE(onB);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(X(a), 10.0f);
  EXPECT_EQ(a->transform().localScale(), glm::vec3(2.0f));
  // The node is a different target from its transform and its components, so nothing matches.
  EXPECT_EQ(Tween::Kill(a), 0);
  EXPECT_EQ(Tween::Kill(colour), 1);
  EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(TweenTest, CompletionWritesTheEndUpdatesThenCompletesWithAnEmptyHandle) {
  Node* n = MakeNode();
  std::vector<std::string> journal;
  TweenHandle h;
  // Three frames reach 0.375 s, past the 0.3 s duration, and the value must stop at exactly 10. h
  // is declared beforehand because the lambda refers to it and reads its state when it runs.
  h = Tween::LocalMoveX(n->transform(), 10, 0.3f)
          .OnUpdate([&] { journal.push_back("update " + std::to_string(X(n))); })
          .OnComplete([&] { journal.push_back(h ? "complete, active" : "complete, empty"); });
  Frames(3);
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[2], "update 10.000000");
  EXPECT_EQ(journal[3], "complete, empty");
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, PlayBackwardsReturnsFromTheCurrentPointWithoutCompleting) {
  Node* n = MakeNode();
  int completions = 0;
  std::vector<float> updates;
  TweenHandle h = Tween::LocalMoveX(n->transform(), 10, 1)
                      .SetEase(Ease::Linear)
                      .OnUpdate([&] { updates.push_back(X(n)); })
                      .OnComplete([&] { ++completions; });
  Frames(4);
  ASSERT_FLOAT_EQ(X(n), 5.0f);
  // From 0.5 s the tween walks back at the same speed: 3.75, 2.5, 1.25, 0. Reaching the start ends
  // it and empties the handle, but OnComplete is kept for the forward end.
  h.PlayBackwards();
  EXPECT_TRUE(h.IsBackwards());
  Frames(2);
  EXPECT_FLOAT_EQ(X(n), 2.5f);
  EXPECT_TRUE(h);
  Frames(2);
  EXPECT_FLOAT_EQ(X(n), 0.0f);
  EXPECT_FALSE(h);
  Frames(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, (std::vector<float>{1.25f, 2.5f, 3.75f, 5.0f, 3.75f, 2.5f, 1.25f, 0.0f}));
}

TEST_F(TweenTest, PlayBackwardsAcrossLoopsAndDuringTheDelay) {
  Node* n = MakeNode();
  TweenHandle looped = Tween::LocalMoveX(n->transform(), 10, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
  Frames(5);  // 0.625 s: second play, going back, at 7.5
  ASSERT_FLOAT_EQ(X(n), 7.5f);
  // Two frames back from 0.625 s lead to 0.375 s, three quarters through the first play. So x is
  // 7.5 again, on the other side of the turn, and three more frames return to time zero.
  looped.PlayBackwards();
  Frames(2);  // back through the turn at 0.5 s
  EXPECT_FLOAT_EQ(X(n), 7.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(X(n), 0.0f);
  EXPECT_FALSE(looped);

  Node* m = MakeNode();
  m->transform().SetLocalPosition({3, 0, 0});
  TweenHandle delayed = Tween::LocalMoveX(m->transform(), 10, 1).SetDelay(1);
  Frames(1);
  // Only one frame of the delay has passed, so one frame back reaches time zero and ends the
  // tween. Play never began, so x keeps its 3.
  delayed.PlayBackwards();
  Frames(1);
  EXPECT_FALSE(delayed);
  EXPECT_FLOAT_EQ(X(m), 3.0f);
}

TEST_F(TweenTest, DestroyedTargetsAreDroppedSilently) {
  engine::CaptureLog log;
  Node* n = MakeNode();
  Node* m = MakeNode();
  Colour* colour = m->AddComponent<Colour>();
  int calls = 0;
  TweenHandle onNode = Tween::LocalMoveX(n->transform(), 10, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  TweenHandle onComponent = Tween::To(colour, [colour] { return colour->fill; }, [colour](float v) { colour->fill = v; }, 1.0f, 1)
                                .OnComplete([&] { ++calls; });
  Frames(1);
  calls = 0;
  engine::Destroy(n);
  engine::Destroy(colour);
  // The lambdas hold a raw pointer to the component, so the system must notice the dead target
  // before it calls the getter, the setter or a callback.
  Frames(1);
  EXPECT_FALSE(onNode);
  EXPECT_FALSE(onComponent);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveObjects) {
  Node* parent = MakeNode("parent");
  Node* child = parent->CreateChild("child");
  parent->SetActive(false);
  Tween::LocalMoveX(child->transform(), 10, 1).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_FLOAT_EQ(X(child), 5.0f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> expectedX;  // after each 0.25 s
    bool activeAtEnd;
  };
  // At the moment one play ends and the next begins, a restart loop shows 0, not 10; just the
  // final play rests on 10. With yoyo the turn is a point both plays share, and an even number of
  // plays ends back at the start. A count of -1 repeats without end.
  const Case cases[] = {
      {"once", 1, LoopType::Restart, {2.5f, 5, 7.5f, 10, 10}, false},
      {"restart twice", 2, LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10, 10}, false},
      {"yoyo twice ends at the start", 2, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 0}, false},
      {"yoyo three times ends at the end", 3, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}, false},
      {"yoyo forever", -1, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10, 7.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = MakeNode();
    TweenHandle h = Tween::LocalMoveX(n->transform(), 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    std::vector<float> seen;
    for (size_t i = 0; i < c.expectedX.size(); ++i) {
      Frames(2);
      seen.push_back(X(n));
    }
    EXPECT_EQ(seen, c.expectedX);
    EXPECT_EQ(static_cast<bool>(h), c.activeAtEnd);
    h.Kill();
  }
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenPlayBegins) {
  Node* n = MakeNode();
  // The delay is exactly four frames, and the start is read only once it is over. The later move
  // to 6 therefore counts, and half a second of play gives 6 + (10 - 6) * 0.5 = 8.
  Tween::LocalMoveX(n->transform(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(X(n), 0.0f);
  n->transform().SetLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  Frames(2);
  EXPECT_FLOAT_EQ(X(n), 6.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(X(n), 8.0f);
  // A delay that ends mid-frame carries the rest of the frame into the play.
  Node* m = MakeNode();
  Tween::LocalMoveX(m->transform(), 10, 1).SetEase(Ease::Linear).SetDelay(0.1875f);
  // Two frames are 0.25 s, which leaves 0.0625 s of play after the delay, and 10 * 0.0625 = 0.625.
  Frames(2);
  EXPECT_FLOAT_EQ(X(m), 0.625f);
}

TEST_F(TweenTest, EaseValuesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the curve formulas: OutQuart at 0.5 is 1 - 0.0625 = 0.9375. Unset gives
  // the same 0.75 as OutQuad, and the last two rows show times outside 0 to 1 being clamped.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::Linear, 1.0f, 1.0f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},     {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InSine, 0.5f, 1 - 0.70710678f}, {Ease::Unset, 0.5f, 0.75f},
      {Ease::OutQuart, 0.0f, 0.0f},     {Ease::InQuint, -1.0f, 0.0f},       {Ease::OutSine, 2.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToName(c.ease) + std::string(" at ") + std::to_string(c.t));
    EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-6f);
  }
  EXPECT_EQ(engine::EnumFromName<Ease>("OutQuart"), Ease::OutQuart);

  // A tween given no ease uses the default.
  Node* n = MakeNode();
  Tween::LocalMoveX(n->transform(), 10, 1);
  Frames(4);
  EXPECT_FLOAT_EQ(X(n), 7.5f);
}

TEST_F(TweenTest, GenericValuesOfEachType) {
  Node* n = MakeNode();
  Colour* c = n->AddComponent<Colour>();
  Tween::To(c, [c] { return c->colour; }, [c](const glm::vec4& v) { c->colour = v; }, glm::vec4(0, 1, 0, 1), 1)
      .SetEase(Ease::Linear);
  // An int is interpolated as a fraction and rounded to the nearest whole number; cutting off the
  // decimals would give 3.
  Tween::To(c, [c] { return c->count; }, [c](int v) { c->count = v; }, 10, 1).SetEase(Ease::Linear);
  float free = 2.0f;
  Tween::To(nullptr, [&] { return free; }, [&](float v) { free = v; }, 4.0f, 1).SetEase(Ease::Linear);
  Frames(3);  // 0.375 s
  EXPECT_EQ(c->colour, glm::vec4(0.625f, 1, 0.625f, 1));
  EXPECT_EQ(c->count, 4);  // 3.75 rounds to 4
  EXPECT_FLOAT_EQ(free, 2.75f);
  Frames(5);
  EXPECT_EQ(c->count, 10);
  EXPECT_FLOAT_EQ(free, 4.0f);
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesToOthers) {
  Node* parent = MakeNode("parent");
  parent->transform().SetLocalPosition({100, 0, 0});
  Node* n = parent->CreateChild("n");
  n->transform().SetLocalPosition({1, 2, 3});
  // World x runs from 101 to 110, so half way is 105.5, or 5.5 under the parent at 100. Both
  // tweens change the same position, so writing all three axes from one tween's own start would
  // undo the other's work.
  Tween::MoveX(n->transform(), 110, 1).SetEase(Ease::Linear);  // world x
  Tween::LocalMoveY(n->transform(), 6, 1).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_EQ(n->transform().localPosition(), glm::vec3(5.5f, 4, 3));
  Frames(4);
  EXPECT_EQ(n->transform().position(), glm::vec3(110, 6, 3));
}

TEST_F(TweenTest, RotationModes) {
  auto angleZ = [](Node* n) { return glm::degrees(glm::roll(n->transform().localRotation())); };
  Node* pointer = MakeNode("pointer");
  pointer->transform().SetLocalEulerAngles({0, 0, 80});
  // The way through 0 is 160 degrees and the way round the back is 200. The default mode takes the
  // shorter one, so a quarter of it gives 80 - 40 = 40.
  Tween::LocalRotate(pointer->transform(), {0, 0, -80}, 1).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(angleZ(pointer), 40.0f, 1e-3f);
  Frames(2);
  EXPECT_NEAR(angleZ(pointer), 0.0f, 1e-3f);

  // Turning by more than a full turn about the node's own axis.
  Node* wheel = MakeNode("wheel");
  // The angles are an amount to turn by, 101.25 degrees per frame. Frame two is at 202.5, which
  // roll reports as -157.5, and the final 810 reads as 90. Blending straight to the final rotation
  // would lose the two whole turns.
  Tween::LocalRotate(wheel->transform(), {0, 0, 720 + 90}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  std::vector<float> angles;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    angles.push_back(angleZ(wheel));
  }
  const float expected[] = {101.25f, -157.5f, -56.25f, 45.0f, 146.25f, -112.5f, -11.25f, 90.0f};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(angles[i], expected[i], 1e-2f) << "frame " << i;

  Node* dial = MakeNode("dial");
  // This mode counts the angle itself up to 270 and passes 135 half way. The shortest way would
  // show -45.
  Tween::LocalRotate(dial->transform(), {0, 0, 270}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_NEAR(angleZ(dial), 135.0f, 1e-3f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndComesBack) {
  // Seeding first makes a shake repeatable, so whole paths can be compared. Twenty frames of
  // 0.0625 s last 1.25 s, so the final sample is taken after the one-second shake has ended.
  auto shake = [&](uint64_t seed) {
    tweens.random().Seed(seed);
    Node* n = MakeNode();
    n->transform().SetLocalPosition({1, 2, 3});
    Tween::ShakePosition(n->transform(), 1, {0.15f, 0.15f, 0}, 10, 90, true);
    std::vector<glm::vec3> path;
    for (int i = 0; i < 20; ++i) {
      Frames(1, 0.0625f);
      path.push_back(n->transform().localPosition());
    }
    return path;
  };
  const std::vector<glm::vec3> path = shake(7);
  // The bounds alone would also pass for a shake that does nothing, so one sample must be clearly
  // away from the rest position.
  bool moved = false;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const glm::vec3 offset = path[i] - glm::vec3(1, 2, 3);
    EXPECT_LE(std::abs(offset.x), 0.15f + 1e-6f);
    EXPECT_LE(std::abs(offset.y), 0.15f + 1e-6f);
    EXPECT_EQ(offset.z, 0.0f);
    moved = moved || glm::length(offset) > 0.01f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(path.back(), glm::vec3(1, 2, 3));
  EXPECT_EQ(shake(7), path);
  EXPECT_NE(shake(8), path);
}

TEST_F(TweenTest, JumpHopsAndLandsOnTheEnd) {
  Node* n = MakeNode();
  // Start and end are the same point, so the height comes from the hop alone.
  Tween::Jump(n->transform(), {0, 0, 0}, 4, 1, 1).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_FLOAT_EQ(n->transform().position().y, 4.0f);
  Frames(4);
  EXPECT_EQ(n->transform().position(), glm::vec3(0.0f));
}

TEST_F(TweenTest, ATweenStartedByACallbackTakesItsFirstStepNextFrame) {
  Node* n = MakeNode();
  TweenHandle second;
  // The callback runs in the frame that ends the first tween. Had the new tween been stepped in
  // that frame too, x would already be 15 after two frames instead of 10.
  Tween::LocalMoveX(n->transform(), 10, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
    second = Tween::LocalMoveX(n->transform(), 20, 0.25f).SetEase(Ease::Linear);
  });
  Frames(2);
  EXPECT_FLOAT_EQ(X(n), 10.0f);
  EXPECT_TRUE(second);
  Frames(1);
  EXPECT_FLOAT_EQ(X(n), 15.0f);
}

TEST_F(TweenTest, EdgeCases) {
  engine::CaptureLog log;
  Node* n = MakeNode();
  Node* m = MakeNode();
  int completions = 0;
  // A tween without duration ignores the endless loop count: it writes its end and completes once,
  // in a single frame.
  Tween::LocalMoveX(n->transform(), 10, 0).SetLoops(-1).OnComplete([&] { ++completions; });
  // The exception is caught and logged. The value is written before OnUpdate runs, so m has moved
  // all the same.
  Tween::LocalMoveX(m->transform(), 10, 1).OnUpdate([] { throw std::runtime_error("boom"); });
  Frames(1);
  EXPECT_FLOAT_EQ(X(n), 10.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_GT(X(m), 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MOTION: a tween's OnUpdate threw: boom"));

  // A callback cannot replace itself while it runs.
  TweenHandle self;
  // Replacing the callable that is running would destroy its captures in the middle of the call,
  // so the request is refused and logged.
  self = Tween::LocalMoveX(n->transform(), 0, 1).OnUpdate([&] { self.OnUpdate(nullptr); });
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be replaced while one of them runs"));
}

TEST_F(TweenTest, AFullPoolGrowsAtCreation) {
  const size_t before = tweens.capacity();
  Node* n = MakeNode();
  std::vector<TweenHandle> handles;
  for (size_t i = 0; i < before + 10; ++i) handles.push_back(Tween::LocalMoveX(n->transform(), 1, 1));
  EXPECT_GT(tweens.capacity(), before);
  EXPECT_EQ(tweens.activeCount(), before + 10);
  // Nine frames are 1.125 s, enough for one-second tweens to end. Handles made before the pool
  // grew must still follow their tweens.
  Frames(9);
  EXPECT_EQ(tweens.activeCount(), 0u);
  for (const TweenHandle& h : handles) EXPECT_FALSE(h);
}

// Without the fixture the engine has no tween system. SetEase is chained on the empty handle and
// must be harmless there, so callers need not check first.
TEST(TweenWithoutSystem, GivesAnEmptyHandleAndALogLine) {
  engine::Engine engine;
  engine::CaptureLog log;
  Node* n = engine.activeScene().CreateNode("n");
  TweenHandle h = Tween::LocalMoveX(n->transform(), 1, 1).SetEase(Ease::Linear);
  EXPECT_FALSE(h);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MOTION: no tween system"));
}

}  // namespace
