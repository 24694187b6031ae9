/*
 * Checks how the runner answers to what it touches: crashes, lost speed steps, bounced lane
 * changes, landings and pickups. Most tests place an object, hand the runner a contact or trigger
 * made up by the test, and then read the run's state, the lane and the speed step. Others call the
 * forward sweep directly or let a lane change run, so that the sweeps are tried apart from the
 * contacts. Tests that loop over cases share one runner, so they begin a new run or reset the data
 * for each case and destroy its objects before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/device/VibrationBackend.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/effects/EffectManager.h"
#include "game/track/MapItem.h"
#include "tests/game/run/RunnerWorld.h"

namespace runnertest {
namespace {

using game::BarrierType;
using game::StumbleType;

class RunnerContacts : public RunnerWorld {
 protected:
  bool Logged(const engine::CaptureLog& log, const std::string& text) const {
    for (const auto& line : log.lines())
      if (line.message.find(text) != std::string::npos) return true;
    return false;
  }
  // The expectations below rest on a new run standing at step 2, with one slow-down taking it to
  // 1.
  int Step() const { return game::GameManager::runSpeedIndex(); }
};

enum class Moving { No, Right, Left };

// One contact and the outcome it must have. In the collider's space y runs from -1 at the feet to
// 1 at the head, and positive z is ahead of the runner, so {0, 0, 0.4} is a hit square in front
// and {0, 0, -0.3} lies behind the centre.
struct ContactCase {
  const char* name;
  Moving moving;                         // a lane change under way, half done
  bool falling;
  std::vector<glm::vec3> points;         // in the runner collider's space
  bool fails;                            // the run ends
  int laneAfter;                         // numberLane right after the contact
  bool dizzy;                            // a speed step lost
  const char* logs;                      // a warning it writes, or nullptr
  bool lands;                            // a fall ends on the contact
};

// Obstacles stand clear of the body, so only the contacts the tests feed reach the runner.
// The standing capsule: radius 0.5 (0.45 for contacts), half height 1.
const ContactCase kContactCases[] = {
    {"front on the right: a crash", Moving::No, false, {{0.6f, 0, 0.2f}, {0.6f, 0.3f, 0.4f}}, true, 0, false, nullptr, false},
    {"graze on the right while moving right: bounced back", Moving::Right, false, {{0.6f, 0, -0.2f}, {0.6f, 0, 0.1f}}, false, 0, true, nullptr, false},
    {"graze on the right while moving left: no bounce", Moving::Left, false, {{0.6f, 0, -0.2f}, {0.6f, 0, 0.1f}}, false, -1, true, nullptr, false},
    {"graze standing still", Moving::No, false, {{-0.6f, 0, -0.2f}, {-0.6f, 0.2f, 0.1f}}, false, 0, true, nullptr, false},
    {"side behind the body while moving right", Moving::Right, false, {{0.6f, 0, -0.4f}, {0.6f, 0.2f, -0.1f}}, false, 1, true, nullptr, false},
    {"inner side ahead: a crash", Moving::No, false, {{-0.3f, 0.2f, 0.1f}, {-0.2f, 0.3f, 0.2f}}, true, 0, false, nullptr, false},
    {"below while falling: lands", Moving::No, true, {{0, -1.0f, 0}}, false, 0, false, nullptr, true},
    {"above the head", Moving::No, false, {{0, 1.0f, 0}}, false, 0, false, "撞到头顶", false},
    {"behind the centre: dizzy only", Moving::No, false, {{0, 0, -0.3f}}, false, 0, true, nullptr, false},
    {"square in front: a crash", Moving::No, false, {{0, 0, 0.4f}}, true, 0, false, nullptr, false},
    {"no points: a crash", Moving::No, false, {}, true, 0, false, "没有碰撞点", false},
};

// Feeds each row of the table straight to OnCollisionEnter, without waiting for the physics to
// find a contact. That lets the points be chosen exactly, including the row with no points at all,
// which must count as a crash.
TEST_F(RunnerContacts, ContactGeometryOfANormalBarrier) {
  for (const ContactCase& c : kContactCases) {
    SCOPED_TRACE(c.name);
    BeginRun();
    Frames(2);
    if (c.moving != Moving::No) {
      c.moving == Moving::Right ? runner->DoRight() : runner->DoLeft();
      // Nine frames leave the lane change unfinished, which the bounce rows need.
      Frames(9);
    }
    if (c.falling) {
      // Lifting the runner to y 2 and stepping one frame makes the hero fall. The assertion below
      // guards the landing row, which would otherwise pass without a fall.
      runner->transform().SetPosition({runner->transform().position().x, 2, 0});
      Frames(1);
      ASSERT_TRUE(hero->IsFalling());
    }
    // The box is 1 deep and centred 3 ahead, so its near face is 2.5 from the runner's centre,
    // well beyond the capsule's 0.5 radius.
    engine::Node* barrier = MakeBarrier(BarrierType::Normal, runner->transform().position() + glm::vec3(0, 1, 3), {1, 2, 1});
    engine::CaptureLog log;
    std::vector<glm::vec3> points = c.points;
    engine::Collision collision;
    collision.collider = barrier->GetComponent<engine::Collider>();
    // Contact points are given to the runner in world space, so the table's local points pass
    // through the collider's transform, which follows the runner into a half-done lane change.
    for (const glm::vec3& p : points)
      collision.contacts[static_cast<size_t>(collision.contactCount++)].point = runner->Collider()->transform().TransformPoint(p);
    runner->OnCollisionEnter(collision);
    EXPECT_EQ(Failed(), c.fails);
    // During a lane change numberLane already names the target, 1 for right and -1 for left. Still
    // reading 1 therefore means no bounce, and 0 means the runner was sent back.
    EXPECT_EQ(runner->numberLane, c.laneAfter);
    // A crash ends the run without costing a step, so the crash rows expect 2 as well.
    EXPECT_EQ(Step(), c.dizzy ? 1 : 2) << "speed step";
    if (c.logs) { EXPECT_TRUE(Logged(log, c.logs)) << c.logs; }
    if (c.falling) { EXPECT_EQ(!hero->IsFalling(), c.lands); }
    engine::Destroy(barrier);
    // Lets an unfinished lane change end, so that the next row starts from a runner at rest.
    FramesUntil([this] { return !runner->isMoving; });
  }
}

// A wall met on the right in mid-change must do several things together: end the change, select
// the HitRight stumble, raise its trigger and take the speed step from 2 to 1.
TEST_F(RunnerContacts, AStumbleShowsWhenTheLaneChangeIsBouncedByAWall) {
  runner->DoRight();
  Frames(9);
  engine::Node* wall = MakeBox("Wall", {2, 1, 6}, {0.2f, 2, 4}, layers().Layer_Wall);
  Touch(*wall, {{0.6f, 0, 0}});
  EXPECT_FALSE(runner->isMoving);
  EXPECT_EQ(hero->Anim()->GetInt("StumbleType"), static_cast<int>(StumbleType::HitRight));
  EXPECT_TRUE(hero->Anim()->IsTriggerSet("Stumble"));
  EXPECT_EQ(Step(), 1);
}

// The first three touches have no frame between them and must count as a single slow-down, even
// though they come from two objects. After one frame the slow-down's window is still open, so the
// same touch now ends the run.
TEST_F(RunnerContacts, TwoDizzyingContactsInOneFrameCostOneStep) {
  engine::Node* dizzy = MakeBarrier(BarrierType::Dizziness, {0, 1, 3}, {1, 2, 1});
  engine::Node* wall = MakeBox("Wall", {2, 1, 6}, {0.2f, 2, 4}, layers().Layer_Wall);
  Touch(*dizzy, {{0, 0.5f, 0.4f}});
  Touch(*wall, {{0.6f, 0, 0}});
  Touch(*dizzy, {{0, 0.6f, 0.4f}});
  EXPECT_EQ(Step(), 1);
  EXPECT_FALSE(Failed()) << "one slow-down, not a second one inside its window";
  Frames(1);
  Touch(*dizzy, {{0, 0.5f, 0.4f}});
  EXPECT_TRUE(Failed()) << "a second dizziness inside the window ends the run";
}

// The body is 2 high, so 0.15 of it is 0.3. The contact at 0.2 above the feet is below that limit,
// and the speed step must stay at 2.
TEST_F(RunnerContacts, ADizzyingContactLowOnTheBodyOnlyVibrates) {
  engine::Node* dizzy = MakeBarrier(BarrierType::Dizziness, {0, 0.1f, 3}, {1, 0.2f, 1});
  Touch(*dizzy, {{0, -0.8f, 0.4f}});  // 0.2 above the feet: under 0.15 of the body's height
  EXPECT_EQ(Step(), 2);
}

// Gives the same frontal contact to different objects, so the outcome depends on the type, the
// layer and the group's speed alone. The two AlwaysFall rows differ only in group speed, and -1
// turns the death from HitFront into HitMovingTrain. The death in the slowing row is never
// compared, because that run goes on.
TEST_F(RunnerContacts, BarrierTypesAndLayers) {
  struct Case {
    const char* name;
    int layer;
    BarrierType type;
    float groupSpeed;
    bool fails;
    StumbleType death;
  };
  const Case cases[] = {
      {"always-fall barrier", layers().Layer_Barrier, BarrierType::AlwaysFall, 0, true, StumbleType::HitFront},
      {"a moving train", layers().Layer_Barrier, BarrierType::AlwaysFall, -1, true, StumbleType::HitMovingTrain},
      {"water", layers().Layer_Water, BarrierType::Normal, 0, true, StumbleType::FallDown},
      {"a slowing barrier", layers().Layer_Barrier, BarrierType::SlowSpeed, 0, false, StumbleType::HitFront},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeginRun();
    engine::Node* object = MakeBarrier(c.type, {0, 1, 3}, {1, 2, 1}, c.groupSpeed);
    // The water row uses a Normal barrier, so this layer is what must lead to FallDown.
    object->SetLayer(c.layer);
    Frames(1);
    Touch(*object, {{0, 0, 0.4f}});
    EXPECT_EQ(Failed(), c.fails);
    if (c.fails) { EXPECT_EQ(runner->deathType, c.death); }
    if (!c.fails) { EXPECT_EQ(Step(), 1) << "a slowing hit costs a step"; }
    // A barrier inside a group has a parent, and destroying that parent removes both; one without
    // a parent is destroyed itself.
    engine::Destroy(object->parent() ? object->parent() : object);
    Frames(1);
  }
}

// SafeChecked takes the advance wanted and returns the advance allowed. The train is centred at 3
// and 2 deep, so its near face is at 2; with a radius of 0.5 the 5 asked for becomes 1.5. Five
// frames after the restart the sweep must still let the full 5 through, and twelve frames after it
// must stop and end the run.
TEST_F(RunnerContacts, ForwardSweepStopsTheWorldAtATrainAfterTheRestartGrace) {
  struct Case {
    const char* name;
    int framesAfterRestart;
    bool stops;
  };
  const Case cases[] = {{"inside the grace", 5, false}, {"after the grace", 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeginRun();
    runner->ReStart(false, true);
    engine::Node* train = MakeBarrier(BarrierType::AlwaysFall, {0, 1.5f, 3}, {2, 3, 2}, -1);
    Frames(c.framesAfterRestart);
    const glm::vec3 advance = runner->SafeChecked({0, 0, 5});
    if (c.stops) {
      EXPECT_NEAR(advance.z, 3.0f - 1.0f - runner->Collider()->radius, 0.02f) << "the world stops at the train";
      EXPECT_TRUE(Failed());
      EXPECT_EQ(runner->deathType, StumbleType::HitMovingTrain);
    } else {
      EXPECT_FLOAT_EQ(advance.z, 5.0f);
      EXPECT_FALSE(Failed());
    }
    // The train moves as part of a group, so the parent is destroyed to take the group away too.
    engine::Destroy(train->parent());
    Frames(1);
  }
}

TEST_F(RunnerContacts, ForwardSweepSkipsAnObstacleTheBodyStartsInButNotOneAhead) {
  // The body already inside an obstacle: the cast's initial overlap, left to the contacts.
  // (Asked before any frame, whose collision pass would report the contact itself.)
  engine::Node* inside = MakeBarrier(BarrierType::AlwaysFall, {0, 1, 0.2f}, {2, 2, 1});
  // The box reaches from z -0.3 to 0.7 and so encloses the body's centre. The whole advance must
  // come back, and the sweep must not end the run.
  EXPECT_FLOAT_EQ(runner->SafeChecked({0, 0, 5}).z, 5.0f);
  EXPECT_FALSE(Failed());
  engine::Destroy(inside);
  Frames(1);
  // An obstacle ahead in the lane at the origin counts.
  MakeBarrier(BarrierType::AlwaysFall, {0, 1, 2.5f}, {2, 2, 1});
  Frames(1);
  // This box begins at z 2, clear of the body but within the 5 asked for, so the sweep shortens
  // the advance and ends the run.
  EXPECT_LT(runner->SafeChecked({0, 0, 5}).z, 5.0f);
  EXPECT_TRUE(Failed());
}

// The box stands only 0.4 high. Its near face at z 2 is within the advance, yet the sweep must
// return the full 5 and leave the run going.
TEST_F(RunnerContacts, ForwardSweepLeavesTheLowQuarterOfAnObstacleToTheContacts) {
  MakeBarrier(BarrierType::AlwaysFall, {0, 0.2f, 3}, {2, 0.4f, 2});
  Frames(1);
  EXPECT_FLOAT_EQ(runner->SafeChecked({0, 0, 5}).z, 5.0f);
  EXPECT_FALSE(Failed());
}

// The next lane is at x 4, and the obstacle spans 2.25 to 2.75, so the runner must pass it on the
// way. The kerb is 0.2 high, under the limit of 0.3 for a body 2 high, and is crossed like the
// slowing obstacle. A bounce is seen as lane 0 at x 0.
TEST_F(RunnerContacts, TheLaneChangeSweepBouncesOffObstaclesButCrossesSlowingOnes) {
  struct Case {
    const char* name;
    BarrierType type;
    float height;  // of the obstacle in the next lane
    bool bounces;
  };
  const Case cases[] = {
      {"a normal obstacle", BarrierType::Normal, 2, true},
      {"a slowing obstacle", BarrierType::SlowSpeed, 2, false},
      {"a low kerb under 0.15 of the body", BarrierType::Normal, 0.2f, false},
  };
  // Without its body the runner gets no contact events: only the sweep sees the obstacle.
  runner->rigidbody.get()->SetEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeginRun();
    Frames(2);
    engine::Node* obstacle = MakeBarrier(c.type, {2.5f, c.height * 0.5f, 0}, {0.5f, c.height, 0.5f});
    runner->DoRight();
    FramesUntil([this] { return !runner->isMoving; }, 60);
    // The position is compared for equality with 0 or 4, so extra frames let the runner settle
    // first.
    Frames(30);
    EXPECT_EQ(runner->numberLane, c.bounces ? 0 : 1);
    EXPECT_FLOAT_EQ(X(), c.bounces ? 0.0f : 4.0f);
    engine::Destroy(obstacle);
    Frames(1);
  }
  // The body was switched off for all the cases, so it is switched on again once after the loop.
  runner->rigidbody.get()->SetEnabled(true);
}

// Keeps each request as a pair of milliseconds and amplitude, in call order, so a test can compare
// the first one.
class RecordingVibration : public game::VibrationBackend {
 public:
  std::vector<std::pair<int64_t, int>> calls;
  void Vibrate(int64_t ms, int amplitude) override { calls.emplace_back(ms, amplitude); }
};

// Goes through item types 0 to 7. Type 1 is the one that pays gold and gives the shorter, weaker
// vibration of 5 ms at 10; the others give 15 ms at 30. The trigger is fed by hand, and the item
// must be inactive afterwards.
TEST_F(RunnerContacts, PickupsOfEveryKind) {
  RecordingVibration vibration;
  game::VibrationBackend* previous = game::VibrationBackend::Set(&vibration);
  struct Case {
    int type;
    int gold;
    std::pair<int64_t, int> vibrate;
  };
  const Case cases[] = {{0, 0, {15, 30}}, {1, 1, {5, 10}},  {2, 0, {15, 30}}, {3, 0, {15, 30}},
                        {4, 0, {15, 30}}, {5, 0, {15, 30}}, {6, 0, {15, 30}}, {7, 0, {15, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Clearing the run's data for each type lets the gold and item counts be compared as absolute
    // numbers.
    game::GameManager::playGameData.Reset(1);
    vibration.calls.clear();
    engine::Node* item = MakeBox("Item", {0, 1, 0.5f}, {0.5f, 0.5f, 0.5f}, layers().Layer_Item);
    item->GetComponent<engine::Collider>()->isTrigger = true;
    item->AddComponent<game::MapItem>()->itemType = static_cast<game::ItemType>(c.type);
    runner->OnTriggerEnter(*item->GetComponent<engine::Collider>());
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(game::GameManager::playGameData.Gold(), c.gold);
    // Types from kItemKinds upwards have no counter, so the check keeps the index inside the
    // array.
    if (c.type < game::PlayGameData::kItemKinds) { EXPECT_EQ(game::GameManager::playGameData.GetItemsNums[c.type], 1); }
    ASSERT_FALSE(vibration.calls.empty());
    EXPECT_EQ(vibration.calls.front(), c.vibrate);
    // A jetpack or pogostick still worn would carry over into the next pickup, so both are taken
    // off here.
    if (runner->HasJetpack()) runner->RemoveJetpack(true);
    if (hero->HasPogostick) runner->RemovePogostick(true);
    engine::Destroy(item);
    Frames(1);
  }
  // The recorder lives on this test's stack, so the earlier backend must be back in place before
  // it goes.
  game::VibrationBackend::Set(previous);
}

// Makes the runner dizzy and then feeds a pickup. The dizzEffect field tells whether the dizziness
// is still on: a magnet must leave it set, while a jetpack or pogostick must clear it.
TEST_F(RunnerContacts, AJetpackOrPogostickPickupEndsTheDizzinessAMagnetDoesNot) {
  game::AssetsManager* assets = game::AssetsManager::Init(nullptr);
  game::EffectManager::Init();
  struct Case {
    game::ItemType type;
    bool endsDizziness;
  };
  for (const Case& c : {Case{game::ItemType::Magnet, false}, Case{game::ItemType::Jetpack, true},
                        Case{game::ItemType::Pogostick, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    BeginRun();
    Frames(2);
    engine::Node* dizzy = MakeBarrier(BarrierType::Dizziness, {0, 1, 3}, {1, 2, 1});
    Touch(*dizzy, {{0, 0.5f, 0.4f}});
    // Without this check the jetpack and pogostick cases would pass even if the runner had never
    // become dizzy.
    ASSERT_TRUE(runner->dizzEffect) << "dizzy";
    engine::Node* item = MakeBox("Item", {0, 1, 6}, {0.5f, 0.5f, 0.5f}, layers().Layer_Item);
    item->GetComponent<engine::Collider>()->isTrigger = true;
    item->AddComponent<game::MapItem>()->itemType = c.type;
    runner->OnTriggerEnter(*item->GetComponent<engine::Collider>());
    EXPECT_EQ(!runner->dizzEffect, c.endsDizziness);
    if (runner->HasJetpack()) runner->RemoveJetpack(true);
    if (hero->HasPogostick) runner->RemovePogostick(true);
    engine::Destroy(dizzy);
    engine::Destroy(item);
    Frames(1);
  }
  // Ends any dizziness left over before the assets are released.
  runner->UnDizziness();
  assets->ReleaseAll();
}

// The same frontal hit on an AlwaysFall barrier ends a run in Play. Under Pause it must be
// ignored, so the state stays Pause.
TEST_F(RunnerContacts, ContactsActOnlyInPlay) {
  game::GameManager::SetGameState(game::GameState::Pause);
  engine::Node* train = MakeBarrier(BarrierType::AlwaysFall, {0, 1, 3}, {1, 2, 1});
  Touch(*train, {{0, 0, 0.4f}});
  EXPECT_EQ(game::GameManager::gameState(), game::GameState::Pause);
}

}  // namespace
}  // namespace runnertest
