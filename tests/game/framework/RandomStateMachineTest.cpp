/*
 * Drives an animator that alternates between Idle and Wave, and checks the integer parameter that
 * RandomStateMachine sets on entering Wave. EnterWave steps the engine and collects the value
 * found after each entry. The draws come from the shared random generator, which SetUp seeds, so
 * the counts are the same in every run.
 */
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "game/framework/RandomStateMachine.h"

namespace {

using game::RandomStateMachine;

// Idle and Wave take turns every frame; Wave carries the behaviour (enter hook "Wave").
constexpr const char* kController = R"({
  "parameters": [{"name": "Variant", "type": "int", "default": -1}],
  "states": [
    {"name": "Idle", "transitions": [{"to": "Wave", "exitTime": 0}]},
    {"name": "Wave", "onEnter": "Wave", "transitions": [{"to": "Idle", "exitTime": 0}]}
  ]
})";

class RandomStateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem(&animators);
    engine::Random::Shared().Seed(2024);
    engine::Node* node = engine.activeScene().CreateNode("Hero");
    animator = node->AddComponent<engine::Animator>(
        engine::AnimatorController::FromJson(nlohmann::ordered_json::parse(kController), "test controller"));
    behaviour = node->AddComponent<RandomStateMachine>();
    behaviour->stateName = "Wave";
    behaviour->paramName = "Variant";
  }
  // Steps until the animator has entered Wave `times` more times, noting the value each entry set.
  std::map<int, int> EnterWave(int times) {
    std::map<int, int> seen;
    // An entry is a step that begins outside Wave and ends in it, so staying in Wave is not
    // counted twice. The loop has no frame limit: it ends only because the controller keeps
    // returning to Wave.
    for (int entered = 0; entered < times;) {
      const bool wasWave = animator->IsInState("Wave");
      engine.Step(1 / 60.0f);
      if (!wasWave && animator->IsInState("Wave")) {
        ++seen[animator->GetInt("Variant")];
        ++entered;
      }
    }
    return seen;
  }

  engine::Engine engine;
  engine::AnimatorSystem animators;
  engine::Animator* animator = nullptr;
  RandomStateMachine* behaviour = nullptr;
};

TEST_F(RandomStateMachineTest, EachEntryPicksOneOfTheValuesWithEqualChance) {
  behaviour->values = {2, 5, 9};
  const std::map<int, int> seen = EnterWave(3000);
  ASSERT_EQ(seen.size(), 3u) << "only the listed values, and each of them";
  for (int value : {2, 5, 9}) {
    ASSERT_TRUE(seen.count(value));
    // 3000 entries over three values give 1000 each on average, with a standard deviation of about
    // 26, so 120 leaves wide room for chance but would catch a skewed choice.
    EXPECT_NEAR(seen.at(value), 1000, 120) << value;
  }
}

TEST_F(RandomStateMachineTest, TheSameSeedGivesTheSameSequence) {
  behaviour->values = {1, 2, 3, 4};
  std::vector<int> first, second;
  for (std::vector<int>* run : {&first, &second}) {
    engine::Random::Shared().Seed(99);
    for (int i = 0; i < 20; ++i) {
      EnterWave(1);
      run->push_back(animator->GetInt("Variant"));
    }
  }
  EXPECT_EQ(first, second);
}

TEST_F(RandomStateMachineTest, EmptyValuesSetZeroAndAnEmptyNameOrAnotherStateSetNothing) {
  behaviour->values.clear();
  EnterWave(1);
  // The parameter starts at -1, so a 0 here shows that the behaviour wrote it.
  EXPECT_EQ(animator->GetInt("Variant"), 0);

  // 7 is not among the values, so any write by the behaviour would show in the checks below.
  animator->SetInt("Variant", 7);
  behaviour->values = {3};
  behaviour->paramName = "";
  EnterWave(2);
  EXPECT_EQ(animator->GetInt("Variant"), 7);

  behaviour->paramName = "Variant";
  behaviour->stateName = "Idle";
  EnterWave(2);
  EXPECT_EQ(animator->GetInt("Variant"), 7) << "Idle has no enter hook of that name";
}

}  // namespace
