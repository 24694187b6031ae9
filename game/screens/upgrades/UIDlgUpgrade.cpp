#include "game/screens/upgrades/UIDlgUpgrade.h"

#include "engine/ui/Button.h"
#include "game/screens/upgrades/UIUpgrade.h"
#include "game/screens/upgrades/UIUpgradeItem.h"

namespace game {

void UIDlgUpgrade::Show() {
  UIDialog::Show();
  FillUpgradeRow(upgradeJetpack.get(), UpgradeItemType::Jetpack);
  FillUpgradeRow(upgradeSuperSneakers.get(), UpgradeItemType::ElasticShoes);
  FillUpgradeRow(upgradeMagnet.get(), UpgradeItemType::Magnet);
  FillUpgradeRow(upgradeMultiplier.get(), UpgradeItemType::DoubleScore);
}

void UIDlgUpgrade::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
}

}  // namespace game
