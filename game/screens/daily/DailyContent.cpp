/*
 * Tells the component registry which daily screen types exist and which of their members can be
 * filled in by name. Each registration pairs a type name with a lambda that lists fields as a
 * string key and a member pointer, so describing a type needs no instance of it. Where a shared
 * helper applies it adds the common fields first, and the type's own follow. RegisterDailyScreens
 * is the entry point and passes one registry through the three groups.
 */
#include "game/screens/daily/DailyContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UIFields.h"
#include "game/screens/daily/UIDlgDailyAd.h"
#include "game/screens/daily/UIDlgLuckyWheel.h"
#include "game/screens/daily/UIDlgOfflineRewards.h"
#include "game/screens/daily/UIDlgSignIn.h"
#include "game/screens/daily/UITopRun.h"

namespace game {

namespace {

void RegisterSignInAndWheel(engine::ComponentRegistry& registry) {
  // The compiler checks the member pointer but not the string beside it. Renaming a member breaks
  // the build here, while changing a key still builds and leaves templates that use the old key
  // without a match.
  engine::RegisterComponent<UISignRewardItem>(registry, "UISignRewardItem", [](engine::FieldTable<UISignRewardItem>& f) {
    UIBaseFields(f);
    f.Field("imgBG", &UISignRewardItem::imgBG);
    f.Field("imgBGBottom", &UISignRewardItem::imgBGBottom);
    f.Field("imgReward", &UISignRewardItem::imgReward);
    // Keys repeat the member names letter for letter, this spelling included, so search for
    // exactly this form when tracing a field into a template.
    f.Field("imgCompeleted", &UISignRewardItem::imgCompeleted);
    f.Field("textAmount", &UISignRewardItem::textAmount);
    f.Field("textDayCount", &UISignRewardItem::textDayCount);
    f.Field("btnReward", &UISignRewardItem::btnReward);
  });
  // Takes the dialog set of shared fields, where its reward item above takes the base set.
  engine::RegisterComponent<UIDlgSignIn>(registry, "UIDlgSignIn", [](engine::FieldTable<UIDlgSignIn>& f) {
    UIDialogFields(f);
    f.Field("btnClose", &UIDlgSignIn::btnClose);
    f.Field("uiSignRewardItem", &UIDlgSignIn::uiSignRewardItem);
    f.Field("imgBottomReward", &UIDlgSignIn::imgBottomReward);
    f.Field("textRewardDetail", &UIDlgSignIn::textRewardDetail);
  });
  engine::RegisterComponent<UIDlgLuckyWheel>(registry, "UIDlgLuckyWheel", [](engine::FieldTable<UIDlgLuckyWheel>& f) {
    UIDialogFields(f);
    f.Field("btnClose", &UIDlgLuckyWheel::btnClose);
    f.Field("btnFire", &UIDlgLuckyWheel::btnFire);
    f.Field("btnAdFire", &UIDlgLuckyWheel::btnAdFire);
    // Spelled this way here and in UIDlgDailyAdItem, but btnConnectionError in
    // UIDlgOfflineRewards, so the key can't be carried from one template to another unchanged.
    f.Field("btnConnetionError", &UIDlgLuckyWheel::btnConnetionError);
    f.Field("textCounts", &UIDlgLuckyWheel::textCounts);
    f.Field("rectWait", &UIDlgLuckyWheel::rectWait);
    f.Field("rectTurntable", &UIDlgLuckyWheel::rectTurntable);
  });
}

void RegisterRewardDialogs(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UIDlgOfflineRewards>(registry, "UIDlgOfflineRewards",
                                                 [](engine::FieldTable<UIDlgOfflineRewards>& f) {
                                                   UIDialogFields(f);
                                                   f.Field("txtGold", &UIDlgOfflineRewards::txtGold);
                                                   f.Field("txtAdGetGold", &UIDlgOfflineRewards::txtAdGetGold);
                                                   f.Field("btnGet", &UIDlgOfflineRewards::btnGet);
                                                   f.Field("btnWatchAd", &UIDlgOfflineRewards::btnWatchAd);
                                                   f.Field("btnConnectionError", &UIDlgOfflineRewards::btnConnectionError);
                                                 });
  // The one registration here that calls no shared helper: its table holds just the nine entries
  // below, so a common field named for this type finds no entry from this lambda.
  engine::RegisterComponent<UIDlgDailyAdItem>(registry, "UIDlgDailyAdItem", [](engine::FieldTable<UIDlgDailyAdItem>& f) {
    f.Field("imgRewardIcon", &UIDlgDailyAdItem::imgRewardIcon);
    f.Field("imgSeleted", &UIDlgDailyAdItem::imgSeleted);
    f.Field("imgSeletedBG", &UIDlgDailyAdItem::imgSeletedBG);
    f.Field("btnGet", &UIDlgDailyAdItem::btnGet);
    f.Field("textRewardCount", &UIDlgDailyAdItem::textRewardCount);
    f.Field("btnConnetionError", &UIDlgDailyAdItem::btnConnetionError);
    // The completed, can-get and wait contents are separate fields, so a template has to link each
    // of them on its own.
    f.Field("rectCompeletedContent", &UIDlgDailyAdItem::rectCompeletedContent);
    f.Field("rectCanGetContent", &UIDlgDailyAdItem::rectCanGetContent);
    f.Field("rectWaitContent", &UIDlgDailyAdItem::rectWaitContent);
  });
  engine::RegisterComponent<UIDlgDailyAd>(registry, "UIDlgDailyAd", [](engine::FieldTable<UIDlgDailyAd>& f) {
    UIDialogFields(f);
    f.Field("btnClose", &UIDlgDailyAd::btnClose);
    f.Field("dlgDailyAdItem", &UIDlgDailyAd::dlgDailyAdItem);
  });
}

// Covers the ranking screen from the single row up to the panel that is opened. A field added to
// one of these four types needs its own line in that type's lambda, as nothing is passed on
// between them.
void RegisterTopRun(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UITopRun_Item>(registry, "UITopRun_Item", [](engine::FieldTable<UITopRun_Item>& f) {
    UIBaseFields(f);
    f.Field("imgBG", &UITopRun_Item::imgBG);
    f.Field("imgHead", &UITopRun_Item::imgHead);
    f.Field("imgHeadFrame", &UITopRun_Item::imgHeadFrame);
    f.Field("txtName", &UITopRun_Item::txtName);
    f.Field("txtScore", &UITopRun_Item::txtScore);
  });
  engine::RegisterComponent<UITopRun_Class>(registry, "UITopRun_Class", [](engine::FieldTable<UITopRun_Class>& f) {
    UIBaseFields(f);
    f.Field("topRunClass", &UITopRun_Class::topRunClass);
    f.Field("objItemTemplate", &UITopRun_Class::objItemTemplate);
    f.Field("lstItems", &UITopRun_Class::lstItems);
    f.Field("color1", &UITopRun_Class::color1);
    f.Field("color2", &UITopRun_Class::color2);
  });
  engine::RegisterComponent<UITopRunPanel>(registry, "UITopRunPanel", [](engine::FieldTable<UITopRunPanel>& f) {
    UIBaseFields(f);
    f.Field("btnHelp", &UITopRunPanel::btnHelp);
    f.Field("objHintPanel", &UITopRunPanel::objHintPanel);
    f.Field("objTopRunEndPanel", &UITopRunPanel::objTopRunEndPanel);
    f.Field("scrollRect", &UITopRunPanel::scrollRect);
    // Each ranking class has a field of its own rather than a place in a list, so a further class
    // needs both a new member and a new line here.
    f.Field("topRunChampion", &UITopRunPanel::topRunChampion);
    f.Field("topRunDiamond", &UITopRunPanel::topRunDiamond);
    f.Field("topRunGold", &UITopRunPanel::topRunGold);
    f.Field("topRunSilver", &UITopRunPanel::topRunSilver);
    f.Field("topRunBronze", &UITopRunPanel::topRunBronze);
    f.Field("topRunMe", &UITopRunPanel::topRunMe);
    f.Field("lstMe", &UITopRunPanel::lstMe);
    f.Field("objConnectWrong", &UITopRunPanel::objConnectWrong);
    f.Field("btnTryAgain", &UITopRunPanel::btnTryAgain);
    f.Field("btnGetCompetitionRewards", &UITopRunPanel::btnGetCompetitionRewards);
    f.Field("textWeek", &UITopRunPanel::textWeek);
  });
  // This is the type that takes the panel set of shared fields; UITopRunPanel, in spite of its
  // name, is registered with the base set and is linked from here through uiTopRunPanel.
  engine::RegisterComponent<UITopRun>(registry, "UITopRun", [](engine::FieldTable<UITopRun>& f) {
    UIPanelFields(f);
    f.Field("btnClose", &UITopRun::btnClose);
    f.Field("uiTopRunPanel", &UITopRun::uiTopRunPanel);
  });
}

}  // namespace

// The group functions are local to this file, so a new daily type must be added to one of them, or
// to a new one called from here, to reach the registry.
void RegisterDailyScreens(engine::ComponentRegistry& registry) {
  RegisterSignInAndWheel(registry);
  RegisterRewardDialogs(registry);
  RegisterTopRun(registry);
}

}  // namespace game
