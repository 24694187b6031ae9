#include "game/config/ConfigTables.h"


namespace game {
namespace {

template <class Skin, class Table>
std::vector<const Skin*> SkinRows(const std::vector<int>& ids) {
  std::vector<const Skin*> rows;
  rows.reserve(ids.size());
  for (int id : ids) rows.push_back(Table::GetData(id));
  return rows;
}

}  // namespace

const std::vector<const TbBoardSkin*>& TbBoard::TbSkins() const {
  if (!_tbSkins) _tbSkins = SkinRows<TbBoardSkin, TbBoardSkinList>(Skins);
  return *_tbSkins;
}

const std::vector<const TbCharacterSkin*>& TbCharacter::TbSkins() const {
  if (!_tbSkins) _tbSkins = SkinRows<TbCharacterSkin, TbCharacterSkinList>(Skins);
  return *_tbSkins;
}

const TbUpgradeItem* TbUpgradeItemList::FindItem(int type, int level) {
  for (const TbUpgradeItem& row : List())
    if (row.Type == type && row.Level == level) return &row;
  return nullptr;
}

}  // namespace game
