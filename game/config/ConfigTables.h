// The static table of every configuration record (`TbItemList` for `TbItem`, ...):
// LoadData, Datas (rows by Id, loading on first use), List (rows in file order) and
// GetData (never loads), plus the few look-ups some tables add.
#pragma once
#include "game/config/ConfigRecords.h"
#include "game/config/ConfigTable.h"

namespace game {

class LocalStringTable;

// Each table's reading code is compiled once, in ConfigTables.cpp, not in every user.
extern template class ConfigTable<TbAchievementConfigs>;
extern template class ConfigTable<TbBoard>;
extern template class ConfigTable<TbBoardSkin>;
extern template class ConfigTable<TbBoradSkillConfigs>;
extern template class ConfigTable<TbBoxConfigs>;
extern template class ConfigTable<TbBoxRewardsConfigs>;
extern template class ConfigTable<TbCharacter>;
extern template class ConfigTable<TbCharacterSkillConfigs>;
extern template class ConfigTable<TbCharacterSkin>;
extern template class ConfigTable<TbDailyAdRewards>;
extern template class ConfigTable<TbDailyRewards>;
extern template class ConfigTable<TbExpConfigs>;
extern template class ConfigTable<TbItem>;
extern template class ConfigTable<TbLuckyWheelConfigs>;
extern template class ConfigTable<TbMissionConfigs>;
extern template class ConfigTable<TbSignInReward>;
extern template class ConfigTable<TbTopRunChamionConfigs>;
extern template class ConfigTable<TbUpgradeItem>;

struct TbAchievementConfigsList : StaticConfigTable<TbAchievementConfigs> {};
struct TbBoardSkinList : StaticConfigTable<TbBoardSkin> {};
struct TbBoradSkillConfigsList : StaticConfigTable<TbBoradSkillConfigs> {};
struct TbBoxConfigsList : StaticConfigTable<TbBoxConfigs> {};
struct TbBoxRewardsConfigsList : StaticConfigTable<TbBoxRewardsConfigs> {};
struct TbCharacterSkillConfigsList : StaticConfigTable<TbCharacterSkillConfigs> {};
struct TbDailyAdRewardsList : StaticConfigTable<TbDailyAdRewards> {};
struct TbDailyRewardsList : StaticConfigTable<TbDailyRewards> {};
struct TbExpConfigsList : StaticConfigTable<TbExpConfigs> {};
struct TbItemList : StaticConfigTable<TbItem> {};
struct TbLuckyWheelConfigsList : StaticConfigTable<TbLuckyWheelConfigs> {};
struct TbMissionConfigsList : StaticConfigTable<TbMissionConfigs> {};
struct TbSignInRewardList : StaticConfigTable<TbSignInReward> {};
struct TbTopRunChamionConfigsList : StaticConfigTable<TbTopRunChamionConfigs> {};

struct TbUpgradeItemList : StaticConfigTable<TbUpgradeItem> {
  // The first row in file order with this Type and Level, or nullptr.
  static const TbUpgradeItem* FindItem(int type, int level);
};

// The three tables whose names can be exported to and taken from a string table
// under "TbBoard.{Id}.Name", "TbCharacter.{Id}.Name" and "TbCharacterSkin.{Id}.Name".
struct TbBoardList : StaticConfigTable<TbBoard> {
  static void GetLocalStrings(LocalStringTable& table);
  static void UpdateLocalStrings();
};

struct TbCharacterList : StaticConfigTable<TbCharacter> {
  static void GetLocalStrings(LocalStringTable& table);
  static void UpdateLocalStrings();
};

struct TbCharacterSkinList : StaticConfigTable<TbCharacterSkin> {
  static void GetLocalStrings(LocalStringTable& table);
  static void UpdateLocalStrings();
};

}  // namespace game
