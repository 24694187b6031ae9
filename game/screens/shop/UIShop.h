// The shop: the three consumables for gold, boxes for gold or keys, the free box every
// four hours and the advert box. It keeps nothing of its own: every Show reads the
// player record.
#pragma once
#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Button;
}

namespace game {

class UIAdFreeBoxItem;
class UIFreeBoxBuyItem;
class UIUpgradeItemBuy;

class UIShop : public UIPanel {
 public:
  engine::Handle<engine::Button> btnClose;
  engine::Handle<UIUpgradeItemBuy> upgradeHoverboards;
  engine::Handle<UIUpgradeItemBuy> upgradeMultiple;
  engine::Handle<UIUpgradeItemBuy> upgradeRocket;
  engine::Handle<UIAdFreeBoxItem> adFreeBox;
  engine::Handle<UIFreeBoxBuyItem> freeBoxBuy;
  engine::Handle<engine::Button> btnWatchAdAddGold;
  engine::Handle<engine::Button> btnWatchAdAddKey;

  void Show() override;

  void OnStarted() override;
};

}  // namespace game
