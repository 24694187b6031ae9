/*
 * Fills the shop's rows and tiles from the player record each time it is shown, and wires the
 * close and advert buttons once at start.
 */
#include "game/screens/shop/UIShop.h"

#include "engine/ui/Button.h"
#include "game/player/GameManager.h"
#include "game/screens/shop/ShopWidgets.h"

namespace game {

void UIShop::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  if (engine::Button* b = btnWatchAdAddGold.get()) b->onClick.Add([] { GameManager::WatchAd_AddGold(); }, this);
  if (engine::Button* b = btnWatchAdAddKey.get()) b->onClick.Add([] { GameManager::WatchAd_AddKey(); }, this);
}

void UIShop::Show() {
  UIPanel::Show();
  PlayerData* player = GameManager::playerData.get();
  // Without a player record the panel still opens, with its rows and tiles left as they were.
  if (!player) return;
  if (UIUpgradeItemBuy* row = upgradeHoverboards.get()) row->Count(player->SkateBoard);
  if (UIUpgradeItemBuy* row = upgradeMultiple.get()) row->Count(player->Multiple);
  if (UIUpgradeItemBuy* row = upgradeRocket.get()) row->Count(player->Rocket);
  if (UIAdFreeBoxItem* tile = adFreeBox.get()) tile->SetData(player->shopData);
  if (UIFreeBoxBuyItem* tile = freeBoxBuy.get()) tile->SetData(player->shopData);
}

}  // namespace game
