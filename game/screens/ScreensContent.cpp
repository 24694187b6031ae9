/*
 * Describes the screens' components to the registry, so that their fields can be filled by name.
 * Five local functions hold the tables for the run, the dialogs, the menu, the previews and the
 * skins; the other groups bring their own functions, and RegisterScreensContent calls them one
 * after another on the same registry. A table starts with a shared helper where the type has
 * common UI fields, then adds its own rows. The screens' hooks are installed once the tables are
 * in.
 */
#include "game/screens/ScreensContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/SyncWorldPos.h"
#include "game/framework/ui/UIFields.h"
#include "game/framework/ui/UIGetItemEffect.h"
#include "game/screens/ScreensHooks.h"
#include "game/screens/daily/DailyContent.h"
#include "game/screens/dialogs/DlgHint.h"
#include "game/screens/dialogs/DlgPause.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/dialogs/DlgYesOrNo.h"
#include "game/screens/events/EventsContent.h"
#include "game/screens/main/UILoading.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/main/UITopBar.h"
#include "game/screens/main/UITopHint.h"
#include "game/screens/preview/ActorViewer.h"
#include "game/screens/preview/PropViewer.h"
#include "game/screens/skins/UIMe_Items.h"
#include "game/screens/skins/UISkins.h"
#include "game/screens/run/UIBuffTimer.h"
#include "game/screens/run/UIDashboard.h"
#include "game/screens/run/UIDlgRevive.h"
#include "game/screens/run/UIDlgScoreMutiply.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIGamePlay_HighScore.h"
#include "game/screens/run/UIGuide.h"
#include "game/screens/run/UIHighScore.h"
#include "game/screens/run/UISceneChange.h"
#include "game/screens/run/UISettlement.h"
#include "game/screens/run/UISpeedLines.h"
#include "game/screens/run/UIStartSkill.h"
#include "game/screens/upgrades/UpgradesContent.h"
#include "game/screens/missions/MissionsContent.h"
#include "game/screens/dev/DevContent.h"
#include "game/screens/settings/SettingsContent.h"
#include "game/screens/widgets/WidgetsContent.h"
#include "game/screens/shop/ShopContent.h"

