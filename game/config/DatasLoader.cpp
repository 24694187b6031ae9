/*
 * Walks a constant array of plain function pointers to the tables' static LoadData methods and
 * keeps the outcome in a static, so a repeated call costs only a flag test.
 */
#include "game/config/DatasLoader.h"

#include "game/config/ConfigTables.h"

namespace game {

DataLoadResult DatasLoader::LoadAllData() {
  if (loaded) return result_;
  // Set before the loop, so a LoadData that called back into this method would not start the loads
  // again.
  loaded = true;
  using Loader = DataLoadResult (*)();
  static constexpr Loader loaders[] = {
      &TbAchievementConfigsList::LoadData,
      &TbBoardList::LoadData,
      &TbBoardSkinList::LoadData,
      &TbBoradSkillConfigsList::LoadData,
      &TbBoxConfigsList::LoadData,
      &TbBoxRewardsConfigsList::LoadData,
      &TbCharacterList::LoadData,
      &TbCharacterSkillConfigsList::LoadData,
      &TbCharacterSkinList::LoadData,
      &TbDailyAdRewardsList::LoadData,
      &TbExpConfigsList::LoadData,
      &TbItemList::LoadData,
      &TbLuckyWheelConfigsList::LoadData,
      &TbMissionConfigsList::LoadData,
      &TbSignInRewardList::LoadData,
      &TbTopRunChamionConfigsList::LoadData,
      &TbUpgradeItemList::LoadData,
  };
  result_ = DataLoadResult::Ok();
  for (Loader load : loaders) {
    // Overwritten on each pass, so after the loop it holds either the failing table's error or the
    // last table's result.
    result_ = load();
    if (!result_.ok) break;
  }
  return result_;
}

}  // namespace game
