/*
 * Refreshes its rows each time it is shown, taking consumable counts straight from the player
 * record and power-up rows through FillUpgradeRow, which it shares with the upgrades screen.
 */
#include "game/screens/upgrades/UIDlgUpgrade.h"

#include "engine/ui/Button.h"
#include "game/player/GameManager.h"
#include "game/screens/shop/ShopWidgets.h"
#include "game/screens/upgrades/UIUpgrade.h"
#include "game/screens/upgrades/UIUpgradeItem.h"

namespace game {

void UIDlgUpgrade::Show() {
  UIDialog::Show();
  // Without a record the counts stay as they were, while the power-up rows below are still filled,
  // at level 0.
  if (const PlayerData* player = GameManager::playerData.get()) {
    if (UIUpgradeItemBuy* row = upgradeHoverboards.get()) row->Count(player->SkateBoard);
    if (UIUpgradeItemBuy* row = upgradeMultiple.get()) row->Count(player->Multiple);
    if (UIUpgradeItemBuy* row = upgradeRocket.get()) row->Count(player->Rocket);
  }
  FillUpgradeRow(upgradeJetpack.get(), UpgradeItemType::Jetpack);
  FillUpgradeRow(upgradeSuperSneakers.get(), UpgradeItemType::ElasticShoes);
  FillUpgradeRow(upgradeMagnet.get(), UpgradeItemType::Magnet);
  FillUpgradeRow(upgradeMultiplier.get(), UpgradeItemType::DoubleScore);
}

void UIDlgUpgrade::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
}

}  // namespace game
