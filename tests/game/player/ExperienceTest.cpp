/*
 * Grants experience through GameManager::AddExp and checks the level, the leftover experience and
 * the keys it pays. Start() supplies the shared player record, the grant changes it, and the
 * outcome is compared in the returned LvUpData, the record, the recorded hook calls, the save text
 * or the log. Start() has to come first because AddExp works on that record.
 */
#include <gtest/gtest.h>

#include "game/player/GameManager.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using game::LvUpData;
using game::PlayerData;
namespace GameManager = game::GameManager;
using playertest::PlayerWorld;

class ExperienceTest : public PlayerWorld {};

// The world's table: levels need 100, 200, 300 and pay 1, 2, 3 keys.
TEST_F(ExperienceTest, GrantsClimbLevelsAndPayTheirKeys) {
  struct Case {
    const char* what;
    int lv, exp, grant;
    int endLv, endExp, keys;
    bool full;
  };
  // The first case holds 50 + 400 = 450: level 1 takes 100, level 2 takes 200, and 150 stays in
  // level 3, paying 1 + 2 keys. In the fourth, 150 + 1000 is cut to the target of 300 and pays
  // nothing.
  const Case cases[] = {
      {"two levels in one grant", 1, 50, 400, 3, 150, 3, false},
      {"exactly what is missing", 1, 0, 100, 2, 0, 1, false},
      {"within the level", 2, 10, 50, 2, 60, 0, false},
      {"past the top is dropped", 3, 150, 1000, 3, 300, 0, true},
      {"nothing", 2, 20, 0, 2, 20, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData& record = Start();
    record.expData.CurrentLv = c.lv;
    record.expData.CurrentExp = c.exp;
    record.expData.TargetExp = record.expData.Exp1Data()[static_cast<size_t>(c.lv - 1)];
    // Start() reads back the save an earlier case wrote, so the wallet may already hold keys and
    // only the difference counts.
    const int keysBefore = record.Key;
    hooks.calls.clear();

    const LvUpData data = GameManager::AddExp(c.grant, nullptr, true);
    EXPECT_EQ(data.OldLv, c.lv);
    EXPECT_EQ(data.OldExp, c.exp);
    EXPECT_EQ(data.AddExp, c.grant);
    EXPECT_EQ(data.CurrentLv, c.endLv);
    EXPECT_EQ(data.CurrentExp, c.endExp);
    EXPECT_EQ(data.KeyCount, c.keys);
    EXPECT_EQ(record.expData.IsFullLevel(), c.full);
    // The keys are in the wallet and in the file before the top bar animates anything.
    EXPECT_EQ(record.Key, keysBefore + c.keys);
    EXPECT_EQ(game::Json::parse(SaveText())["Key"], keysBefore + c.keys);
    EXPECT_EQ(hooks.Count("ChangeExp"), 1);
    EXPECT_EQ(hooks.lastExp->KeyCount, c.keys);
  }
}

TEST_F(ExperienceTest, TheCallbackComesWhenTheAnimationEnds) {
  Start();
  int called = 0;
  GameManager::AddExp(30, [&] { ++called; }, false);
  EXPECT_EQ(called, 1);
  // With no hooks there is no animation to wait for, yet the callback still has to run.
  game::EconomyHooks::Set(nullptr);
  GameManager::AddExp(30, [&] { ++called; }, false);
  EXPECT_EQ(called, 2);
}

TEST_F(ExperienceTest, TheTopLevelPaysNoMoreKeys) {
  PlayerData& record = Start();
  EXPECT_EQ(record.expData.TargetExp, 100);
  EXPECT_EQ(record.expData.LvRewardKeyCount(), 1);
  GameManager::AddExp(100 + 200 + 300, nullptr, false);
  EXPECT_TRUE(record.expData.IsFullLevel());
  EXPECT_EQ(record.expData.LvRewardKeyCount(), 0);
  const LvUpData more = GameManager::AddExp(50, nullptr, false);
  EXPECT_EQ(more.KeyCount, 0);
  EXPECT_EQ(more.CurrentExp, 300);
}

TEST_F(ExperienceTest, ANegativeGrantChangesNothing) {
  PlayerData& record = Start();
  engine::CaptureLog log;
  const LvUpData data = GameManager::AddExp(-40, nullptr, false);
  EXPECT_EQ(record.expData.CurrentExp, 0);
  EXPECT_EQ(data.AddExp, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "negative experience"));
}

}  // namespace
