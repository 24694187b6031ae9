/*
 * Makes the upgrade row, the upgrades screen and the upgrade dialog known to the component
 * registry under string names. Each registration passes a function that fills a field table: the
 * fields shared with the base kind come first through a helper, then the component's own. The
 * field names are strings, so renaming a member in C++ does not rename its field.
 */
#include "game/screens/upgrades/UpgradesContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UIFields.h"
#include "game/screens/shop/ShopWidgets.h"
#include "game/screens/upgrades/UIDlgUpgrade.h"
#include "game/screens/upgrades/UIUpgrade.h"
#include "game/screens/upgrades/UIUpgradeItem.h"

namespace game {

void RegisterUpgradeScreens(engine::ComponentRegistry& registry) {
  // The type goes through a pair of functions instead of a member pointer: one casts the number to
  // the enum with no range check, the other copies the value from one row to another.
  engine::RegisterComponent<UIUpgradeItem>(registry, "UIUpgradeItem", [](engine::FieldTable<UIUpgradeItem>& f) {
    UIBaseFields(f);
    f.Field("imgSelected", &UIGamePadItem::imgSelected);
    // By number: 1 to 4 the power-ups, 11 to 13 the consumables.
    f.Setter<int>(
        "itemType", +[](UIUpgradeItem& item, const int& value) { item.itemType = static_cast<UpgradeItemType>(value); },
        +[](const UIUpgradeItem& from, UIUpgradeItem& to) { to.itemType = from.itemType; });
    f.Field("txtGold", &UIUpgradeItem::txtGold);
    f.Field("btnBuy", &UIUpgradeItem::btnBuy);
    f.Field("objFinishPanel", &UIUpgradeItem::objFinishPanel);
    f.Field("txtNum", &UIUpgradeItem::txtNum);
    // The order of this list matters: Draw treats index 0 as the first segment and switches on
    // every index up to the level.
    f.Field("progressImages", &UIUpgradeItem::progressImages);
    f.Field("progressNumber", &UIUpgradeItem::progressNumber);
    // Both sprite lists are read by position, two blues and three greens.
    f.Field("progressBlues", &UIUpgradeItem::progressBlues);
    f.Field("progressGreens", &UIUpgradeItem::progressGreens);
  });
  engine::RegisterComponent<UIUpgrade>(registry, "UIUpgrade", [](engine::FieldTable<UIUpgrade>& f) {
    UIPanelFields(f);
    f.Field("gridLayoutGroup", &UIUpgrade::gridLayoutGroup);
    f.Field("upgradeJetpack", &UIUpgrade::upgradeJetpack);
    f.Field("upgradeSuperSneakers", &UIUpgrade::upgradeSuperSneakers);
    f.Field("upgradeMagnet", &UIUpgrade::upgradeMagnet);
    f.Field("upgradeMultiplier", &UIUpgrade::upgradeMultiplier);
    // List order is the gamepad order, so reordering the entries changes how the focus moves.
    f.Field("lstItems", &UIUpgrade::lstItems);
    f.Field("btnClose", &UIUpgrade::btnClose);
    f.Field("btnOpenDlgUpgrade", &UIUpgrade::btnOpenDlgUpgrade);
  });
  // Has the same four power-up rows as the screen and three it has no field for: hoverboards,
  // multiple and rocket.
  engine::RegisterComponent<UIDlgUpgrade>(registry, "UIDlgUpgrade", [](engine::FieldTable<UIDlgUpgrade>& f) {
    UIDialogFields(f);
    f.Field("btnClose", &UIDlgUpgrade::btnClose);
    f.Field("upgradeHoverboards", &UIDlgUpgrade::upgradeHoverboards);
    f.Field("upgradeMultiple", &UIDlgUpgrade::upgradeMultiple);
    f.Field("upgradeRocket", &UIDlgUpgrade::upgradeRocket);
    f.Field("upgradeJetpack", &UIDlgUpgrade::upgradeJetpack);
    f.Field("upgradeSuperSneakers", &UIDlgUpgrade::upgradeSuperSneakers);
    f.Field("upgradeMagnet", &UIDlgUpgrade::upgradeMagnet);
    f.Field("upgradeMultiplier", &UIDlgUpgrade::upgradeMultiplier);
  });
}

}  // namespace game
