/*
 * Checks the ways a player spends and receives things through GameManager: purchases, upgrades,
 * boxes, the wheel, sign-ins, medals and score tiers. A typical test calls Saved() for a record
 * with a file on disk, makes one call, and then compares the record in memory, the file and the
 * strings that hooks collected for the display. Looking at the file matters, since many of these
 * calls have to save on their own. Expected sums build on the starting 1000 gold and 100 keys and
 * on prices and chances from the config tables.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "game/config/ConfigTables.h"
#include "game/player/GameManager.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using game::AchievementType;
using game::BoxType;
using game::Json;
using game::MissionType;
using game::PlayerData;
using game::UpgradeItemType;
namespace GameManager = game::GameManager;
using playertest::PlayerWorld;

class EconomyTest : public PlayerWorld {
 protected:
  // The record as the file would hold it, for "nothing changed" comparisons.
  static std::string Snapshot() {
    Json json = game::ToJson(*GameManager::playerData);
    // Left out so that a time stamp alone cannot make two snapshots differ.
    json.erase("lastPlayTime");
    return json.dump();
  }
  // A started player with a save on disk.
  PlayerData& Saved() {
    PlayerData& record = Start();
    game::RecordManager::SaveRecord();
    return record;
  }
  // Parsed afresh on each call, so a check sees the latest write.
  Json File() const { return Json::parse(SaveText()); }
};

TEST_F(EconomyTest, PurchasesThatCannotBePaidChangeNothing) {
  struct Case {
    const char* what;
    std::function<bool()> buy;
    const char* shown;
  };
  // Start at -1 so that the zeros expected at the end prove that a refused purchase still writes
  // its output values.
  int count = -1, level = -1, time = -1, gold = -1;
  const Case cases[] = {
      {"a rocket", [&] { return GameManager::BuyItem(UpgradeItemType::Rocket, count); }, "Hint:金币不足"},
      {"an upgrade", [&] { return GameManager::UpgradeItem(UpgradeItemType::Magnet, level, time, gold); }, "Hint:金币不足"},
      {"a gold skin", [] { return GameManager::BuyCharacterSkin(game::TbCharacterSkinList::GetData(2212)); }, "Hint:金币不足"},
      {"a key skin", [] { return GameManager::BuyCharacterSkin(game::TbCharacterSkinList::GetData(2301)); }, "Hint:钥匙不足"},
      {"a token skin", [] { return GameManager::BuyCharacterSkin(game::TbCharacterSkinList::GetData(2401)); }, "GetToken:10"},
      {"a skin not for sale", [] { return GameManager::BuyCharacterSkin(game::TbCharacterSkinList::GetData(2501)); }, nullptr},
      {"a key board", [] { return GameManager::BuyBoardSkin(game::TbBoardSkinList::GetData(103)); }, "Hint:钥匙不足"},
      {"a gold box", [] { return GameManager::BuyBox(true, 5000, BoxType::SecretBox); }, "Hint:金币不足"},
      {"a key box", [] { return GameManager::BuyBox(false, 30, BoxType::SecretBox); }, "Hint:钥匙不足"},
  };
  PlayerData& record = Saved();
  record.Gold = 200;
  record.Key = 15;
  record.MagnetLv = 3;  // the level-3 row costs 2000
  // Brings the file in line with the lowered balances before its text is taken for comparison.
  game::RecordManager::SaveRecord();
  const std::string file = SaveText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = Snapshot();
    // Cleared for each case, so that the comparison below sees only the messages of this purchase.
    hooks.calls.clear();
    int events = 0;
    // The listener refers to a variable of this loop round and has to be cleared before the round
    // ends; otherwise the next purchase could call it after that variable is gone.
    GameManager::onGoldChange.Add([&](int) { ++events; });
    EXPECT_FALSE(c.buy());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(SaveText(), file);
    EXPECT_EQ(events, 0);
    // A skin that is not for sale is refused without a message; the other refusals show exactly
    // one.
    if (c.shown) {
      EXPECT_EQ(hooks.calls, std::vector<std::string>{c.shown});
    } else {
      EXPECT_TRUE(hooks.calls.empty());
    }
    GameManager::onGoldChange.Clear();
  }
  EXPECT_EQ(count, 0);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(gold, 0);
}

TEST_F(EconomyTest, BuyingARocketPaysCountsTheSpendingAndSaves) {
  PlayerData& record = Saved();
  record.Gold = 2000;
  const int rockets = record.Rocket;
  std::vector<int> golds;
  GameManager::onGoldChange.Add([&](int value) { golds.push_back(value); });
  int count = 0;
  ASSERT_TRUE(GameManager::BuyItem(UpgradeItemType::Rocket, count));
  EXPECT_EQ(count, rockets + 1);
  EXPECT_EQ(record.Gold, 0);
  // The event passes the new balance, not the amount spent, and comes once per purchase.
  EXPECT_EQ(golds, std::vector<int>{0});
  EXPECT_EQ(File()["Rocket"], rockets + 1);
  EXPECT_EQ(File()["Gold"], 0);
  // The day's missions are rolled, so the spending mission may be absent. Where it exists, its
  // progress stops at the target.
  if (auto* cost = record.everyDayMissions.Find(MissionType::CostCoin)) {
    EXPECT_EQ((*cost)->Current(), std::min(2000, (*cost)->Target));
  }
}

TEST_F(EconomyTest, UpgradesClimbToTheLastLevel) {
  PlayerData& record = Saved();
  record.Gold = 100000;
  record.MagnetLv = 5;
  int level = 0, time = 0, gold = 0;
  ASSERT_TRUE(GameManager::UpgradeItem(UpgradeItemType::Magnet, level, time, gold));
  EXPECT_EQ(record.MagnetLv, 6);
  EXPECT_EQ(record.Gold, 100000 - 3000);
  // The outputs describe the level just reached. No level follows 6, so the price is given as 0,
  // although 3000 was paid for this step.
  EXPECT_EQ(level, 6);
  EXPECT_EQ(time, 22);
  EXPECT_EQ(gold, 0);
  EXPECT_EQ(File()["MagnetLv"], 6);
  // Gold is plentiful here: the magnet is refused because it is at its last level, and the rocket
  // because it cannot be upgraded this way.
  EXPECT_FALSE(GameManager::UpgradeItem(UpgradeItemType::Magnet, level, time, gold));
  EXPECT_FALSE(GameManager::UpgradeItem(UpgradeItemType::Rocket, level, time, gold));
  EXPECT_EQ(record.Gold, 100000 - 3000);
}

TEST_F(EconomyTest, BuyingSkinsSelectsThemAndRaisesTheCollectionAchievements) {
  PlayerData& record = Saved();
  record.Gold = 6000;
  record.Key = 100;
  ASSERT_TRUE(GameManager::BuyCharacterSkin(game::TbCharacterSkinList::GetData(2212)));
  ASSERT_TRUE(GameManager::BuyCharacterSkin(game::TbCharacterSkinList::GetData(2301)));
  ASSERT_TRUE(GameManager::BuyBoardSkin(game::TbBoardSkinList::GetData(103)));
  // The skin is already owned. The balances checked below show that the second attempt cost
  // nothing.
  EXPECT_FALSE(GameManager::BuyCharacterSkin(game::TbCharacterSkinList::GetData(2301)));
  EXPECT_EQ(record.skins, (std::vector<int>{2201, 2212, 2301}));
  EXPECT_EQ(record.selectedSkin, 2301);
  EXPECT_EQ(record.selectedBoard, 103);
  EXPECT_EQ(record.Gold, 1000);
  EXPECT_EQ(record.Key, 30);
  // Three skins but two characters, since two of the skins belong to the same one. The board count
  // includes the board owned from the start.
  EXPECT_EQ(record.achievements.Find(AchievementType::CharacterCount)->CurrentScore, 2);
  EXPECT_EQ(record.achievements.Find(AchievementType::CharacterSkinCount)->CurrentScore, 3);
  EXPECT_EQ(record.achievements.Find(AchievementType::CharacterBoardCount)->CurrentScore, 2);
  EXPECT_EQ(hooks.Count("Skin:Hero_2301"), 1);
  EXPECT_EQ(hooks.Count("Board:Board_103"), 1);
  EXPECT_EQ(File()["selectedSkin"], 2301);
  EXPECT_EQ(File()["Key"], 30);
}

TEST_F(EconomyTest, TheSelectedSkinsSetTheRunsStartingMultiple) {
  PlayerData& record = Start();
  EXPECT_EQ(record.ScoreMultiple(), 1);
  // Puts the skin among the owned ones without buying it, because ChangeSkin refuses a skin the
  // player lacks, as 2401 shows below.
  record.skins.push_back(2212);
  record.boards.push_back(102);
  ASSERT_TRUE(GameManager::ChangeSkin(game::TbCharacterSkinList::GetData(2212)));
  ASSERT_TRUE(GameManager::ChangeBoard(game::TbBoardSkinList::GetData(102)));
  // The bonuses of skin and board are added to the base of 1, giving 6; they are not multiplied.
  EXPECT_EQ(record.ScoreMultiple(), 1 + 2 + 3);
  EXPECT_FALSE(GameManager::ChangeSkin(game::TbCharacterSkinList::GetData(2401)));
  EXPECT_FALSE(GameManager::ChangeSkin(nullptr));
  EXPECT_EQ(record.selectedSkin, 2212);
}

TEST_F(EconomyTest, TheGrantHubGrantsByClassAndSavesWhenAsked) {
  PlayerData& record = Saved();
  struct Case {
    int itemId;
    int count;
    bool save;
    bool granted;
    std::function<int()> read;
    int change;
  };
  // The count does not multiply skins: asking for five of 2301 adds one entry. Ids 5 and 999 grant
  // nothing, and then the save flag has no effect either.
  const Case cases[] = {
      {1, 250, true, true, [&] { return record.Gold; }, 250},
      {2, 3, true, true, [&] { return record.Key; }, 3},
      {3, 4, false, true, [&] { return record.Token; }, 4},
      {11, 2, false, true, [&] { return record.SkateBoard; }, 2},
      {13, 1, true, true, [&] { return record.Rocket; }, 1},
      {2301, 5, true, true, [&] { return static_cast<int>(record.skins.size()); }, 1},
      {102, 1, true, true, [&] { return static_cast<int>(record.boards.size()); }, 1},
      {5, 1, true, false, [&] { return record.Gold; }, 0},
      {999, 1, true, false, [&] { return record.Gold; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId);
    const int before = c.read();
    // Read again for each case, because a grant that was not saved, like the 4 tokens, reaches the
    // file with the next one that is.
    const std::string fileBefore = SaveText();
    EXPECT_EQ(GameManager::AddItem(c.itemId, c.count, c.save), c.granted);
    EXPECT_EQ(c.read(), before + c.change);
    // Hoverboards are always saved.
    const bool saved = c.granted && (c.save || c.itemId == 11);
    EXPECT_EQ(SaveText() != fileBefore, saved);
  }
}

TEST_F(EconomyTest, MissingRowsAndMoneyTypesAreReportedNotGranted) {
  PlayerData& record = Start();
  engine::CaptureLog log;
  EXPECT_FALSE(GameManager::GetCharacterSkin(nullptr));
  EXPECT_FALSE(GameManager::GetBoardSkin(nullptr));
  GameManager::ChangeMoney(7, 100, true);
  GameManager::AddItem(999, 1, true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "获取不到不存在的角色皮肤！"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "获取不到不存在的滑板皮肤！"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknow money type:7"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can't find item. Id:999"));
  // Still the starting balance, so the unknown money type and the unknown item changed no gold.
  EXPECT_EQ(record.Gold, 1000);
}

TEST_F(EconomyTest, BoxDrawsFollowTheChancesAndNeverRepeatAnOwnedSkin) {
  Saved();
  std::map<int, int> drawn;
  std::map<int, std::pair<int, int>> amounts;
  for (int i = 0; i < 2000; ++i) {
    auto prize = GameManager::GetBoxItem(5);
    ASSERT_TRUE(prize);
    ++drawn[prize->first];
    // try_emplace stores the first amount as both low and high and afterwards returns the existing
    // pair. The references then widen that range: 100 to 300 for gold, and 5 to 5 for keys.
    auto& [low, high] = amounts.try_emplace(prize->first, prize->second, prize->second).first->second;
    low = std::min(low, prize->second);
    high = std::max(high, prize->second);
  }
  // With 2000 draws the standard deviation of this share is about 0.011, so the tolerance of 0.05
  // leaves more than four of them.
  EXPECT_NEAR(drawn[1] / 2000.0, 0.5, 0.05);
  EXPECT_NEAR(drawn[2] / 2000.0, 0.3, 0.05);
  EXPECT_NEAR(drawn[11] / 2000.0, 0.2, 0.05);
  EXPECT_EQ(amounts[1], std::make_pair(100, 300));
  EXPECT_EQ(amounts[2], std::make_pair(5, 5));

  // The secret box's skin and board come once each; after that only gold remains.
  std::map<int, int> secret;
  // 50 draws split into one skin, one board and 48 times gold, because an owned skin or board
  // drops out of later draws.
  for (int i = 0; i < 50; ++i) ++secret[GameManager::GetBoxItem(6)->first];
  EXPECT_EQ(secret[2212], 1);
  EXPECT_EQ(secret[102], 1);
  EXPECT_EQ(secret[1], 48);
  // Won skins are in the file at once.
  EXPECT_EQ(File()["skins"], Json::array({2201, 2212}));
  EXPECT_EQ(File()["boards"], Json::array({101, 102}));
}

TEST_F(EconomyTest, ABoxWhoseChancesFallShortStillPays) {
  // Chances summing to 0.1: the last row takes whatever the others leave.
  ASSERT_TRUE(game::TbBoxRewardsConfigsList::Table()
                  .LoadFromText("Id,boxType,itemId,chance,AmountList\n1,5,2,0.1,\"1\"\n2,5,1,0,\"7\"\n"
                                "3,6,2301,0.7,\"1\"\n4,6,2212,0.3,\"1\"\n")
                  .ok);
  PlayerData& record = Saved();
  std::map<int, int> drawn;
  // An empty result is counted under item 0, so the zero expected below proves that no draw came
  // up empty.
  for (int i = 0; i < 1000; ++i) ++drawn[GameManager::GetBoxItem(5).value_or(std::make_pair(0, 0)).first];
  EXPECT_EQ(drawn[0], 0);
  EXPECT_NEAR(drawn[2] / 1000.0, 0.1, 0.03);
  // This row has a chance of 0 but stands last, so it receives the 0.9 that the 0.1 of the first
  // row leaves over.
  EXPECT_NEAR(drawn[1] / 1000.0, 0.9, 0.03);

  // Once every row is an owned skin, nothing can be drawn: an empty result, nothing granted.
  record.skins = {2201, 2301, 2212};
  // Taken after the skins were set by hand, so that a difference could only come from the draw.
  const std::string before = Snapshot();
  engine::CaptureLog log;
  EXPECT_FALSE(GameManager::GetBoxItem(6));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "owned skin"));
  // A box type without rows gives the same empty result as a box whose skins are all owned.
  EXPECT_FALSE(GameManager::GetBoxItem(9));
}

TEST_F(EconomyTest, ASuperSecretBoxCountsForItsAchievement) {
  PlayerData& record = Saved();
  GameManager::GetBoxItem(7);
  GameManager::GetBoxItem(7);
  // Drawing from the box raises the score, and the file check below shows that this is saved
  // without a separate call.
  EXPECT_EQ(record.achievements.Find(AchievementType::GetSuperBox)->CurrentScore, 2);
  EXPECT_EQ(File()["achievements"]["GetSuperBox"]["CurrentScore"], 2);
}

TEST_F(EconomyTest, TheWheelCountsAndSavesEverySpinAndAlwaysLandsOnARow) {
  PlayerData& record = Saved();
  std::map<int, int> amounts;
  for (int i = 0; i < 1000; ++i) {
    const game::TbLuckyWheelConfigs* row = GameManager::GetLuckyWheelRewards(false);
    ASSERT_TRUE(row);
    ++amounts[row->amount];
  }
  // The method counts spins but does not stop at a daily limit; a thousand in one day go through.
  EXPECT_EQ(record.DailyLuckyTimes, 1000);
  EXPECT_EQ(File()["DailyLuckyTimes"], 1000);
  // The last row's 5% share grows by the 5% the chances leave.
  EXPECT_NEAR(amounts[5] / 1000.0, 0.10, 0.03);
  // With true as the argument the spin has to land on the row with amount 5.
  EXPECT_EQ(GameManager::GetLuckyWheelRewards(true)->amount, 5);
}

TEST_F(EconomyTest, TheFreeBoxWaitsFourHoursAndItsTimeIsSaved) {
  PlayerData& record = Saved();
  game::TimeSpan wait{};
  EXPECT_TRUE(record.shopData.CanGetFreeBox(wait));
  // While the box is ready, the output holds the full waiting time; once it has been taken, it
  // holds what is left.
  EXPECT_EQ(wait, std::chrono::hours(4));
  record.shopData.ResetFreeBoxTime();
  // The reset saves by itself. The clock stands at noon, so the next box is due at 16:00.
  EXPECT_EQ(File()["shopData"]["FreeBoxRewardTime"], "2026-03-14T12:00:00+01:00");
  SetNow(2026, 3, 14, 15, 50);
  EXPECT_FALSE(record.shopData.CanGetFreeBox(wait));
  // Ten minutes before 16:00, the remainder of the four hours.
  EXPECT_EQ(GameManager::GetspecialHoursAndMinutes(wait), "0h 10m");
  SetNow(2026, 3, 14, 16, 0);
  // The limit is inclusive: after exactly four hours the box is ready again.
  EXPECT_TRUE(record.shopData.CanGetFreeBox(wait));
}

TEST_F(EconomyTest, TheDailyGoldTrackPaysEachTargetOnce) {
  PlayerData& record = Saved();
  game::HighGoldReward reward;
  reward.index = 3;
  reward.rewards = {{1, 500}, {2, 2}};
  int called = 0;
  GameManager::TakeTotalGoldReward(reward, [&] { ++called; });
  // Bit 3 is set by the first call, so this one neither pays nor calls back.
  GameManager::TakeTotalGoldReward(reward, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(record.Gold, 1500);
  EXPECT_EQ(record.Key, 102);
  // Index 3 is kept as bit 3, and 1 shifted left by 3 is 8.
  EXPECT_EQ(record.DTG_RewardsTakeFlags, 8);
  EXPECT_EQ(File()["DTG_RewardsTakeFlags"], 8);

  // An index of 40 lies beyond the bits of the flag field. It has to be refused before anything is
  // paid, since it could not be marked as taken.
  reward.index = 40;
  engine::CaptureLog log;
  GameManager::TakeTotalGoldReward(reward, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no flag bit"));
  game::HighGoldReward advert = reward;
  // A reward tied to an advert is not marked as taken right away. Index 4 would have added 16 to
  // the flags and made them 24.
  advert.mustAd = true;
  advert.index = 4;
  GameManager::TakeTotalGoldReward(advert, [&] { ++called; });
  EXPECT_EQ(record.DTG_RewardsTakeFlags, 8);
}

TEST_F(EconomyTest, ASignInThatCannotBeGrantedKeepsItsDay) {
  PlayerData& record = Saved();
  const auto& days = game::TbSignInRewardList::List();
  ASSERT_TRUE(GameManager::GetSignInReward(&days[0]));
  EXPECT_EQ(record.signInDay, 1);
  EXPECT_EQ(record.Gold, 1100);
  // The clock has not moved since the first claim, and this one still succeeds. The limit of one
  // per day is what IsSignInCurrentDay() answers, so a caller has to ask it first.
  ASSERT_TRUE(GameManager::GetSignInReward(&days[1]));
  EXPECT_EQ(File()["skins"], Json::array({2201, 2212}));
  // The day must not advance when its reward cannot be granted, or the player would lose it.
  EXPECT_FALSE(GameManager::GetSignInReward(&days[2]));
  EXPECT_EQ(record.signInDay, 2);
  EXPECT_FALSE(GameManager::GetSignInReward(nullptr));
}

TEST_F(EconomyTest, AMedalIsGrantedBeforeItIsShown) {
  PlayerData& record = Saved();
  record.ChampionWeek = 1;
  GameManager::GetTopRunMedalReward(&game::TbTopRunChamionConfigsList::List()[1]);  // Diamond: 5000 gold
  EXPECT_EQ(record.Gold, 6000);
  EXPECT_EQ(File()["Gold"], 6000);
  EXPECT_EQ(File()["ChampionWeek"], GameManager::GetCurrentWeek());
  // A diamond medal also counts for the lower medals, but not for the champion medal above it.
  for (auto type : {AchievementType::GetDiamondMedal, AchievementType::GetGoldMedal, AchievementType::GetBronzeOrSilverMedal})
    EXPECT_EQ(record.achievements.Find(type)->CurrentScore, 1);
  EXPECT_EQ(record.achievements.Find(AchievementType::GetChampionMedal)->CurrentScore, 0);
  EXPECT_EQ(hooks.calls.back(), "Prop:Medal_Diamond|Diamond medal");
  ASSERT_EQ(hooks.pendingHides.size(), 1u);
  // Runs the stored callback for closing the medal display, which brings up the gold display next.
  // The balance below stays at 6000, because the gold was paid before anything was shown.
  hooks.pendingHides.front()();
  EXPECT_EQ(hooks.calls.back(), "Prop:Prop_Gold|5000 Gold");
  EXPECT_EQ(record.Gold, 6000);

  // Going back to an old week shows that a call without a medal row still brings the week up to
  // date.
  record.ChampionWeek = 1;
  GameManager::GetTopRunMedalReward(nullptr);
  EXPECT_FALSE(record.IsCompetitionEnd());
}

TEST_F(EconomyTest, AHighScoreTierPaysItsRewardsAndRevealsSkins) {
  PlayerData& record = Saved();
  auto& config = game::DailyRewardsConfig::Instance();
  config.highScoreRewards = {{1000, {{1, 200}, {2, 1}}}, {3000, {{2212, 1}, {102, 1}}}};
  int called = 0;
  // With true as the second argument nothing is paid and the callback is not run straight away.
  GameManager::TakeHighScoreReward(0, true, game::MapType::Normal, [&] { ++called; });
  EXPECT_EQ(called, 0);
  EXPECT_EQ(record.Gold, 1000);
  // Tiers can be taken in either order. Tier 1 sets bit 1 and tier 0 sets bit 0, which together
  // give the flag value 3.
  GameManager::TakeHighScoreReward(1, false, game::MapType::Normal, [&] { ++called; });
  GameManager::TakeHighScoreReward(0, false, game::MapType::Normal, [&] { ++called; });
  EXPECT_EQ(called, 2);
  EXPECT_EQ(record.Gold, 1200);
  EXPECT_EQ(record.highScoreData.HighScoreDic.Find(game::MapType::Normal)->RewardsGetFlag, 3);
  EXPECT_EQ(hooks.Count("Reveal:Hero_2212"), 1);
  // The board is shown with Hero_2201, although the same tier has just granted 2212.
  EXPECT_EQ(hooks.Count("RevealBoard:Hero_2201+Board_102"), 1);
  EXPECT_EQ(File()["Gold"], 1200);
  EXPECT_EQ(File()["skins"], Json::array({2201, 2212}));

  engine::CaptureLog log;
  // Only tiers 0 and 1 are configured, so 5 has to be caught before the list is read.
  GameManager::TakeHighScoreReward(5, false, game::MapType::Normal, [&] { ++called; });
  EXPECT_EQ(called, 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no tier 5"));
}

}  // namespace
