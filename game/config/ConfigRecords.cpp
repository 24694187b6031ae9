/*
 * Ties the columns of the configuration tables to the members of their records. Each Fields()
 * hands CSV::GetDataList pairs of a column name and a member pointer; the reader matches the
 * header row to the names, then writes each cell through the bound pointer. The pointer's type
 * picks the ConvertCell overload, so changing a member's type changes how its cells are read with
 * no edit here. A column without an entry is skipped, and a field without a column keeps the
 * initial value its struct gives it.
 */
#include "game/config/ConfigRecords.h"

namespace game {

// An INDEX cell is converted like the others, but ConfigTable::LoadFromText then overwrites it
// with the row's position, 0 for the first record.
std::span<const CsvField<TbAchievementConfigs>> TbAchievementConfigs::Fields() {
  using R = TbAchievementConfigs;
  // Static because the returned span only points at the array: a plain local would be gone before
  // the reader used it. It is built on the first call and shared by later ones.
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},
      {"Id", &R::Id},
      {"Explain", &R::Explain},
      {"Scores", &R::Scores},
      {"AchievementName", &R::AchievementName},
      {"AchievementNameKey", &R::AchievementNameKey},
      {"AchievementDetailKey", &R::AchievementDetailKey},
  };
  // The span takes its length from the array, so a new entry needs no count changed.
  return fields;
}

// The _tbSkins cache has no entry because no column fills it; TbSkins() derives it from the ids
// read into Skins.
std::span<const CsvField<TbBoard>> TbBoard::Fields() {
  using R = TbBoard;
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX}, {"Id", &R::Id}, {"Name", &R::Name}, {"Image", &R::Image}, {"Skins", &R::Skins},
  };
  return fields;
}

std::span<const CsvField<TbBoardSkin>> TbBoardSkin::Fields() {
  using R = TbBoardSkin;
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},     {"Id", &R::Id},           {"BoardId", &R::BoardId}, {"Name", &R::Name},
      {"Prefab", &R::Prefab},   {"GetMode", &R::GetMode}, {"IntVal", &R::IntVal},   {"StrVal", &R::StrVal},
      {"SkillId", &R::SkillId}, {"SkillVal", &R::SkillVal}, {"Image", &R::Image},   {"OrderIndex", &R::OrderIndex},
  };
  return fields;
}

std::span<const CsvField<TbBoradSkillConfigs>> TbBoradSkillConfigs::Fields() {
  using R = TbBoradSkillConfigs;
  // The capital K in SKillName need not match the file, since header names bind ignoring case.
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},         {"Id", &R::Id},
      {"SKillName", &R::SKillName}, {"SkillIcon", &R::SkillIcon},
      {"SkillDesc", &R::SkillDesc},
  };
  return fields;
}

std::span<const CsvField<TbBoxConfigs>> TbBoxConfigs::Fields() {
  using R = TbBoxConfigs;
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},       {"Id", &R::Id},
      {"Type", &R::Type},         {"Level", &R::Level},
      {"KeepTime", &R::KeepTime}, {"UpgradeGold", &R::UpgradeGold},
  };
  return fields;
}

std::span<const CsvField<TbBoxRewardsConfigs>> TbBoxRewardsConfigs::Fields() {
  using R = TbBoxRewardsConfigs;
  // AmountList is a vector member, so its one cell is read as a list of integers, while chance
  // goes through the float conversion.
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},   {"Id", &R::Id},          {"itemId", &R::itemId},
      {"AmountList", &R::AmountList}, {"chance", &R::chance}, {"boxType", &R::boxType},
  };
  return fields;
}

std::span<const CsvField<TbCharacter>> TbCharacter::Fields() {
  using R = TbCharacter;
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX}, {"Id", &R::Id},       {"Name", &R::Name},
      {"Head", &R::Head},   {"Image", &R::Image}, {"Skins", &R::Skins},
  };
  return fields;
}

std::span<const CsvField<TbCharacterSkillConfigs>> TbCharacterSkillConfigs::Fields() {
  using R = TbCharacterSkillConfigs;
  // SkillNum and SkillType are integers between text columns; binding goes by name, so the file
  // may order its columns differently.
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},         {"Id", &R::Id},
      {"SKillName", &R::SKillName}, {"SkillIcon", &R::SkillIcon},
      {"SkillNum", &R::SkillNum},   {"SkillDesc", &R::SkillDesc},
      {"SkillType", &R::SkillType},
  };
  return fields;
}

