/*
 * Loads the game's configuration tables and checks that their rows agree with each other and with
 * the content folder. The fixture reads the tables once, keeps both load results and the log lines
 * written meanwhile, and the tests then read the shared tables without changing them. Rows are
 * tied together by item id: a skin, a reward or a wheel row names an item, and the item's class
 * says how it may be used. Lookups go through a helper that reports an unknown id and still
 * returns an item, so one bad row does not stop a test from reporting the others.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets/Catalog.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/config/ConfigTables.h"
#include "game/config/DatasLoader.h"
#include "game/config/RemoteConfig.h"
#include "tests/support/ConfigTableFixtures.h"

namespace game {
namespace {

// Loads every table once for the whole suite and remembers what was logged meanwhile.
class TablesContent : public ::testing::Test {
 protected:
  // The daily rewards are loaded by a call of their own with a result of their own, so both loads
  // are captured and later checked separately. The unload has to come before the capture and the
  // loads, or tables left over from another suite could hide messages.
  static void SetUpTestSuite() {
    test::UnloadConfigTables();  // read afresh, so that every line the load logs is seen here
    engine::CaptureLog log;
    startUp = new DataLoadResult(DatasLoader::LoadAllData());
    dailyRewards = new DataLoadResult(TbDailyRewardsList::LoadData());
    // Copied to the heap because the capture is a local and is gone when this function returns,
    // while the tests read the lines later.
    lines = new std::vector<engine::CaptureLog::Line>(log.lines());
  }
  static void TearDownTestSuite() {
    delete startUp;
    delete dailyRewards;
    delete lines;
  }

  // A missing id fails the running test but does not end it: an ASSERT cannot be used in a
  // function that returns a value. The caller gets a default item instead, so its fields can be
  // read without a null check.
  static const TbItem& Item(int id) {
    const TbItem* item = TbItemList::GetData(id);
    EXPECT_NE(item, nullptr) << "no item " << id;
    static const TbItem none;
    return item ? *item : none;
  }

  // Owned by the suite: allocated in SetUpTestSuite, shared by its tests and deleted in
  // TearDownTestSuite.
  static inline DataLoadResult* startUp = nullptr;
  static inline DataLoadResult* dailyRewards = nullptr;
  static inline std::vector<engine::CaptureLog::Line>* lines = nullptr;
};

TEST_F(TablesContent, EveryTableLoadsWithoutASingleWarning) {
  EXPECT_TRUE(startUp->ok) << startUp->ToText();
  EXPECT_TRUE(dailyRewards->ok) << dailyRewards->ToText();
  // A captured line of whatever level is a failure, so even an informational message during the
  // load breaks this test.
  for (const auto& line : *lines) ADD_FAILURE() << engine::LogLevelName(line.level) << ": " << line.message;
  EXPECT_FALSE(TbItemList::List().empty());
  EXPECT_FALSE(TbDailyRewardsList::List().empty());
}

TEST_F(TablesContent, CurrencyConsumableAndCrateItemsExist) {
  // Pairs of item id and expected class: ids 1 to 3 are class 1, 11 to 13 class 2 and 5 to 7 class
  // 3. The crate test further down goes by the same ids 5 to 7.
  const std::pair<int, int> items[] = {{1, 1}, {2, 1}, {3, 1}, {11, 2}, {12, 2}, {13, 2}, {5, 3}, {6, 3}, {7, 3}};
  for (const auto& [id, itemClass] : items) EXPECT_EQ(Item(id).Class, itemClass) << "item " << id;
  for (const TbItem& item : TbItemList::List()) {
    EXPECT_FALSE(item.Name.empty()) << item.Id;
    EXPECT_FALSE(item.Icon.empty()) << item.Id;
    EXPECT_FALSE(item.Model.empty()) << item.Id;
    // A skin item and its skin row share one id, so the item's own id is the key into the skin
    // table. Class 4 leads to the character skins and class 5 to the board skins.
    if (item.Class == 4) {
      EXPECT_NE(TbCharacterSkinList::GetData(item.Id), nullptr) << "skin item " << item.Id;
    }
    if (item.Class == 5) {
      EXPECT_NE(TbBoardSkinList::GetData(item.Id), nullptr) << "board item " << item.Id;
    }
  }
}

TEST_F(TablesContent, EveryItemsIconAndModelAreInTheCatalog) {
  // Icon and Model are catalog keys, looked up in a catalog built from the content folder itself,
  // so a renamed or deleted asset is found here.
  const engine::Catalog catalog = engine::BuildCatalog(engine::ContentRoot(), nullptr);
  for (const TbItem& item : TbItemList::List()) {
    SCOPED_TRACE(item.Id);
    EXPECT_NE(catalog.Find(item.Icon), nullptr) << item.Icon;
    EXPECT_NE(catalog.Find(item.Model), nullptr) << item.Model;
  }
}

TEST_F(TablesContent, BaseSkinsAndTheSkinIdScheme) {
  const TbCharacterSkin* baseSkin = TbCharacterSkinList::GetData(RemoteConfig::baseSkin);
  const TbBoardSkin* baseBoard = TbBoardSkinList::GetData(RemoteConfig::baseBoard);
  // These two must stop the test, as the base skin is dereferenced just below.
  ASSERT_NE(baseSkin, nullptr);
  ASSERT_NE(baseBoard, nullptr);
  EXPECT_GE(baseSkin->OrderIndex, 0);  // a hidden selected skin is replaced at load

  // Every character skin is an item; its id is the character's id and a serial, and the
  // character's first skin ends in 1, which is how owned characters are counted.
  for (const TbCharacter& character : TbCharacterList::List()) {
    // The expected list is gathered in table order and compared as a vector, so character.Skins
    // must hold the same ids in the same order, with none missing or repeated.
    std::vector<int> skins;
    for (const TbCharacterSkin& skin : TbCharacterSkinList::List())
      if (skin.characterId == character.Id) skins.push_back(skin.Id);
    EXPECT_EQ(character.Skins, skins) << "character " << character.Id;
    ASSERT_FALSE(skins.empty()) << "character " << character.Id;
    EXPECT_EQ(skins.front() % 10, 1) << "character " << character.Id;
    int firsts = 0;
    // Counts ids by their last digit. With character 12, skins 1201 and 1202 give one first;
    // adding 1211 would give two, since 1211 % 10 is also 1, and the character would be counted
    // twice.
    for (int id : skins) firsts += id % 10 == 1 ? 1 : 0;
    EXPECT_EQ(firsts, 1) << "character " << character.Id;
    for (const TbCharacterSkin* skin : character.TbSkins()) EXPECT_NE(skin, nullptr);
  }
  for (const TbCharacterSkin& skin : TbCharacterSkinList::List()) {
    EXPECT_NE(TbCharacterList::GetData(skin.characterId), nullptr) << skin.Id;
    // Integer division drops the two serial digits: 1203 / 100 is 12. A serial therefore has to
    // fit in two digits.
    EXPECT_EQ(skin.Id / 100, skin.characterId) << skin.Id;
    EXPECT_EQ(Item(skin.Id).Class, 4) << skin.Id;
    EXPECT_FALSE(skin.Prefab.empty()) << skin.Id;
  }
  // Boards follow the same two-way rule between board and skins, but their skin ids need not
  // contain the board's id.
  for (const TbBoard& board : TbBoardList::List()) {
    std::vector<int> skins;
    for (const TbBoardSkin& skin : TbBoardSkinList::List())
      if (skin.BoardId == board.Id) skins.push_back(skin.Id);
    EXPECT_EQ(board.Skins, skins) << "board " << board.Id;
    EXPECT_FALSE(skins.empty()) << "board " << board.Id;
  }
  for (const TbBoardSkin& skin : TbBoardSkinList::List()) {
    EXPECT_NE(TbBoardList::GetData(skin.BoardId), nullptr) << skin.Id;
    EXPECT_EQ(Item(skin.Id).Class, 5) << skin.Id;
    EXPECT_FALSE(skin.Prefab.empty()) << skin.Id;
  }
}

TEST_F(TablesContent, SkinsCanBeBoughtOrWon) {
  // Item ids that the sign-in calendar or a crate row can give. Other kinds of reward belong here
  // too if they ever become a way to obtain a skin, or the check below will reject it.
  std::set<int> rewarded;
  for (const TbSignInReward& day : TbSignInRewardList::List()) rewarded.insert(day.ItemId);
  for (const TbBoxRewardsConfigs& row : TbBoxRewardsConfigsList::List()) rewarded.insert(row.itemId);
  // The base skin and base board are exempt. Modes 0 to 2 need a price above zero, while mode 3
  // ignores the price and needs the id among the rewards: a mode 3 skin priced 0 passes if a
  // sign-in day gives it.
  const auto check = [&](int id, int getMode, int price) {
    if (id == RemoteConfig::baseSkin || id == RemoteConfig::baseBoard) return;
    EXPECT_TRUE(getMode >= 0 && getMode <= 3) << id;
    if (getMode <= 2) {
      EXPECT_GT(price, 0) << id;
    } else {
      EXPECT_TRUE(rewarded.contains(id)) << "skin " << id << " cannot be bought or won";
    }
  };
  for (const TbCharacterSkin& skin : TbCharacterSkinList::List()) check(skin.Id, skin.GetMode, skin.IntVal);
  for (const TbBoardSkin& skin : TbBoardSkinList::List()) check(skin.Id, skin.GetMode, skin.IntVal);
}

TEST_F(TablesContent, SkillsExist) {
  // An empty skill list passes; an id that is listed must have a row.
  for (const TbCharacterSkin& skin : TbCharacterSkinList::List())
    for (int id : skin.SkillIdList) EXPECT_NE(TbCharacterSkillConfigsList::GetData(id), nullptr) << skin.Id;
  for (const TbCharacterSkillConfigs& skill : TbCharacterSkillConfigsList::List()) {
    EXPECT_TRUE(skill.SkillType >= 1 && skill.SkillType <= 5) << skill.Id;
    EXPECT_GT(skill.SkillNum, 0) << skill.Id;
  }
  for (const TbBoardSkin& skin : TbBoardSkinList::List()) {
    EXPECT_TRUE(skin.SkillId >= 0 && skin.SkillId <= 6) << skin.Id;
    // Skill 0 stands for no skill and needs no row, while 1 to 6 must each resolve.
    if (skin.SkillId != 0) {
      EXPECT_NE(TbBoradSkillConfigsList::GetData(skin.SkillId), nullptr) << skin.Id;
    }
    if (skin.SkillId == 4) {
      EXPECT_GT(skin.SkillVal, 1.0f) << "a super-speed board speeds up";
    }
    if (skin.SkillId == 5) {
      // The cast cuts off the fraction, so 0.9 counts as 0 and fails, while 1.5 counts as 1 and
      // passes.
      EXPECT_GE(static_cast<int>(skin.SkillVal), 1) << "a score board adds a whole multiple";
    }
  }
}

TEST_F(TablesContent, AchievementsOneToSeventeenWithUpToFourLevels) {
  const auto& rows = TbAchievementConfigsList::List();
  // Stops on a wrong count; the ids must then run from 1 to 17 in table order, so row i holds id i
  // + 1.
  ASSERT_EQ(rows.size(), 17u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Id, static_cast<int>(i) + 1);
    EXPECT_TRUE(rows[i].Scores.size() >= 1 && rows[i].Scores.size() <= 4) << rows[i].Id;
    for (size_t k = 0; k < rows[i].Scores.size(); ++k) {
      EXPECT_GT(rows[i].Scores[k], 0) << rows[i].Id;
      // Targets must rise strictly from level to level: 10, 50, 200 passes and 10, 10 fails.
      if (k > 0) {
        EXPECT_GT(rows[i].Scores[k], rows[i].Scores[k - 1]) << rows[i].Id;
      }
    }
    EXPECT_FALSE(rows[i].AchievementNameKey.empty());
    EXPECT_FALSE(rows[i].AchievementDetailKey.empty());
  }
}

TEST_F(TablesContent, OneMissionRowPerMissionTypeInOrder) {
  // The position in this list is the expected row index, and the spelling must match the table
  // letter for letter, irregular capitals included.
  const char* missionTypes[] = {"Run", "PickUpElasticShoes", "PickUpJetpack", "PickUpPogostick", "PickUpDoubleScore",
                                "DodgeWall", "LifeBack", "Roll", "Jump", "PickUpCoin", "CostCoin", "GetPoint",
                                "UseBoard", "UseRocket", "UsedoubleScore", "BreakCurrentDayHighScoreRecord",
                                "CompeletedCurrentDayHighScoreRecord"};
  const auto& rows = TbMissionConfigsList::List();
  // Must stop the test on a mismatch, because the loop indexes missionTypes by row number.
  ASSERT_EQ(rows.size(), std::size(missionTypes));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].MissionDetail, std::string("Mission_") + missionTypes[i]) << "row " << i;
    EXPECT_FALSE(rows[i].Scores.empty()) << "row " << i;
    for (int target : rows[i].Scores) EXPECT_GT(target, 0) << "row " << i;
  }
}

TEST_F(TablesContent, UpgradeRowsForEveryPowerUpAndLevel) {
  for (int type = 1; type <= 4; ++type) {
    // Starts again at 0 for each type, so level 0 needs a time above zero and each later level a
    // longer one than the level before.
    int previousTime = 0;
    for (int level = 0; level <= 6; ++level) {
      int count = 0;
      // Each comparison adds 0 or 1. Counting finds duplicates as well as gaps, which the single
      // row returned by FindItem could not show.
      for (const TbUpgradeItem& row : TbUpgradeItemList::List()) count += row.Type == type && row.Level == level;
      EXPECT_EQ(count, 1) << "type " << type << " level " << level;
      const TbUpgradeItem* row = TbUpgradeItemList::FindItem(type, level);
      ASSERT_NE(row, nullptr);
      EXPECT_GT(row->KeepTime, previousTime) << "type " << type << " level " << level;
      previousTime = row->KeepTime;
      // Level 6 is the last one, so no price for a further upgrade is asked of it.
      if (level < 6) {
        EXPECT_GT(row->UpgradeGold, 0) << "type " << type << " level " << level;
      }
    }
  }
}

TEST_F(TablesContent, ExperienceRowsInLevelOrder) {
  const auto& rows = TbExpConfigsList::List();
  ASSERT_EQ(rows.size(), 50u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Id, static_cast<int>(i) + 1);
    // The first row is compared with 0 and the others with the row before, so NeedExp rises
    // strictly over the 50 levels.
    EXPECT_GT(rows[i].NeedExp, i ? rows[i - 1].NeedExp : 0) << "level " << i + 1;
    EXPECT_GE(rows[i].KeyCount, 1) << "level " << i + 1;
  }
}

TEST_F(TablesContent, SignInCalendarGivesSkinsOnDaysTwoSevenAndFifteen) {
  const auto& days = TbSignInRewardList::List();
  // Days are read by position, day 2 at index 1 and day 15 at index 14, so at least 15 rows must
  // exist before the indexing below.
  ASSERT_GE(days.size(), 15u);
  EXPECT_EQ(Item(days[1].ItemId).Class, 4);
  EXPECT_NE(TbCharacterSkinList::GetData(days[1].ItemId), nullptr);
  EXPECT_EQ(Item(days[6].ItemId).Class, 5);
  EXPECT_NE(TbBoardSkinList::GetData(days[6].ItemId), nullptr);
  EXPECT_EQ(Item(days[14].ItemId).Class, 4);
  EXPECT_NE(TbCharacterSkinList::GetData(days[14].ItemId), nullptr);
  for (const TbSignInReward& day : days) {
    // Called for its check alone: it fails the test if the day names an unknown item.
    Item(day.ItemId);
    EXPECT_GT(day.Amount, 0) << day.Id;
    EXPECT_FALSE(day.Image.empty()) << day.Id;
    EXPECT_FALSE(day.PrefabPath.empty()) << day.Id;
  }
}

TEST_F(TablesContent, LuckyWheelChancesSumToOne) {
  double sum = 0.0;
  float runningSum = 0.0f;  // the draw adds floats in table order
  bool luckyRow = false;
  for (const TbLuckyWheelConfigs& row : TbLuckyWheelConfigsList::List()) {
    EXPECT_TRUE(row.amount >= 1 && row.amount <= 5) << "the wheel has no sector for " << row.amount;
    EXPECT_GT(row.chance, 0.0f);
    Item(row.itemId);
    EXPECT_NE(Item(row.itemId).Class, 3) << "a crate would be granted as nothing";
    sum += row.chance;
    runningSum += row.chance;
    luckyRow = luckyRow || row.amount == 5;
  }
  // The tolerance is for the double sum. The float sum gets none: 0.99999994 would pass this line
  // and fail the next, because a draw above it would match no row.
  EXPECT_NEAR(sum, 1.0, 1e-6);
  EXPECT_GE(runningSum, 1.0f);  // no rounding gap below 1 in the draw's own float sum
  EXPECT_TRUE(luckyRow);
}

TEST_F(TablesContent, EveryCrateHasChancesSummingToOneAndNeverOnlySkins) {
  // Both maps are keyed by crate id. A crate without rows reads as 0 and false in the final loop,
  // so it fails there instead of going unnoticed.
  std::map<int, float> sums;
  std::map<int, bool> hasNonSkin;
  for (const TbBoxRewardsConfigs& row : TbBoxRewardsConfigsList::List()) {
    EXPECT_TRUE(row.boxType >= 5 && row.boxType <= 7) << row.Id;
    // Stops the test, since front() and back() must not be called on an empty list.
    ASSERT_FALSE(row.AmountList.empty()) << row.Id;
    EXPECT_GT(row.AmountList.front(), 0) << row.Id;
    EXPECT_LE(row.AmountList.front(), row.AmountList.back()) << row.Id;
    const int itemClass = Item(row.itemId).Class;
    EXPECT_TRUE(itemClass == 1 || itemClass == 2 || itemClass == 4 || itemClass == 5) << row.Id;
    sums[row.boxType] += row.chance;
    // A non-skin row with chance 0 does not count, as it could not be drawn.
    if (itemClass != 4 && itemClass != 5 && row.chance > 0) hasNonSkin[row.boxType] = true;
  }
  for (int box = 5; box <= 7; ++box) {
    EXPECT_GE(sums[box], 1.0f) << "crate " << box;
    EXPECT_NEAR(sums[box], 1.0f, 1e-6f) << "crate " << box;
    EXPECT_TRUE(hasNonSkin[box]) << "crate " << box;
  }
}

TEST_F(TablesContent, RewardListsNameGrantableItems) {
  ASSERT_GE(TbDailyAdRewardsList::List().size(), 9u);
  for (const TbDailyAdRewards& row : TbDailyAdRewardsList::List()) {
    // Daily rewards must be of class 1 or 2, so neither a crate nor a skin may appear in these two
    // tables.
    EXPECT_TRUE(Item(row.ItemId).Class == 1 || Item(row.ItemId).Class == 2) << row.Id;
    EXPECT_GT(row.Amount, 0);
  }
  for (const TbDailyRewards& row : TbDailyRewardsList::List()) {
    EXPECT_TRUE(Item(row.ItemId).Class == 1 || Item(row.ItemId).Class == 2) << row.Id;
    EXPECT_GT(row.Amount, 0);
  }
  const auto& medals = TbTopRunChamionConfigsList::List();
  ASSERT_EQ(medals.size(), 5u);
  for (size_t i = 0; i < medals.size(); ++i) {
    EXPECT_EQ(medals[i].Id, static_cast<int>(i) + 1);  // the medal achievements go by these ids
    EXPECT_EQ(Item(medals[i].SelfItemId).Class, 6);
    EXPECT_TRUE(Item(medals[i].RewardItemId).Class == 1 || Item(medals[i].RewardItemId).Class == 2);
    EXPECT_GT(medals[i].Amount, 0);
    // The comparison starts at the third medal: Rankpercentage must rise from the second row to
    // the fifth, and nothing is asked of the first row's value.
    if (i >= 2) {
      EXPECT_GT(medals[i].Rankpercentage, medals[i - 1].Rankpercentage);
    }
  }
}

}  // namespace
}  // namespace game
