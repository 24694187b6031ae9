// One achievement's row: its trophies by level (claimed ones shown, the current
// one as an outline), its name and text with the current target, the progress
// bar and "score/target", the keys the current level pays and the claim button.
// A claim shows the level's trophy, then the keys, in the reward popup.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIFields.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class Achievement;

class UIAchievement_Item : public engine::Component {
 public:
  engine::Handle<engine::Image> imgCompeletedBG;
  engine::Handle<engine::Image> imgCompeletedSelected;
  engine::Handle<engine::Image> imgCurrentTrophy;
  std::vector<SpriteRef> SpritesTrophy;  // by level
  std::vector<engine::Handle<engine::Image>> imgTrophyOutline;
  std::vector<engine::Handle<engine::Image>> imgTrophy;
  engine::Handle<engine::TextLabel> textAchievementName;
  engine::Handle<engine::TextLabel> textAchievementDetail;
  engine::Handle<engine::Node> bottom;
  engine::Handle<engine::Image> imgAchievementSlider;
  engine::Handle<engine::TextLabel> TextScoreToTargetScore;
  engine::Handle<engine::TextLabel> textGetReward;
  engine::Handle<engine::TextLabel> textRewardCount;
  engine::Handle<engine::Button> btnGetAchievementReward;

  void SetData(Achievement& achievement) { UpdateAhievementUI(achievement); }
  // Draws the row; the achievement is the record's, which outlives every screen.
  void UpdateAhievementUI(Achievement& achievement);

 private:
  void Claim(Achievement& achievement);
};

}  // namespace game
