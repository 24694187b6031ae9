/*
 * Binds the component types of the events hub, the map challenge screens and the reward ladder to
 * the names under which the engine registers them. RegisterEventsScreens is the single entry point
 * and runs three groups in turn. Each registration passes a lambda that fills a field table,
 * pairing a string key with a member pointer. Panels that extend one another share templated field
 * lists, so a derived screen starts with its base's list and then adds its own. Members left out
 * of the tables, such as the ladder's node list, are filled by the components themselves at run
 * time.
 */
#include "game/screens/events/EventsContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UIFields.h"
#include "game/screens/events/DHS_Widgets.h"
#include "game/screens/events/UIDailyHighScore.h"
#include "game/screens/events/UIDlgSewerRestart.h"
#include "game/screens/events/UIEvent.h"
#include "game/screens/events/UIGoldRewards.h"
#include "game/screens/events/UISewerAdventure.h"

namespace game {

namespace {

// Templated on the component type because a FieldTable belongs to one concrete class. The member
// pointers name UIDailyHighScore, so T has to be that class or derive from it.
template <class T>
void DailyHighScoreFields(engine::FieldTable<T>& f) {
  UIPanelFields(f);
  // UIDailyHighScore::OnCreate reads this to choose the tier list and to decide whether the gold
  // track is built. Its initial value is MapType::Normal, so a panel for another map has to set
  // it.
  f.Field("mapType", &UIDailyHighScore::mapType);
  f.Field("btnClose", &UIDailyHighScore::btnClose);
  f.Field("btnPlay", &UIDailyHighScore::btnPlay);
  f.Field("btnHint", &UIDailyHighScore::btnHint);
  f.Field("txtToken", &UIDailyHighScore::txtToken);
  f.Field("txtTime", &UIDailyHighScore::txtTime);
  f.Field("txtHighScore", &UIDailyHighScore::txtHighScore);
  // This tile and the mark below serve as tier 0 themselves and are then cloned for the later
  // tiers, so both must be set for a ladder of more than one tier.
  f.Field("objRewardTemplate", &UIDailyHighScore::objRewardTemplate);
  f.Field("objScaleTemplate", &UIDailyHighScore::objScaleTemplate);
  f.Field("objTokenIcon", &UIDailyHighScore::objTokenIcon);
  f.Field("txtHighGold", &UIDailyHighScore::txtHighGold);
  f.Field("txtGoldRewardsPage", &UIDailyHighScore::txtGoldRewardsPage);
  f.Field("btnGoldRewardsPageUp", &UIDailyHighScore::btnGoldRewardsPageUp);
  f.Field("btnGoldRewardsPageDown", &UIDailyHighScore::btnGoldRewardsPageDown);
  // Held as a plain node, but the panel slides it through its RectTransform. On a node without
  // one, the page number and the arrows still change while the content stays put.
  f.Field("goldRewardsContent", &UIDailyHighScore::goldRewardsContent);
  // Becomes page 0 of the gold track and the source of the bars for the other pages. Without it no
  // bars are made.
  f.Field("objGoldRewardsBar", &UIDailyHighScore::objGoldRewardsBar);
  f.Field("uiGoldRewardsHint", &UIDailyHighScore::uiGoldRewardsHint);
  // Duration and easing of the slide between gold pages. The class starts them at 0.6 and InQuad.
  f.Field("pageMoveTime", &UIDailyHighScore::pageMoveTime);
  f.Field("pageMoveEase", &UIDailyHighScore::pageMoveEase);
}

// Extends the daily panel's list for UISewerAdventure and the types derived from it.
template <class T>
void SewerAdventureFields(engine::FieldTable<T>& f) {
  // This also binds the gold track entries. The daily panel builds that track only when mapType is
  // Normal and checks its handles for null, so a panel for another map can leave them unset.
  DailyHighScoreFields(f);
  f.Field("textPlayCount", &UISewerAdventure::textPlayCount);
  f.Field("textKeyNeed", &UISewerAdventure::textKeyNeed);
  f.Field("btnKeyPlay", &UISewerAdventure::btnKeyPlay);
  f.Field("btnAdPlay", &UISewerAdventure::btnAdPlay);
  f.Field("btnCheckPlay", &UISewerAdventure::btnCheckPlay);
  f.Field("GoConnetError", &UISewerAdventure::GoConnetError);
}

// Registers the hub panel together with the map entry and mask components that accompany it. Only
// UIEvent takes the shared panel fields; the other two bind just their own members.
void RegisterHub(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UIEvent>(registry, "UIEvent", [](engine::FieldTable<UIEvent>& f) {
    UIPanelFields(f);
    f.Field("ImgRewards0", &UIEvent::ImgRewards0);
    f.Field("ImgRewards1", &UIEvent::ImgRewards1);
    f.Field("btnToDailyHighScore", &UIEvent::btnToDailyHighScore);
    f.Field("textTime", &UIEvent::textTime);
    f.Field("textHighScore", &UIEvent::textHighScore);
    f.Field("textRewardsProgress", &UIEvent::textRewardsProgress);
    f.Field("golstDailyScoreItem", &UIEvent::golstDailyScoreItem);
    f.Field("btnClose", &UIEvent::btnClose);
    f.Field("btnMission", &UIEvent::btnMission);
    f.Field("btnLuckyWheel", &UIEvent::btnLuckyWheel);
    f.Field("btnDailyAd", &UIEvent::btnDailyAd);
    f.Field("btnSignIn", &UIEvent::btnSignIn);
  });
  engine::RegisterComponent<UIEvent_MapDailyScore>(registry, "UIEvent_MapDailyScore",
                                                   [](engine::FieldTable<UIEvent_MapDailyScore>& f) {
                                                     // Bound for each entry separately, so one component
                                                     // type can serve entries for different maps.
                                                     f.Field("mapType", &UIEvent_MapDailyScore::mapType);
                                                     f.Field("ImgRewards0", &UIEvent_MapDailyScore::ImgRewards0);
                                                     f.Field("ImgRewards1", &UIEvent_MapDailyScore::ImgRewards1);
                                                     f.Field("goMask", &UIEvent_MapDailyScore::goMask);
                                                     f.Field("goTimeBG", &UIEvent_MapDailyScore::goTimeBG);
                                                     f.Field("btnToHighScore", &UIEvent_MapDailyScore::btnToHighScore);
                                                     f.Field("btnUpGrade", &UIEvent_MapDailyScore::btnUpGrade);
                                                     f.Field("textTime", &UIEvent_MapDailyScore::textTime);
                                                     f.Field("textHighScore", &UIEvent_MapDailyScore::textHighScore);
                                                     f.Field("textRewardsProgress", &UIEvent_MapDailyScore::textRewardsProgress);
                                                     f.Field("textPlayCount", &UIEvent_MapDailyScore::textPlayCount);
                                                     f.Field("rectLeft", &UIEvent_MapDailyScore::rectLeft);
                                                   });
  engine::RegisterComponent<UIEvent_Mask>(registry, "UIEvent_Mask", [](engine::FieldTable<UIEvent_Mask>& f) {
    f.Field("Mask", &UIEvent_Mask::Mask);
    f.Field("UpGrade", &UIEvent_Mask::UpGrade);
  });
}

// Registers the full challenge panels and the dialogs that belong to them. Panels reach
// UIPanelFields through the shared lists above, while the dialogs start from UIDialogFields.
void RegisterChallenges(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UIDailyHighScore>(registry, "UIDailyHighScore", [](engine::FieldTable<UIDailyHighScore>& f) {
    DailyHighScoreFields(f);
  });
  engine::RegisterComponent<UISewerAdventure>(registry, "UISewerAdventure", [](engine::FieldTable<UISewerAdventure>& f) {
    SewerAdventureFields(f);
  });
  // Adds no field of its own and reuses the whole sewer list, so a field added to
  // SewerAdventureFields reaches this screen too.
  engine::RegisterComponent<UIExtremeChallenge>(registry, "UIExtremeChallenge",
                                                [](engine::FieldTable<UIExtremeChallenge>& f) { SewerAdventureFields(f); });
  // Repeats several sewer panel field names, but these point at the dialog's own members. Renaming
  // a key in one table does not rename it in the other.
  engine::RegisterComponent<UIDlgSewerRestart>(registry, "UIDlgSewerRestart", [](engine::FieldTable<UIDlgSewerRestart>& f) {
    UIDialogFields(f);
    f.Field("textPlayCount", &UIDlgSewerRestart::textPlayCount);
    f.Field("textKeyNeed", &UIDlgSewerRestart::textKeyNeed);
    f.Field("btnKeyPlay", &UIDlgSewerRestart::btnKeyPlay);
    f.Field("btnAdPlay", &UIDlgSewerRestart::btnAdPlay);
    f.Field("GoConnetError", &UIDlgSewerRestart::GoConnetError);
    f.Field("btnCheckPlay", &UIDlgSewerRestart::btnCheckPlay);
    f.Field("btnClose", &UIDlgSewerRestart::btnClose);
  });
  // The dialog that the daily panel's hint button opens by type.
  engine::RegisterComponent<DHS_DlgHelp>(registry, "DHS_DlgHelp", [](engine::FieldTable<DHS_DlgHelp>& f) {
    UIDialogFields(f);
    f.Field("btnClose", &DHS_DlgHelp::btnClose);
  });
}

// Registers the parts placed inside the panels: the tiles, marks and icons of the score ladder,
// then the bars, targets and hint of the gold track.
void RegisterLadder(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UIPropItem>(registry, "UIPropItem", [](engine::FieldTable<UIPropItem>& f) {
    f.Field("imgIcon", &UIPropItem::imgIcon);
    f.Field("txtCount", &UIPropItem::txtCount);
  });
  // Binds only what is set up in advance. The tile's _index, _finished, _taked, _mapType and
  // lstProps are run-time state and have no entry here.
  engine::RegisterComponent<DHS_RewardItem>(registry, "DHS_RewardItem", [](engine::FieldTable<DHS_RewardItem>& f) {
    f.Field("_image", &DHS_RewardItem::_image);
    // The table supplies a SpriteRef while the member holds a shared sprite, so a setter converts
    // it with SpriteOf. A plain Field entry would bind the member's own type instead. The other
    // sprite entries below follow the same pattern.
    f.Setter<SpriteRef>("_imgNormal", [](DHS_RewardItem& t, const SpriteRef& r) { t._imgNormal = SpriteOf(r); },
                        &DHS_RewardItem::_imgNormal);
    f.Setter<SpriteRef>("_imgFinished", [](DHS_RewardItem& t, const SpriteRef& r) { t._imgFinished = SpriteOf(r); },
                        &DHS_RewardItem::_imgFinished);
    f.Field("btnAd", &DHS_RewardItem::btnAd);
    f.Field("adAnimator", &DHS_RewardItem::adAnimator);
    f.Field("objPropTemplate", &DHS_RewardItem::objPropTemplate);
    f.Field("objTaked", &DHS_RewardItem::objTaked);
    // Press feedback settings. The class starts them at a scale of 0.9 and a half time of 0.3,
    // with OutQuad going in and InQuad coming out.
    f.Field("clickScale", &DHS_RewardItem::clickScale);
    f.Field("scaleHalfTime", &DHS_RewardItem::scaleHalfTime);
    f.Field("scaleInEase", &DHS_RewardItem::scaleInEase);
    f.Field("scaleOutEase", &DHS_RewardItem::scaleOutEase);
  });
  engine::RegisterComponent<DHS_ScaleItem>(registry, "DHS_ScaleItem", [](engine::FieldTable<DHS_ScaleItem>& f) {
    f.Field("_image", &DHS_ScaleItem::_image);
    // The normal and finished sprites of a mark. The panel passes SetData a finished flag that is
    // true once the score has reached the tier's threshold.
    f.Setter<SpriteRef>("_normal", [](DHS_ScaleItem& t, const SpriteRef& r) { t._normal = SpriteOf(r); },
                        &DHS_ScaleItem::_normal);
    f.Setter<SpriteRef>("_finished", [](DHS_ScaleItem& t, const SpriteRef& r) { t._finished = SpriteOf(r); },
                        &DHS_ScaleItem::_finished);
    f.Field("txtScore", &DHS_ScaleItem::txtScore);
  });
  engine::RegisterComponent<UIGoldRewardsBar>(registry, "UIGoldRewardsBar", [](engine::FieldTable<UIGoldRewardsBar>& f) {
    // The class supplies its first fields through its own static function; the entries after it
    // add the two sprites and the target template.
    UIGoldRewardsBar::GoldRewardsBarFields(f);
    f.Setter<SpriteRef>("spriteNormal", [](UIGoldRewardsBar& t, const SpriteRef& r) { t.spriteNormal = SpriteOf(r); },
                        &UIGoldRewardsBar::spriteNormal);
    f.Setter<SpriteRef>("spriteFull", [](UIGoldRewardsBar& t, const SpriteRef& r) { t.spriteFull = SpriteOf(r); },
                        &UIGoldRewardsBar::spriteFull);
    f.Field("objTargetTemplate", &UIGoldRewardsBar::objTargetTemplate);
  });
  engine::RegisterComponent<UIGoldRewardsTarget>(registry, "UIGoldRewardsTarget",
                                                 [](engine::FieldTable<UIGoldRewardsTarget>& f) {
                                                   f.Field("objBoxNormal", &UIGoldRewardsTarget::objBoxNormal);
                                                   f.Field("objBoxOpen", &UIGoldRewardsTarget::objBoxOpen);
                                                   f.Field("objAdIcon", &UIGoldRewardsTarget::objAdIcon);
                                                   f.Field("objAdError", &UIGoldRewardsTarget::objAdError);
                                                   f.Field("txtTargetGold", &UIGoldRewardsTarget::txtTargetGold);
                                                   f.Field("popPos", &UIGoldRewardsTarget::popPos);
                                                 });
  // Starts from UIBaseFields rather than the panel or dialog lists used by the screens above.
  engine::RegisterComponent<UIGoldRewardsHint>(registry, "UIGoldRewardsHint", [](engine::FieldTable<UIGoldRewardsHint>& f) {
    UIBaseFields(f);
    f.Field("txtRewardsHint", &UIGoldRewardsHint::txtRewardsHint);
    f.Field("uiReward1", &UIGoldRewardsHint::uiReward1);
    f.Field("uiReward2", &UIGoldRewardsHint::uiReward2);
  });
}

}  // namespace

// Call this with the registry before any of these component names has to be resolved from it.
void RegisterEventsScreens(engine::ComponentRegistry& registry) {
  RegisterHub(registry);
  RegisterChallenges(registry);
  RegisterLadder(registry);
}

}  // namespace game
