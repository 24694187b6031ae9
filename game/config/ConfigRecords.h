// The eighteen configuration records: one instance per row of "Data/<record>.csv".
// Every record has INDEX (its 0-based row position, set by the table) and Id (its key),
// then the table's own columns; field names are the column names (matched ignoring case).
// The rows are read-only design data shared by every reader.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CSV.h"

namespace game {

struct TbAchievementConfigs {
  static constexpr std::string_view kName = "TbAchievementConfigs";
  int INDEX = 0;
  int Id = 0;  // equals the AchievementType
  std::string Explain;
  std::vector<int> Scores;  // target of each level
  std::string AchievementName;
  std::string AchievementNameKey;    // localisation key of the name
  std::string AchievementDetailKey;  // localisation key of the description, {0} = target
  static std::span<const CsvField<TbAchievementConfigs>> Fields();
};

struct TbBoardSkin;
struct TbCharacterSkin;

struct TbBoard {
  static constexpr std::string_view kName = "TbBoard";
  int INDEX = 0;
  int Id = 0;
  std::string Name;
  std::string Image;
  std::vector<int> Skins;  // TbBoardSkin ids
  static std::span<const CsvField<TbBoard>> Fields();

  // The skin rows of Skins in order, built on first use; an id without a row gives nullptr there.
  const std::vector<const TbBoardSkin*>& TbSkins() const;

 private:
  mutable std::optional<std::vector<const TbBoardSkin*>> _tbSkins;
};

struct TbBoardSkin {
  static constexpr std::string_view kName = "TbBoardSkin";
  int INDEX = 0;
  int Id = 0;  // also the board skin's item id
  int BoardId = 0;
  std::string Name;
  std::string Prefab;
  int GetMode = 0;  // 0 gold, 1 keys, 2 tokens; any other mode cannot be bought
  int IntVal = 0;   // the price
  std::string StrVal;
  int SkillId = 0;  // BoardSkillSystem.SkillType
  float SkillVal = 0.0f;
  std::string Image;
  int OrderIndex = 0;
  static std::span<const CsvField<TbBoardSkin>> Fields();
};

struct TbBoradSkillConfigs {
  static constexpr std::string_view kName = "TbBoradSkillConfigs";
  int INDEX = 0;
  int Id = 0;  // the board skill type
  std::string SKillName;
  std::string SkillIcon;
  std::string SkillDesc;  // localisation key, {0} = the board skin's SkillVal
  static std::span<const CsvField<TbBoradSkillConfigs>> Fields();
};

struct TbBoxConfigs {
  static constexpr std::string_view kName = "TbBoxConfigs";
  int INDEX = 0;
  int Id = 0;
  int Type = 0;
  int Level = 0;
  int KeepTime = 0;
  int UpgradeGold = 0;
  static std::span<const CsvField<TbBoxConfigs>> Fields();
};

struct TbBoxRewardsConfigs {
  static constexpr std::string_view kName = "TbBoxRewardsConfigs";
  int INDEX = 0;
  int Id = 0;
  int itemId = 0;
  std::vector<int> AmountList;  // one amount, or a range from the first to the last entry
  float chance = 0.0f;
  int boxType = 0;  // the box's item id: 5, 6 or 7
  static std::span<const CsvField<TbBoxRewardsConfigs>> Fields();
};

struct TbCharacter {
  static constexpr std::string_view kName = "TbCharacter";
  int INDEX = 0;
  int Id = 0;
  std::string Name;
  std::string Head;
  std::string Image;
  std::vector<int> Skins;  // TbCharacterSkin ids
  static std::span<const CsvField<TbCharacter>> Fields();

  // As TbBoard::TbSkins, with character skin rows.
  const std::vector<const TbCharacterSkin*>& TbSkins() const;

