/*
 * Registers the shop's component classes under string names and lists the fields of each that can
 * be set by name. RegisterShopScreens runs three groups: the reward popups, the shop panel with
 * its widgets, and the dialogs for getting boards and currency. Each registration hands over a
 * lambda that fills a FieldTable, in many cases starting with a shared helper for the base class's
 * fields. The strings are separate from the C++ members, so renaming a member does not change the
 * name it is registered under.
 */
#include "game/screens/shop/ShopContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UIFields.h"
#include "game/screens/shop/ShopWidgets.h"
#include "game/screens/shop/UIDlgBoxRewardsDetail.h"
#include "game/screens/shop/UIDlgGetBoard.h"
#include "game/screens/shop/UIDlgGetCurrency.h"
#include "game/screens/shop/UIGetProp.h"
#include "game/screens/shop/UIGetView.h"
#include "game/screens/shop/UIShop.h"

namespace game {

namespace {


// One field list serves both UIGetProp and UIGetBox. The member pointers name UIGetProp, so T must
// be that class or one derived from it; a field added here reaches both popups.
template <class T>
void UIGetPropFields(engine::FieldTable<T>& f) {
  UIDialogFields(f);
  f.Field("propView", &UIGetProp::propView);
  f.Field("txtNameAndNum", &UIGetProp::txtNameAndNum);
  f.Field("txtKey", &UIGetProp::txtKey);
  f.Field("txtCoin", &UIGetProp::txtCoin);
  f.Field("transGlow", &UIGetProp::transGlow);
  f.Field("rotateSpeed", &UIGetProp::rotateSpeed);
}

// Shared by the gold, key and token dialogs, which differ in type and registered name but not in
// fields. T must derive from UIDlgGetCurrency for these member pointers to fit.
template <class T>
void UIDlgGetCurrencyFields(engine::FieldTable<T>& f) {
  UIDialogFields(f);
  f.Field("btnClose", &UIDlgGetCurrency::btnClose);
  f.Field("btnWatch", &UIDlgGetCurrency::btnWatch);
  f.Field("txtNeeded", &UIDlgGetCurrency::txtNeeded);
}

void RegisterPopups(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UIGetProp>(registry, "UIGetProp", [](engine::FieldTable<UIGetProp>& f) { UIGetPropFields(f); });
  engine::RegisterComponent<UIGetBox>(registry, "UIGetBox", [](engine::FieldTable<UIGetBox>& f) { UIGetPropFields(f); });
  // Builds on the panel fields instead of the dialog fields, so it cannot go through
  // UIGetPropFields. That is why transGlow and rotateSpeed are listed again here, bound to
  // UIGetView's own members.
  engine::RegisterComponent<UIGetView>(registry, "UIGetView", [](engine::FieldTable<UIGetView>& f) {
    UIPanelFields(f);
    f.Field("actorView", &UIGetView::actorView);
    f.Field("txtName", &UIGetView::txtName);
    f.Field("transGlow", &UIGetView::transGlow);
    f.Field("rotateSpeed", &UIGetView::rotateSpeed);
  });
}

void RegisterShop(engine::ComponentRegistry& registry) {
  // Only the panel's own references are bound here. The fields inside the rows and tiles belong to
  // the widget registrations that follow.
  engine::RegisterComponent<UIShop>(registry, "UIShop", [](engine::FieldTable<UIShop>& f) {
    UIPanelFields(f);
    f.Field("btnClose", &UIShop::btnClose);
    f.Field("upgradeHoverboards", &UIShop::upgradeHoverboards);
    f.Field("upgradeMultiple", &UIShop::upgradeMultiple);
    f.Field("upgradeRocket", &UIShop::upgradeRocket);
    f.Field("adFreeBox", &UIShop::adFreeBox);
    f.Field("freeBoxBuy", &UIShop::freeBoxBuy);
    f.Field("btnWatchAdAddGold", &UIShop::btnWatchAdAddGold);
    f.Field("btnWatchAdAddKey", &UIShop::btnWatchAdAddKey);
  });
  // The item type arrives as an int and is cast to the enum, so 12 becomes the UpgradeItemType
  // with value 12; the cast checks no range. The second function copies the type from one row to
  // another. The unary plus turns each captureless lambda into a plain function pointer.
  engine::RegisterComponent<UIUpgradeItemBuy>(registry, "UIUpgradeItemBuy", [](engine::FieldTable<UIUpgradeItemBuy>& f) {
    UIBaseFields(f);
    // By number, as the item ids: 11 to 13.
    f.Setter<int>(
        "itemType", +[](UIUpgradeItemBuy& row, const int& value) { row.itemType = static_cast<UpgradeItemType>(value); },
        +[](const UIUpgradeItemBuy& from, UIUpgradeItemBuy& to) { to.itemType = from.itemType; });
    f.Field("txtCount", &UIUpgradeItemBuy::txtCount);
    f.Field("btnWatch", &UIUpgradeItemBuy::btnWatch);
    f.Field("btnBuy", &UIUpgradeItemBuy::btnBuy);
    f.Field("btnConnectionError", &UIUpgradeItemBuy::btnConnectionError);
  });
  // This tile derives straight from engine::Component, not from UIBase, so no base field helper is
  // called. The same holds for the free box tile, the advert box tile and the reward chance row.
  engine::RegisterComponent<UIBoxBuyItem>(registry, "UIBoxBuyItem", [](engine::FieldTable<UIBoxBuyItem>& f) {
    // isGold and costAmount together form the price: true with 500 means 500 gold, false with 5
    // means 5 keys.
    f.Field("isGold", &UIBoxBuyItem::isGold);
    f.Field("costAmount", &UIBoxBuyItem::costAmount);
    // By number, as the item ids: 5 to 7.
    f.Setter<int>(
        "boxType", +[](UIBoxBuyItem& tile, const int& value) { tile.boxType = static_cast<BoxType>(value); },
        +[](const UIBoxBuyItem& from, UIBoxBuyItem& to) { to.boxType = from.boxType; });
    f.Field("textBoxName", &UIBoxBuyItem::textBoxName);
    f.Field("btnBuy", &UIBoxBuyItem::btnBuy);
    f.Field("btnLookRewardChance", &UIBoxBuyItem::btnLookRewardChance);
  });
  engine::RegisterComponent<UIFreeBoxBuyItem>(registry, "UIFreeBoxBuyItem", [](engine::FieldTable<UIFreeBoxBuyItem>& f) {
    // The odd spelling is the same in the string and the member. Changing the string changes the
    // name under which the field is found.
    f.Field("imgCompeleted", &UIFreeBoxBuyItem::imgCompeleted);
    f.Field("btnFreeGet", &UIFreeBoxBuyItem::btnFreeGet);
    f.Field("rectTimeContent", &UIFreeBoxBuyItem::rectTimeContent);
    f.Field("textTime", &UIFreeBoxBuyItem::textTime);
    // The tile only reads this label, passing its text on as the title of the reward chances
    // dialog.
    f.Field("textBoxName", &UIFreeBoxBuyItem::textBoxName);
    f.Field("btnLookRewardChance", &UIFreeBoxBuyItem::btnLookRewardChance);
  });
  engine::RegisterComponent<UIAdFreeBoxItem>(registry, "UIAdFreeBoxItem", [](engine::FieldTable<UIAdFreeBoxItem>& f) {
    f.Field("textProgress", &UIAdFreeBoxItem::textProgress);
    f.Field("imgSlider", &UIAdFreeBoxItem::imgSlider);
    f.Field("btnRewardsGet", &UIAdFreeBoxItem::btnRewardsGet);
    // The two content nodes are alternatives: the tile shows the first until enough adverts are
    // counted and the second from then on.
    f.Field("rectProcessContent", &UIAdFreeBoxItem::rectProcessContent);
    f.Field("rectRewardsGetContent", &UIAdFreeBoxItem::rectRewardsGetContent);
  });
  engine::RegisterComponent<UIAdReward>(registry, "UIAdReward", [](engine::FieldTable<UIAdReward>& f) {
    UIBaseFields(f);
    // The two handles differ in type: objWatchBtn is a plain node, while objErrorBtn is a Button,
    // since the widget adds a click action to it.
    f.Field("objWatchBtn", &UIAdReward::objWatchBtn);
    f.Field("objErrorBtn", &UIAdReward::objErrorBtn);
  });
  // Registered as a component of its own because the details dialog copies a row's node and then
  // looks for this component on the copy.
  engine::RegisterComponent<UIBoxRewardChancesItem>(registry, "UIBoxRewardChancesItem",
                                                    [](engine::FieldTable<UIBoxRewardChancesItem>& f) {
                                                      f.Field("imgRewardIcon", &UIBoxRewardChancesItem::imgRewardIcon);
                                                      f.Field("textRewardName", &UIBoxRewardChancesItem::textRewardName);
                                                      f.Field("textRewardAmount", &UIBoxRewardChancesItem::textRewardAmount);
                                                      f.Field("textRewardChances", &UIBoxRewardChancesItem::textRewardChances);
                                                    });
  engine::RegisterComponent<UIDlgBoxRewardsDetail>(registry, "UIDlgBoxRewardsDetail",
                                                   [](engine::FieldTable<UIDlgBoxRewardsDetail>& f) {
                                                     UIDialogFields(f);
                                                     f.Field("btnClose", &UIDlgBoxRewardsDetail::btnClose);
                                                     f.Field("ImgBoxIcon", &UIDlgBoxRewardsDetail::ImgBoxIcon);
                                                     f.Field("textBoxName", &UIDlgBoxRewardsDetail::textBoxName);
                                                     // Refers to the single template row. The list of
                                                     // rows made from it is filled by the dialog at run
                                                     // time and is not a field here.
                                                     f.Field("boxRewardChancesItem", &UIDlgBoxRewardsDetail::boxRewardChancesItem);
                                                   });
}

void RegisterGetCurrency(engine::ComponentRegistry& registry) {
  // Has its own list instead of UIDlgGetCurrencyFields, as it adds a gold purchase, a connection
  // error button and several more labels.
  engine::RegisterComponent<UIDlgGetBoard>(registry, "UIDlgGetBoard", [](engine::FieldTable<UIDlgGetBoard>& f) {
    UIDialogFields(f);
    f.Field("btnClose", &UIDlgGetBoard::btnClose);
    f.Field("btnGoldBuy", &UIDlgGetBoard::btnGoldBuy);
    f.Field("btnWatch", &UIDlgGetBoard::btnWatch);
    f.Field("btnConnectionError", &UIDlgGetBoard::btnConnectionError);
    f.Field("txtKey", &UIDlgGetBoard::txtKey);
    f.Field("txtGold", &UIDlgGetBoard::txtGold);
    f.Field("txtHave", &UIDlgGetBoard::txtHave);
    f.Field("txtGoldNeed", &UIDlgGetBoard::txtGoldNeed);
    f.Field("txtTops", &UIDlgGetBoard::txtTops);
    f.Field("ImgItemIcons", &UIDlgGetBoard::ImgItemIcons);
  });
  // The three currency dialogs need separate registrations although their fields match, since each
  // is its own type and is loaded by that type, as UIDlgGetToken is for missing tokens.
  engine::RegisterComponent<UIDlgGetGold>(registry, "UIDlgGetGold", [](engine::FieldTable<UIDlgGetGold>& f) { UIDlgGetCurrencyFields(f); });
  engine::RegisterComponent<UIDlgGetKey>(registry, "UIDlgGetKey", [](engine::FieldTable<UIDlgGetKey>& f) { UIDlgGetCurrencyFields(f); });
  engine::RegisterComponent<UIDlgGetToken>(registry, "UIDlgGetToken", [](engine::FieldTable<UIDlgGetToken>& f) { UIDlgGetCurrencyFields(f); });
}

}  // namespace

// A new shop component must be added to one of these three groups to be registered.
void RegisterShopScreens(engine::ComponentRegistry& registry) {
  RegisterPopups(registry);
  RegisterShop(registry);
  RegisterGetCurrency(registry);
}

}  // namespace game