std::span<const CsvField<TbCharacterSkin>> TbCharacterSkin::Fields() {
  using R = TbCharacterSkin;
  // SkillIdList keeps only the ids; unlike Skins in TbCharacter, the record offers no method that
  // resolves them to rows.
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},           {"Id", &R::Id},
      {"characterId", &R::characterId}, {"Name", &R::Name},
      {"Prefab", &R::Prefab},         {"ShowPrefab", &R::ShowPrefab},
      {"ShowEffect", &R::ShowEffect}, {"SkillIdList", &R::SkillIdList},
      {"GetMode", &R::GetMode},       {"IntVal", &R::IntVal},
      {"StrVal", &R::StrVal},         {"Image", &R::Image},
      {"OrderIndex", &R::OrderIndex},
  };
  return fields;
}

std::span<const CsvField<TbDailyAdRewards>> TbDailyAdRewards::Fields() {
  using R = TbDailyAdRewards;
  // The columns equal those of TbDailyRewards, yet the lists cannot be shared: a member pointer
  // belongs to one record class.
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX}, {"Id", &R::Id}, {"ItemId", &R::ItemId}, {"Amount", &R::Amount},
  };
  return fields;
}

std::span<const CsvField<TbDailyRewards>> TbDailyRewards::Fields() {
  using R = TbDailyRewards;
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX}, {"Id", &R::Id}, {"ItemId", &R::ItemId}, {"Amount", &R::Amount},
  };
  return fields;
}

std::span<const CsvField<TbExpConfigs>> TbExpConfigs::Fields() {
  using R = TbExpConfigs;
  // A cell that fails to convert is logged and leaves its field alone, so a malformed NeedExp
  // reads as 0 and the row is still kept.
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX}, {"Id", &R::Id}, {"NeedExp", &R::NeedExp}, {"KeyCount", &R::KeyCount},
  };
  return fields;
}

std::span<const CsvField<TbItem>> TbItem::Fields() {
  using R = TbItem;
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX}, {"Id", &R::Id},       {"Class", &R::Class}, {"Icon", &R::Icon},
      {"Model", &R::Model}, {"Name", &R::Name},   {"Info", &R::Info},
  };
  return fields;
}

std::span<const CsvField<TbLuckyWheelConfigs>> TbLuckyWheelConfigs::Fields() {
  using R = TbLuckyWheelConfigs;
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX}, {"Id", &R::Id}, {"itemId", &R::itemId}, {"amount", &R::amount}, {"chance", &R::chance},
  };
  return fields;
}

std::span<const CsvField<TbMissionConfigs>> TbMissionConfigs::Fields() {
  using R = TbMissionConfigs;
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},     {"Id", &R::Id},
      {"Explain", &R::Explain}, {"Scores", &R::Scores},
      {"MissionDetail", &R::MissionDetail},
  };
  return fields;
}

std::span<const CsvField<TbSignInReward>> TbSignInReward::Fields() {
  using R = TbSignInReward;
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},   {"Id", &R::Id},         {"ItemId", &R::ItemId},         {"Image", &R::Image},
      {"Amount", &R::Amount}, {"PrefabPath", &R::PrefabPath}, {"ExtraStr", &R::ExtraStr},
  };
  return fields;
}

std::span<const CsvField<TbTopRunChamionConfigs>> TbTopRunChamionConfigs::Fields() {
  using R = TbTopRunChamionConfigs;
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},
      {"Id", &R::Id},
      {"Name", &R::Name},
      {"Rankpercentage", &R::Rankpercentage},
      {"RewardItemId", &R::RewardItemId},
      {"SelfItemId", &R::SelfItemId},
      {"Amount", &R::Amount},
  };
  return fields;
}

std::span<const CsvField<TbUpgradeItem>> TbUpgradeItem::Fields() {
  using R = TbUpgradeItem;
  // FindItem matches on Type and Level. If the Level column were absent, each row would keep Level
  // 0 and a search for any higher level would find nothing.
  static const CsvField<R> fields[] = {
      {"INDEX", &R::INDEX},       {"Id", &R::Id},
      {"Type", &R::Type},         {"Level", &R::Level},
      {"KeepTime", &R::KeepTime}, {"UpgradeGold", &R::UpgradeGold},
  };
  return fields;
}

}  // namespace game
