// A dialog with the four power-up rows of the upgrades screen beside the shop's
// consumable rows, so both kinds of purchase sit in one place; the upgrades
// screen opens it.
#pragma once
#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class Button;
}

namespace game {

class UIUpgradeItem;
class UIUpgradeItemBuy;

class UIDlgUpgrade : public UIDialog {
 public:
  engine::Handle<engine::Button> btnClose;
  engine::Handle<UIUpgradeItemBuy> upgradeHoverboards;
  engine::Handle<UIUpgradeItemBuy> upgradeMultiple;
  engine::Handle<UIUpgradeItemBuy> upgradeRocket;
  engine::Handle<UIUpgradeItem> upgradeJetpack;
  engine::Handle<UIUpgradeItem> upgradeSuperSneakers;
  engine::Handle<UIUpgradeItem> upgradeMagnet;
  engine::Handle<UIUpgradeItem> upgradeMultiplier;

  // Shows the dialog, the consumables' stocks and the power-up rows from the record and the upgrade table.
  void Show() override;

  void OnStarted() override;
};

}  // namespace game