 private:
  mutable std::optional<std::vector<const TbCharacterSkin*>> _tbSkins;
};

struct TbCharacterSkillConfigs {
  static constexpr std::string_view kName = "TbCharacterSkillConfigs";
  int INDEX = 0;
  int Id = 0;
  std::string SKillName;
  std::string SkillIcon;
  int SkillNum = 0;
  std::string SkillDesc;  // localisation key, {0} = SkillNum
  int SkillType = 0;      // 1 score x2 time, 2 elastic shoes time, 3 magnet time, 4 jetpack time, 5 score multiple
  static std::span<const CsvField<TbCharacterSkillConfigs>> Fields();
};

struct TbCharacterSkin {
  static constexpr std::string_view kName = "TbCharacterSkin";
  int INDEX = 0;
  int Id = 0;  // also the skin's item id; the first skin of a character ends in 1
  int characterId = 0;
  std::string Name;
  std::string Prefab;
  std::string ShowPrefab;
  std::string ShowEffect;
  std::vector<int> SkillIdList;  // TbCharacterSkillConfigs ids
  int GetMode = 0;
  int IntVal = 0;
  std::string StrVal;
  std::string Image;
  int OrderIndex = 0;  // negative: hidden from the skins screen
  static std::span<const CsvField<TbCharacterSkin>> Fields();
};

struct TbDailyAdRewards {
  static constexpr std::string_view kName = "TbDailyAdRewards";
  int INDEX = 0;
  int Id = 0;
  int ItemId = 0;
  int Amount = 0;
  static std::span<const CsvField<TbDailyAdRewards>> Fields();
};

struct TbDailyRewards {
  static constexpr std::string_view kName = "TbDailyRewards";
  int INDEX = 0;
  int Id = 0;
  int ItemId = 0;
  int Amount = 0;
  static std::span<const CsvField<TbDailyRewards>> Fields();
};

struct TbExpConfigs {
  static constexpr std::string_view kName = "TbExpConfigs";
  int INDEX = 0;
  int Id = 0;
  int NeedExp = 0;   // experience needed to leave the level of this row
  int KeyCount = 0;  // keys granted for leaving it
  static std::span<const CsvField<TbExpConfigs>> Fields();
};

struct TbItem {
  static constexpr std::string_view kName = "TbItem";
  int INDEX = 0;
  int Id = 0;
  int Class = 0;  // 1 currency, 2 consumable, 3 box, 4 character skin, 5 board skin, 6 medal
  std::string Icon;
  std::string Model;
  std::string Name;
  std::string Info;
  static std::span<const CsvField<TbItem>> Fields();
};

struct TbLuckyWheelConfigs {
  static constexpr std::string_view kName = "TbLuckyWheelConfigs";
  int INDEX = 0;
  int Id = 0;
  int itemId = 0;
  int amount = 0;  // 1 to 5: the wheel's sectors show these
  float chance = 0.0f;
  static std::span<const CsvField<TbLuckyWheelConfigs>> Fields();
};

struct TbMissionConfigs {
  static constexpr std::string_view kName = "TbMissionConfigs";
  int INDEX = 0;
  int Id = 0;
  std::string Explain;
  std::vector<int> Scores;    // the targets one is drawn from
  std::string MissionDetail;  // localisation key, {0} = target
  static std::span<const CsvField<TbMissionConfigs>> Fields();
};

struct TbSignInReward {
  static constexpr std::string_view kName = "TbSignInReward";
  int INDEX = 0;
  int Id = 0;
  int ItemId = 0;
  std::string Image;
  int Amount = 0;
  std::string PrefabPath;
  std::string ExtraStr;
  static std::span<const CsvField<TbSignInReward>> Fields();
};

struct TbTopRunChamionConfigs {
  static constexpr std::string_view kName = "TbTopRunChamionConfigs";
  int INDEX = 0;
  int Id = 0;
  std::string Name;
  float Rankpercentage = 0.0f;
  int RewardItemId = 0;
  int SelfItemId = 0;
  int Amount = 0;
  static std::span<const CsvField<TbTopRunChamionConfigs>> Fields();
};

struct TbUpgradeItem {
  static constexpr std::string_view kName = "TbUpgradeItem";
  int INDEX = 0;
  int Id = 0;
  int Type = 0;   // UpgradeItemType 1 to 4
  int Level = 0;  // 0 to 6
  int KeepTime = 0;
  int UpgradeGold = 0;  // price of going from this level to the next
  static std::span<const CsvField<TbUpgradeItem>> Fields();
};

}  // namespace game