namespace game {

namespace {

// The tables of what appears during a run and at its end. Three helpers set the common part:
// UIBaseFields for small parts of a screen, UIPanelFields for panels and UIDialogFields for
// dialogs. The helper has to suit the type's base class, so a component that changes its base
// needs a look at its first line here.
void RegisterRunScreens(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UIBuffTimer>(registry, "UIBuffTimer", [](engine::FieldTable<UIBuffTimer>& f) {
    // The helper works on the same table as the rows below it, so a name it has already added
    // should not be used again for a member of the bar.
    UIBaseFields(f);
    f.Field("imgIcon", &UIBuffTimer::imgIcon);
    f.Field("sliderTimer", &UIBuffTimer::sliderTimer);
    f.Field("imgFill", &UIBuffTimer::imgFill);
    f.Field("txtCount", &UIBuffTimer::txtCount);
    f.Field("baseH", &UIBuffTimer::baseH);
  });
  // showTime is also a row of UIDashboard and UITopHint. That is no clash, since each component
  // type has a table of its own.
  engine::RegisterComponent<UIStartSkill>(registry, "UIStartSkill", [](engine::FieldTable<UIStartSkill>& f) {
    UIBaseFields(f);
    f.Field("imgIcon", &UIStartSkill::imgIcon);
    f.Field("txtCount", &UIStartSkill::txtCount);
    f.Field("showTime", &UIStartSkill::showTime);
  });
  // The left and right sides are mirrored rows. A pointer taken from the wrong side would most
  // likely still compile, so the name and the member should be compared when either row is edited.
  engine::RegisterComponent<UIDashboard>(registry, "UIDashboard", [](engine::FieldTable<UIDashboard>& f) {
    UIBaseFields(f);
    f.Field("objLeft", &UIDashboard::objLeft);
    f.Field("objRight", &UIDashboard::objRight);
    f.Field("txtLeftTexts", &UIDashboard::txtLeftTexts);
    f.Field("txtRightTexts", &UIDashboard::txtRightTexts);
    f.Field("showTime", &UIDashboard::showTime);
  });
  // This type and UIHighScore are separate components: this one takes the base fields as a part of
  // a screen, the other takes the panel fields. Their registered names differ as well, so data
  // must name the right one.
  engine::RegisterComponent<UIGamePlay_HighScore>(registry, "UIGamePlay_HighScore",
                                                  [](engine::FieldTable<UIGamePlay_HighScore>& f) {
                                                    UIBaseFields(f);
                                                    f.Field("txtName", &UIGamePlay_HighScore::txtName);
                                                    f.Field("imgFrame", &UIGamePlay_HighScore::imgFrame);
                                                    f.Field("imgIcon", &UIGamePlay_HighScore::imgIcon);
                                                    f.Field("txtScore", &UIGamePlay_HighScore::txtScore);
                                                  });
  // None of the three shared helpers is called for this type, so the inherited fields it needs are
  // listed by hand.
  engine::RegisterComponent<UISpeedLines>(registry, "UISpeedLines", [](engine::FieldTable<UISpeedLines>& f) {
    // color and raycastTarget belong to engine::Graphic, so the pointers name that class instead
    // of UISpeedLines. Without these two rows this table would offer no way to set them by name.
    f.Field("color", &engine::Graphic::color);
    f.Field("raycastTarget", &engine::Graphic::raycastTarget);
    f.Field("particles", &UISpeedLines::particles);
    f.Field("streakSec", &UISpeedLines::streakSec);
  });
  // The HUD's table covers its labels, its links to smaller parts and the countdown's tuning. A
  // link such as uiDashboard is a row here, while the fields of the dashboard itself stay in its
  // own table above.
  engine::RegisterComponent<UIGamePlay>(registry, "UIGamePlay", [](engine::FieldTable<UIGamePlay>& f) {
    UIPanelFields(f);
    f.Field("btnPause", &UIGamePlay::btnPause);
    f.Field("objTask", &UIGamePlay::objTask);
    f.Field("imgTaskIcon", &UIGamePlay::imgTaskIcon);
    f.Field("txtTaskNumber", &UIGamePlay::txtTaskNumber);
    f.Field("txtScoreMultiple", &UIGamePlay::txtScoreMultiple);
    f.Field("txtScore", &UIGamePlay::txtScore);
    f.Field("txtGold", &UIGamePlay::txtGold);
    f.Field("uiHighScore", &UIGamePlay::uiHighScore);
    f.Field("uiTopRun", &UIGamePlay::uiTopRun);
    // The timer bars are linked through one row. What a single bar is made of is described once,
    // in the UIBuffTimer table, and not repeated here.
    f.Field("uiBuffTimers", &UIGamePlay::uiBuffTimers);
    f.Field("uiAddMultiple", &UIGamePlay::uiAddMultiple);
    f.Field("uiRocket", &UIGamePlay::uiRocket);
    f.Field("uiBoard", &UIGamePlay::uiBoard);
    f.Field("uiDashboard", &UIGamePlay::uiDashboard);
    f.Field("objCountDown", &UIGamePlay::objCountDown);
    f.Field("txtCountDown", &UIGamePlay::txtCountDown);
    // The countdown's step time, scale and ease are data, so its pace and look can be tuned
    // without a rebuild.
    f.Field("countDownDeltaTime", &UIGamePlay::countDownDeltaTime);
    f.Field("countDownScale", &UIGamePlay::countDownScale);
    f.Field("countDownEase", &UIGamePlay::countDownEase);
    f.Field("ps", &UIGamePlay::ps);
  });
  // Two separate text rows, so the arrow's text and the guide text can be placed and styled
  // independently of each other.
  engine::RegisterComponent<UIGuide>(registry, "UIGuide", [](engine::FieldTable<UIGuide>& f) {
    UIPanelFields(f);
    f.Field("txtArrowText", &UIGuide::txtArrowText);
    f.Field("txtGuideText", &UIGuide::txtGuideText);
  });
  // Takes the dialog fields although its name does not begin like those of the other dialogs; the
  // helper follows the type and not the name.
  engine::RegisterComponent<UISceneChange>(registry, "UISceneChange", [](engine::FieldTable<UISceneChange>& f) {
    UIDialogFields(f);
    f.Field("image", &UISceneChange::image);
  });
  // The row names repeat some used by other screens, btnUpgrade in UIMain for one. Names need to
  // be unique within one component, not across the screens.
  engine::RegisterComponent<UISettlement>(registry, "UISettlement", [](engine::FieldTable<UISettlement>& f) {
    UIPanelFields(f);
    f.Field("actorView", &UISettlement::actorView);
    f.Field("txtPlayScore", &UISettlement::txtPlayScore);
    f.Field("txtPlayGold", &UISettlement::txtPlayGold);
    f.Field("txtPlayExp", &UISettlement::txtPlayExp);
    f.Field("btnHomePage", &UISettlement::btnHomePage);
    f.Field("btnUpgrade", &UISettlement::btnUpgrade);
    f.Field("btnPlay", &UISettlement::btnPlay);
    f.Field("btnMutiply", &UISettlement::btnMutiply);
    // Time and ease are two rows, so the length of the buttons' appearance can be changed while
    // its curve stays the same.
    f.Field("buttonsShowTime", &UISettlement::buttonsShowTime);
    f.Field("buttonsShowEase", &UISettlement::buttonsShowEase);
  });
  // actorView is found in UISettlement and UISkins as well. Each of those screens has its own
  // member and its own row, so setting one of them does not affect the others.
  engine::RegisterComponent<UIHighScore>(registry, "UIHighScore", [](engine::FieldTable<UIHighScore>& f) {
    UIPanelFields(f);
    f.Field("actorView", &UIHighScore::actorView);
    f.Field("txtScore", &UIHighScore::txtScore);
  });
  // The key and the ad each have a button row of their own. What they cost or give is not part of
  // this table; the amounts reviveKeyNum and reviveAdNum are fields of GameConfig.
  engine::RegisterComponent<UIDlgRevive>(registry, "UIDlgRevive", [](engine::FieldTable<UIDlgRevive>& f) {
    UIDialogFields(f);
    f.Field("btnClose", &UIDlgRevive::btnClose);
    f.Field("imgTimer", &UIDlgRevive::imgTimer);
    f.Field("txtNotify", &UIDlgRevive::txtNotify);
    f.Field("txtHaveKey", &UIDlgRevive::txtHaveKey);
    f.Field("btnUseKey", &UIDlgRevive::btnUseKey);
    f.Field("btnWatchAd", &UIDlgRevive::btnWatchAd);
    f.Field("txtNeedKey", &UIDlgRevive::txtNeedKey);
    f.Field("txtItemInfo", &UIDlgRevive::txtItemInfo);
    f.Field("imgAdBuffIcon", &UIDlgRevive::imgAdBuffIcon);
  });
  // The spelling "Mutiply" is the same in the class name, the registered string and
  // textMutiplyValues. Data that refers to them has to follow it exactly, as the strings are
  // compared as written and not corrected.
  engine::RegisterComponent<UIDlgScoreMutiply>(registry, "UIDlgScoreMutiply",
                                               [](engine::FieldTable<UIDlgScoreMutiply>& f) {
                                                 UIDialogFields(f);
                                                 f.Field("textMutiplyValues", &UIDlgScoreMutiply::textMutiplyValues);
                                                 f.Field("btnConfirm", &UIDlgScoreMutiply::btnConfirm);
                                                 f.Field("btnAd", &UIDlgScoreMutiply::btnAd);
                                                 f.Field("btnClose", &UIDlgScoreMutiply::btnClose);
                                                 f.Field("RectTransPointer", &UIDlgScoreMutiply::RectTransPointer);
                                                 f.Field("textExp", &UIDlgScoreMutiply::textExp);
                                                 f.Field("textGold", &UIDlgScoreMutiply::textGold);
                                                 // The two limits are plain rows, and the table does
                                                 // not check that minRotate lies below maxRotate.
                                                 f.Field("minRotate", &UIDlgScoreMutiply::minRotate);
                                                 f.Field("maxRotate", &UIDlgScoreMutiply::maxRotate);
                                               });
}

// The tables of the general dialogs. Each begins with UIDialogFields, so what the dialogs have in
// common is described in one place and the rows below it list just what sets a dialog apart.
void RegisterDialogs(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<DlgHint>(registry, "DlgHint", [](engine::FieldTable<DlgHint>& f) {
    UIDialogFields(f);
    f.Field("txtHint", &DlgHint::txtHint);
  });
  // The two answers are separate button rows. The table links the buttons but not what they do: no
  // click handler is attached here.
  engine::RegisterComponent<DlgPause>(registry, "DlgPause", [](engine::FieldTable<DlgPause>& f) {
    UIDialogFields(f);
    f.Field("btnExit", &DlgPause::btnExit);
    f.Field("btnGoon", &DlgPause::btnGoon);
  });
  engine::RegisterComponent<DlgQuitPanel>(registry, "DlgQuitPanel", [](engine::FieldTable<DlgQuitPanel>& f) {
    UIDialogFields(f);
    f.Field("btnBack", &DlgQuitPanel::btnBack);
    f.Field("btnContinue", &DlgQuitPanel::btnContinue);
  });
  // Title, message and both button captions are rows of their own, so one dialog type can serve
  // for different questions.
  engine::RegisterComponent<DlgYesOrNo>(registry, "DlgYesOrNo", [](engine::FieldTable<DlgYesOrNo>& f) {
    UIDialogFields(f);
    f.Field("txtTitle", &DlgYesOrNo::txtTitle);
    f.Field("txtMsg", &DlgYesOrNo::txtMsg);
    f.Field("btnYes", &DlgYesOrNo::btnYes);
    f.Field("btnNo", &DlgYesOrNo::btnNo);
    f.Field("txtYes", &DlgYesOrNo::txtYes);
    f.Field("txtNo", &DlgYesOrNo::txtNo);
  });
}

// The tables of the main menu and of the screens shown around it. They all take the panel fields,
// the loading screen and the hint included.
void RegisterMenuScreens(engine::ComponentRegistry& registry) {
  // ScreenFlow finds this panel by its C++ type, with FindUI<UIMain>, to know where to stop hiding
  // panels. Changing the registered string would therefore not redirect that search.
  engine::RegisterComponent<UIMain>(registry, "UIMain", [](engine::FieldTable<UIMain>& f) {
    UIPanelFields(f);
    f.Field("objLeft", &UIMain::objLeft);
    f.Field("objTopRun", &UIMain::objTopRun);
    f.Field("txtTopScore", &UIMain::txtTopScore);
    f.Field("btnTopRun", &UIMain::btnTopRun);
    f.Field("btnStart", &UIMain::btnStart);
    f.Field("btnSkins", &UIMain::btnSkins);
    f.Field("btnUpgrade", &UIMain::btnUpgrade);
    f.Field("btnSettings", &UIMain::btnSettings);
    f.Field("btnShop", &UIMain::btnShop);
    f.Field("btnEvent", &UIMain::btnEvent);
    f.Field("btnGMTools", &UIMain::btnGMTools);
    // The list and the default button are rows beside the single button rows. A button added above
    // is not put into lstButtons by this table; the data has to list it as well.
    f.Field("lstButtons", &UIMain::lstButtons);
    f.Field("defButton", &UIMain::defButton);
    f.Field("loop", &UIMain::loop);
    f.Field("keepSelected", &UIMain::keepSelected);
    f.Field("btnDoTime", &UIMain::btnDoTime);
    f.Field("btnDoEase", &UIMain::btnDoEase);
  });
  // The string "txtPrograss" is the field's name as it stands, and data must spell it in the same
  // way.
  engine::RegisterComponent<UILoading>(registry, "UILoading", [](engine::FieldTable<UILoading>& f) {
    UIPanelFields(f);
    f.Field("imgFill", &UILoading::imgFill);
    f.Field("txtPrograss", &UILoading::txtPrograss);
    f.Field("txtVersion", &UILoading::txtVersion);
    f.Field("objCN", &UILoading::objCN);
  });
  // The bar has a btnShop of its own, as UIMain does. The two rows name different members of
  // different types, so each button has to be linked separately.
  engine::RegisterComponent<UITopBar>(registry, "UITopBar", [](engine::FieldTable<UITopBar>& f) {
    UIPanelFields(f);
    f.Field("txtLv", &UITopBar::txtLv);
    f.Field("txtExp", &UITopBar::txtExp);
    f.Field("txtGold", &UITopBar::txtGold);
    f.Field("ImgExpSlider", &UITopBar::ImgExpSlider);
    f.Field("objGold", &UITopBar::objGold);
    f.Field("uiGetItemEffect", &UITopBar::uiGetItemEffect);
    f.Field("txtKey", &UITopBar::txtKey);
    f.Field("btnAddGold", &UITopBar::btnAddGold);
    f.Field("btnAddKey", &UITopBar::btnAddKey);
    f.Field("btnShop", &UITopBar::btnShop);
  });
  // Showing and hiding each have their own position, time and ease, while keepTime stands alone
  // between them. The two movements can therefore be tuned independently, and a quick entry does
  // not force a quick exit.
  engine::RegisterComponent<UITopHint>(registry, "UITopHint", [](engine::FieldTable<UITopHint>& f) {
    UIPanelFields(f);
    f.Field("txtHint", &UITopHint::txtHint);
    f.Field("showPosY", &UITopHint::showPosY);
    f.Field("hidePosY", &UITopHint::hidePosY);
    f.Field("showTime", &UITopHint::showTime);
    f.Field("keepTime", &UITopHint::keepTime);
    f.Field("hideTime", &UITopHint::hideTime);
    f.Field("showEase", &UITopHint::showEase);
    f.Field("hideEase", &UITopHint::hideEase);
  });
}

// The tables of the two preview components. Neither calls a shared UI helper, so every field that
// can be set by name through these tables is listed in them.
void RegisterPreviews(engine::ComponentRegistry& registry) {
  // Five rows, from the camera to the preview layer, have the same names as in PropViewer. The
  // types are registered separately, so a row added for one does not appear in the other.
  engine::RegisterComponent<ActorViewer>(registry, "ActorViewer", [](engine::FieldTable<ActorViewer>& f) {
    f.Field("roleRoot", &ActorViewer::roleRoot);
    f.Field("myCamera", &ActorViewer::myCamera);
    f.Field("myAnimator", &ActorViewer::myAnimator);
    f.Field("shadow", &ActorViewer::shadow);
    f.Field("objBackground", &ActorViewer::objBackground);
    // Width and height are separate rows, and nothing here ties them to the shape of the area that
    // shows the picture. A change to one alone changes the proportions.
    f.Field("textureWidth", &ActorViewer::textureWidth);
    f.Field("textureHeight", &ActorViewer::textureHeight);
    f.Field("previewLayer", &ActorViewer::previewLayer);
  });
  // The root is called propRoot here and roleRoot in ActorViewer, and there are no rows for a
  // shadow or a background. Data for one viewer thus cannot be reused for the other unchanged.
  engine::RegisterComponent<PropViewer>(registry, "PropViewer", [](engine::FieldTable<PropViewer>& f) {
    f.Field("propRoot", &PropViewer::propRoot);
    f.Field("myCamera", &PropViewer::myCamera);
    f.Field("myAnimator", &PropViewer::myAnimator);
    f.Field("textureWidth", &PropViewer::textureWidth);
    f.Field("textureHeight", &PropViewer::textureHeight);
    f.Field("previewLayer", &PropViewer::previewLayer);
  });
}

// The tables of the skins screen and its smaller parts. The parts are components in their own
// right, so each has to be registered under its own name besides the screen that uses them.
void RegisterSkinsScreens(engine::ComponentRegistry& registry) {
  // The three state objects are separate rows and the table does not make them exclude one
  // another; which of them show together is up to the component.
  engine::RegisterComponent<UIMe_ViewItem>(registry, "UIMe_ViewItem", [](engine::FieldTable<UIMe_ViewItem>& f) {
    f.Field("image", &UIMe_ViewItem::image);
    f.Field("objClicked", &UIMe_ViewItem::objClicked);
    f.Field("objHad", &UIMe_ViewItem::objHad);
    f.Field("objSelected", &UIMe_ViewItem::objSelected);
  });
  // Has no helper call, unlike the skin item below: just these three rows can be set through this
  // table.
  engine::RegisterComponent<UIMe_SkillItem>(registry, "UIMe_SkillItem", [](engine::FieldTable<UIMe_SkillItem>& f) {
    f.Field("imgSkill", &UIMe_SkillItem::imgSkill);
    f.Field("rectBulletContent", &UIMe_SkillItem::rectBulletContent);
    f.Field("textSkillDetail", &UIMe_SkillItem::textSkillDetail);
  });
  // The one part of this group that takes the shared base fields, so its table holds more than the
  // two rows written here.
  engine::RegisterComponent<UIMe_SkinItem>(registry, "UIMe_SkinItem", [](engine::FieldTable<UIMe_SkinItem>& f) {
    UIBaseFields(f);
    f.Field("imgIcon", &UIMe_SkinItem::imgIcon);
    f.Field("objLock", &UIMe_SkinItem::objLock);
  });
  // Heroes and boards share this one panel: there is a toggle and a label row for each, but a
  // single list area and a single item template.
  engine::RegisterComponent<UISkins>(registry, "UISkins", [](engine::FieldTable<UISkins>& f) {
    UIPanelFields(f);
    f.Field("Imgmask", &UISkins::Imgmask);
    f.Field("actorView", &UISkins::actorView);
    f.Field("toggleCharacters", &UISkins::toggleCharacters);
    f.Field("toggleBoards", &UISkins::toggleBoards);
    f.Field("txtName", &UISkins::txtName);
    f.Field("txtSkinName", &UISkins::txtSkinName);
    f.Field("txtGold", &UISkins::txtGold);
    f.Field("objTipsA", &UISkins::objTipsA);
    f.Field("objSelected", &UISkins::objSelected);
    f.Field("btnSelect", &UISkins::btnSelect);
    f.Field("btnGoldBuy", &UISkins::btnGoldBuy);
    f.Field("txtBuyGold", &UISkins::txtBuyGold);
    f.Field("scrollRect", &UISkins::scrollRect);
    f.Field("ItemsContent", &UISkins::ItemsContent);
    // The template is linked by its own row, apart from ItemsContent, so the two can be replaced
    // independently.
    f.Field("objItemTemplate", &UISkins::objItemTemplate);
    f.Field("objRightRoot", &UISkins::objRightRoot);
    f.Field("lstSkillItems", &UISkins::lstSkillItems);
    f.Field("txtLabelHero", &UISkins::txtLabelHero);
    f.Field("txtLabelBoard", &UISkins::txtLabelBoard);
  });
}

}  // namespace

// Each call adds tables to the same registry, and a new group of screens needs its call here or
// its components stay unknown to it. The local functions cover five of the groups; the other eight
// come from the headers of their own folders.
void RegisterScreensContent(engine::ComponentRegistry& registry) {
  RegisterRunScreens(registry);
  RegisterDialogs(registry);
  RegisterMenuScreens(registry);
  RegisterUpgradeScreens(registry);
  RegisterMissionScreens(registry);
  RegisterDevScreens(registry);
  RegisterEventsScreens(registry);
  RegisterSettingsScreens(registry);
  RegisterScreenWidgets(registry);
  RegisterPreviews(registry);
  RegisterSkinsScreens(registry);
  RegisterDailyScreens(registry);
  RegisterShopScreens(registry);
  // Takes no registry, as it adds no table. It comes last, so by the time the hooks are in place
  // the registrations above have been made.
  InstallScreensHooks();
}

}  // namespace game
