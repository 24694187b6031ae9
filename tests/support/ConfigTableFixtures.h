// Puts the configuration tables back as the process found them, for tests that load
// fixture rows or need a table that was never loaded. The game itself loads each
// table once and keeps it.
#pragma once
#include "engine/core/Log.h"
#include "game/config/ConfigTables.h"
#include "game/config/DatasLoader.h"

namespace test {

// Every table of the game unloaded and the start-up loader not run yet.
inline void UnloadConfigTables() {
  using namespace game;
  auto unload = []<class... Lists>() { (Lists::Table().Unload(), ...); };
  unload.template operator()<TbAchievementConfigsList, TbBoardList, TbBoardSkinList, TbBoradSkillConfigsList,
                             TbBoxConfigsList, TbBoxRewardsConfigsList, TbCharacterList, TbCharacterSkillConfigsList,
                             TbCharacterSkinList, TbDailyAdRewardsList, TbDailyRewardsList, TbExpConfigsList,
                             TbItemList, TbLuckyWheelConfigsList, TbMissionConfigsList, TbSignInRewardList,
                             TbTopRunChamionConfigsList, TbUpgradeItemList>();
  DatasLoader::loaded = false;
}

// One table read again from the content (or the text source in use), replacing fixture rows.
template <class List>
void ReloadContentRows() {
  engine::CaptureLog quiet;
  List::Table().Unload();
  List::LoadData();
}

}  // namespace test
