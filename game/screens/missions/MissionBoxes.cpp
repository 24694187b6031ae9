#include "game/screens/missions/MissionBoxes.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/ConfigTables.h"
#include "game/localisation/LocalManager.h"
#include "game/player/EconomyHooks.h"
#include "game/player/GameManager.h"

namespace game {

// Without the box popup the box is drawn and granted here and its prize shown in the
// reward popup, so a won box is never lost.
void ShowMissionBox(BoxType boxType) {
  const auto prize = GameManager::GetBoxItem(static_cast<int>(boxType));
  if (!prize) return;
  const TbItem* item = TbItemList::GetData(prize->first);
  if (!item) {
    engine::LogWarning(engine::Format("Missions: box prize {0} has no item row", prize->first));
    return;
  }
  EconomyHooks::Current().ShowGetProp(item->Model, engine::Format(LocalManager::Instance().GetLocalText("Missions/BoxPrize", "{0} x{1}"), item->Name, prize->second), nullptr);
}

}  // namespace game
