/*
 * Compiles the table code for every record once and adds the look-ups that go beyond a plain Id
 * search. Boards and characters resolve their skin ids to rows and cache the result; upgrade items
 * are searched by type and level; three tables exchange their names with the localisation classes
 * through keys built from a prefix and the row's Id.
 */
#include "game/config/ConfigTables.h"

#include "game/localisation/LocalManager.h"
#include "game/localisation/LocalStringTable.h"

namespace game {

// These definitions pair with the extern template lines in ConfigTables.h. A record added there
// needs its line here too, or its users can fail to link.
template class ConfigTable<TbAchievementConfigs>;
template class ConfigTable<TbBoard>;
template class ConfigTable<TbBoardSkin>;
template class ConfigTable<TbBoradSkillConfigs>;
template class ConfigTable<TbBoxConfigs>;
template class ConfigTable<TbBoxRewardsConfigs>;
template class ConfigTable<TbCharacter>;
template class ConfigTable<TbCharacterSkillConfigs>;
template class ConfigTable<TbCharacterSkin>;
template class ConfigTable<TbDailyAdRewards>;
template class ConfigTable<TbDailyRewards>;
template class ConfigTable<TbExpConfigs>;
template class ConfigTable<TbItem>;
template class ConfigTable<TbLuckyWheelConfigs>;
template class ConfigTable<TbMissionConfigs>;
template class ConfigTable<TbSignInReward>;
template class ConfigTable<TbTopRunChamionConfigs>;
template class ConfigTable<TbUpgradeItem>;

namespace {

// GetData never loads, so the skin table must be loaded before the first TbSkins() call, whose
// result is kept. The output matches ids by position: {11, 12} with only 11 present gives {row,
// nullptr}.
template <class Skin, class Table>
std::vector<const Skin*> SkinRows(const std::vector<int>& ids) {
  std::vector<const Skin*> rows;
  rows.reserve(ids.size());
  for (int id : ids) rows.push_back(Table::GetData(id));
  return rows;
}

// Keys are built with to_string, never a stream, so no locale can group the digits.
template <class Table>
void ExportNames(std::string_view prefix, LocalStringTable& table) {
  for (const auto& row : Table::List()) table.Add(std::string(prefix) + "." + std::to_string(row.Id) + ".Name", row.Name);
}

template <class Table>
void LocaliseNames(std::string_view prefix) {
  const LocalManager& local = LocalManager::Instance();
  // Names are changed in place, so rows keep their addresses and cached skin pointers stay valid.
  for (auto& row : Table::Table().MutableList())
    local.TryGetLocalText(std::string(prefix) + "." + std::to_string(row.Id) + ".Name", row.Name);
}

}  // namespace

const std::vector<const TbBoardSkin*>& TbBoard::TbSkins() const {
  // The optional tells "not built" from "built but empty", so a board without skins is also
  // resolved just once.
  if (!_tbSkins) _tbSkins = SkinRows<TbBoardSkin, TbBoardSkinList>(Skins);
  return *_tbSkins;
}

const std::vector<const TbCharacterSkin*>& TbCharacter::TbSkins() const {
  if (!_tbSkins) _tbSkins = SkinRows<TbCharacterSkin, TbCharacterSkinList>(Skins);
  return *_tbSkins;
}

const TbUpgradeItem* TbUpgradeItemList::FindItem(int type, int level) {
  // List() loads the table on first use; if that fails, the list is empty and the result is
  // nullptr.
  for (const TbUpgradeItem& row : List())
    if (row.Type == type && row.Level == level) return &row;
  return nullptr;
}

// Export and update must use the same prefix, or the keys differ; Id 3 gives "TbBoard.3.Name" in
// both.
void TbBoardList::GetLocalStrings(LocalStringTable& table) { ExportNames<TbBoardList>("TbBoard", table); }
void TbBoardList::UpdateLocalStrings() { LocaliseNames<TbBoardList>("TbBoard"); }

void TbCharacterList::GetLocalStrings(LocalStringTable& table) { ExportNames<TbCharacterList>("TbCharacter", table); }
void TbCharacterList::UpdateLocalStrings() { LocaliseNames<TbCharacterList>("TbCharacter"); }

void TbCharacterSkinList::GetLocalStrings(LocalStringTable& table) {
  ExportNames<TbCharacterSkinList>("TbCharacterSkin", table);
}
void TbCharacterSkinList::UpdateLocalStrings() { LocaliseNames<TbCharacterSkinList>("TbCharacterSkin"); }

}  // namespace game
