/*
 * Registers the two missions panels and their two row components with the component registry, each
 * under its class name. Each registration fills a field table that pairs a name with a member
 * pointer, giving the widgets and templates that the screens' code later reads through handles.
 * The names are plain strings, so renaming a member does not change the name it is registered
 * under.
 */
#include "game/screens/missions/MissionsContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UIFields.h"
#include "game/screens/missions/UIAchievement.h"
#include "game/screens/missions/UIAchievement_Item.h"
#include "game/screens/missions/UIEveryDayMission.h"
#include "game/screens/missions/UIMissionItem.h"

namespace game {

void RegisterMissionScreens(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UIMissionItem>(registry, "UIMissionItem", [](engine::FieldTable<UIMissionItem>& f) {
    f.Field("textExpNumber", &UIMissionItem::textExpNumber);
    f.Field("textMissionDetail", &UIMissionItem::textMissionDetail);
    f.Field("textMissionProgress", &UIMissionItem::textMissionProgress);
    f.Field("imgMissionProgress", &UIMissionItem::imgMissionProgress);
    f.Field("btnConnectionError", &UIMissionItem::btnConnectionError);
    f.Field("InProgress", &UIMissionItem::InProgress);
    f.Field("WaitCollection", &UIMissionItem::WaitCollection);
    // The spelling is the member's own, and the registered string matches it letter for letter;
    // changing one does not change the other.
    f.Field("Compeleted", &UIMissionItem::Compeleted);
  });
  engine::RegisterComponent<UIEveryDayMission>(registry, "UIEveryDayMission", [](engine::FieldTable<UIEveryDayMission>& f) {
    // The two panels hand their table to UIPanelFields before adding their own fields; the two row
    // types do not.
    UIPanelFields(f);
    f.Field("textCurrentLv", &UIEveryDayMission::textCurrentLv);
    f.Field("textMaxLv", &UIEveryDayMission::textMaxLv);
    f.Field("textLevKey", &UIEveryDayMission::textLevKey);
    f.Field("textExpProgress", &UIEveryDayMission::textExpProgress);
    f.Field("imgExpPorgress", &UIEveryDayMission::imgExpPorgress);
    f.Field("imgKey", &UIEveryDayMission::imgKey);
    f.Field("ImgScore", &UIEveryDayMission::ImgScore);
    // The guide row takes the place of firstMissionItem while the guide is open, so the two are
    // separate rows.
    f.Field("guideMissionItem", &UIEveryDayMission::guideMissionItem);
    f.Field("firstMissionItem", &UIEveryDayMission::firstMissionItem);
    f.Field("secondMissionItem", &UIEveryDayMission::secondMissionItem);
    f.Field("thirdMissionItem", &UIEveryDayMission::thirdMissionItem);
    // The first three rows show entries 0 to 2 of the day's missions, and this one shows entry 3,
    // the mission for all of them.
    f.Field("allMissionItem", &UIEveryDayMission::allMissionItem);
    f.Field("btnOpenUIUpgrade", &UIEveryDayMission::btnOpenUIUpgrade);
    f.Field("btnOpenAchievement", &UIEveryDayMission::btnOpenAchievement);
    f.Field("btnClose", &UIEveryDayMission::btnClose);
    // Switched on while an experience grant is pending and off when it ends or the panel hides.
    f.Field("UIMask", &UIEveryDayMission::UIMask);
  });
  engine::RegisterComponent<UIAchievement_Item>(registry, "UIAchievement_Item", [](engine::FieldTable<UIAchievement_Item>& f) {
    f.Field("imgCompeletedBG", &UIAchievement_Item::imgCompeletedBG);
    f.Field("imgCompeletedSelected", &UIAchievement_Item::imgCompeletedSelected);
    f.Field("imgCurrentTrophy", &UIAchievement_Item::imgCurrentTrophy);
    // Indexed by achievement level, so the order of the sprites matters. This list and the two
    // image lists below should each cover the levels of the longest achievement, or the row logs a
    // warning.
    f.Field("SpritesTrophy", &UIAchievement_Item::SpritesTrophy);
    f.Field("imgTrophyOutline", &UIAchievement_Item::imgTrophyOutline);
    f.Field("imgTrophy", &UIAchievement_Item::imgTrophy);
    f.Field("textAchievementName", &UIAchievement_Item::textAchievementName);
    f.Field("textAchievementDetail", &UIAchievement_Item::textAchievementDetail);
    f.Field("bottom", &UIAchievement_Item::bottom);
    f.Field("imgAchievementSlider", &UIAchievement_Item::imgAchievementSlider);
    f.Field("TextScoreToTargetScore", &UIAchievement_Item::TextScoreToTargetScore);
    f.Field("textGetReward", &UIAchievement_Item::textGetReward);
    f.Field("textRewardCount", &UIAchievement_Item::textRewardCount);
    f.Field("btnGetAchievementReward", &UIAchievement_Item::btnGetAchievementReward);
  });
  engine::RegisterComponent<UIAchievement>(registry, "UIAchievement", [](engine::FieldTable<UIAchievement>& f) {
    UIPanelFields(f);
    f.Field("btnClose", &UIAchievement::btnClose);
    // The template is a row component in its own right: its node is copied and the copies go under
    // the same parent. The list of copies is filled at run time and so has no field here.
    f.Field("achievementItemPrefab", &UIAchievement::achievementItemPrefab);
  });
}

}  // namespace game
