/*
 * Drives a HeroController inside a RunnerWorld and checks how status changes, jump flags,
 * equipment and state exits reach its animator, then how the loaded parachute shows and hides. The
 * animator tests mostly read flags and triggers straight after the call and step a frame only
 * where the resulting state matters. The parachute tests hold the asset's load open and complete
 * it by hand, so that an open, close or level call can be placed before or after the load
 * finishes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/run/RunnerWorld.h"

namespace runnertest {
namespace {

using game::HeroStatus;

class HeroAnimation : public RunnerWorld {
 protected:
  engine::Animator& Anim() { return *hero->Anim(); }
};

TEST_F(HeroAnimation, StatusWritesItsFlagsAndTriggers) {
  hero->SetStatus(HeroStatus::Run);
  Frames(1);
  // Clears what Run left set, so the trigger loop below sees only what Fall and its repeat write.
  Anim().ResetAllTriggers();
  hero->SetStatus(HeroStatus::Fall);
  EXPECT_TRUE(Anim().GetBool("Falling"));
  Anim().SetBool("Falling", false);  // a second Fall must not write it again
  hero->SetStatus(HeroStatus::Fall);
  EXPECT_FALSE(Anim().GetBool("Falling"));
  for (const char* trigger : {"Idle", "Start", "Run", "Left", "Right", "Jump", "Roll", "Pogostick"})
    EXPECT_FALSE(Anim().IsTriggerSet(trigger)) << trigger;

  hero->SetStatus(HeroStatus::Land);
  hero->SetStatus(HeroStatus::Jump);
  EXPECT_TRUE(Anim().GetBool("Jumping"));
  Frames(1);
  EXPECT_TRUE(Anim().IsInState("Jump") || Anim().IsInState("JumpFlip"));
  hero->SetStatus(HeroStatus::DoubleJump);
  EXPECT_TRUE(Anim().IsTriggerSet("Jump")) << "a double jump jumps again";
  EXPECT_TRUE(Anim().GetBool("Jumping"));
}

// The animator has one flag for two jumps, so it must be the OR of both: it stays up at false/true
// and drops only at false/false. Clearing it along with the first jump would drop it in the middle
// of a double jump.
TEST_F(HeroAnimation, JumpingHoldsWhileEitherJumpHolds) {
  hero->SetIsJumping(true);
  hero->SetIsDoubleJumping(true);
  hero->SetIsJumping(false);
  EXPECT_TRUE(Anim().GetBool("Jumping")) << "the double jump still holds";
  hero->SetIsDoubleJumping(false);
  EXPECT_FALSE(Anim().GetBool("Jumping"));
}

TEST_F(HeroAnimation, RunVariantByStepBoardShoesAndJetpack) {
  struct Case {
    const char* name;
    int step;
    bool shoes, board, jetpack;
    // Both bounds are inclusive. Equal bounds demand one exact variant, while 5 to 6 and 7 to 8
    // leave room for a random pick.
    float low, high;  // RandomRun within
  };
  const Case cases[] = {
      {"step 0 on foot", 0, false, false, false, 0, 0},
      {"step 5 on foot", 5, false, false, false, 2, 2},
      {"step 8 on foot", 8, false, false, false, 3, 3},
      {"step 5 with shoes", 5, true, false, false, 4, 4},
      {"on a board", 2, false, true, false, 5, 6},
      {"on the jetpack", 2, false, false, true, 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row sets all three pieces of gear, false included, so nothing carries over from the row
    // before. That matters because gear outranks the step: step 5 gives 2 on foot but 4 with
    // shoes.
    hero->Reset();
    game::GameManager::ChangeRunSpeedIndex(c.step);
    hero->SetHasElasticShoes(c.shoes);
    hero->SetHasBoard(c.board);
    hero->SetHasJetpack(c.jetpack);
    hero->RandomRun();
    const float variant = Anim().GetFloat("RandomRun");
    EXPECT_GE(variant, c.low);
    EXPECT_LE(variant, c.high);
  }
}

TEST_F(HeroAnimation, ALongerSpeedRowKeepsTheFastestRunVariant) {
  auto config = std::make_shared<game::GameConfig>(*game::GameManager::gameConfig);
  // Twelve entries make 11 the last valid step. A shorter row would clamp the step below it, which
  // the ASSERT on the index rules out before the variant is read.
  config->runSpeedsBylv[0].runSpeeds.resize(12, 2.0f);
  game::GameManager::gameConfig = config;
  engine::CaptureLog quiet;
  game::GameManager::ChangeRunSpeedIndex(11);
  ASSERT_EQ(game::GameManager::runSpeedIndex(), 11);
  hero->RandomRun();
  EXPECT_FLOAT_EQ(Anim().GetFloat("RandomRun"), 3.0f);
}

// Leaving most states settles the hero by the falling flag: Left without it goes to Run, Right
// with it goes to Fall. Leaving Fall is the exception and keeps the status, so Jump stays Jump
// even with the flag up.
TEST_F(HeroAnimation, StateExitsCorrectTheStatus) {
  struct Case {
    const char* state;
    HeroStatus before;
    bool falling;
    HeroStatus after;
  };
  const Case cases[] = {
      {"Start", HeroStatus::Start, false, HeroStatus::Run}, {"Left", HeroStatus::Left, false, HeroStatus::Run},
      {"Right", HeroStatus::Right, true, HeroStatus::Fall}, {"Jump", HeroStatus::Jump, true, HeroStatus::Fall},
      {"Land", HeroStatus::Fall, false, HeroStatus::Run},   {"Land", HeroStatus::Run, false, HeroStatus::Run},
      {"Roll", HeroStatus::Roll, false, HeroStatus::Run},   {"Fall", HeroStatus::Jump, true, HeroStatus::Jump},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " from " + engine::EnumToName(c.before));
    hero->SetStatus(c.before);
    // Comes after the status so that the row's value is the last one written.
    hero->SetIsFalling(c.falling);
    int exits = 0;
    const auto id = hero->OnAnimExitEvent.Add([&](const std::string&) { ++exits; });
    hero->OnAnimExit(c.state);
    // The listener captures the loop's own counter by reference, so it has to go before that
    // counter does.
    hero->OnAnimExitEvent.Remove(id);
    EXPECT_EQ(hero->Status(), c.after);
    EXPECT_EQ(exits, 1);
  }
}

// B's Bag lies two levels down and the one under A and X three, so a breadth-first search would
// return the wrong node. The root is called Bag as well and must not match itself.
TEST_F(HeroAnimation, FindDeepChildSearchesDepthFirstBelowTheParent) {
  engine::Node* root = engine.activeScene().CreateNode("Bag");
  engine::Node* a = root->CreateChild("A");
  engine::Node* b = root->CreateChild("B");
  engine::Node* deep = a->CreateChild("X")->CreateChild("Bag");
  b->CreateChild("Bag");
  EXPECT_EQ(game::HeroController::FindDeepChild(root, "Bag"), deep);
  EXPECT_EQ(game::HeroController::FindDeepChild(root, "Missing"), nullptr);
  EXPECT_EQ(game::HeroController::FindDeepChild(a, "X"), a->GetChild(0));
}

TEST_F(HeroAnimation, TheModelsNodesAreFound) {
  hero->AddNode();
  for (const auto* handle : {&hero->boardNode, &hero->magnetNode, &hero->bagNode, &hero->otherNode, &hero->headNode,
                             &hero->rootNode, &hero->objElasticShoes})
    EXPECT_NE(handle->get(), nullptr);
}

// Keeps the parachute's load pending until the test completes it, which makes the moments before
// and after the load testable.
class Parachute : public RunnerWorld {
 protected:
  void Load() {
    // Has to precede the open, or the load it starts would not wait for Complete.
    store.SetManualCompletion(true);
    hero->OpenParachute();
  }
  void Complete() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(store.CompletePending("Parachute"));
    Frames(2);
  }
  bool Shown() const { return hero->parachute.get() && hero->parachute.get()->activeSelf(); }
};

TEST_F(Parachute, OpensAfterItsLoad) {
  Load();
  Frames(1);
  EXPECT_FALSE(Shown());
  Complete();
  EXPECT_TRUE(Shown());
}

TEST_F(Parachute, APutAwayBeforeTheLoadFinishesKeepsItHidden) {
  for (bool close : {true, false}) {
    SCOPED_TRACE(close ? "close" : "up");
    Load();
    close ? hero->CloseParachute() : hero->LevelParachute();
    Complete();
    // The late load still creates the object. It only has to stay inactive, so a null handle here
    // would make the check below pass for the wrong reason.
    ASSERT_NE(hero->parachute.get(), nullptr);
    EXPECT_FALSE(Shown());
    // Removes the instance so the second pass starts without a parachute again.
    engine::Destroy(hero->parachute.get());
    Frames(1);
  }
}

TEST_F(Parachute, AnOpenSoonAfterACloseStaysOpen) {
  Load();
  Complete();
  hero->CloseParachute();
  clock->AdvanceMs(200);
  Frames(1);
  hero->OpenParachute();
  // Brings the clock to 600 ms after the close. The last part of the test shows that a close has
  // hidden the parachute by 600 ms, so a leftover hide would have struck by now.
  clock->AdvanceMs(400);
  Frames(2);
  EXPECT_TRUE(Shown()) << "the close's delayed hide must not hide the new opening";
  hero->CloseParachute();
  clock->AdvanceMs(600);
  Frames(2);
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace runnertest
