// The achievements screen: one row per achievement of the record, made from the
// row template on the first show and redrawn on every show and after a claim.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Button;
}

namespace game {

class UIAchievement_Item;

class UIAchievement : public UIPanel {
 public:
  engine::Handle<engine::Button> btnClose;
  engine::Handle<UIAchievement_Item> achievementItemPrefab;
  std::vector<engine::Handle<UIAchievement_Item>> uIAchievement_Items;

  void Show() override;
  // One copy of the row template per achievement, under the template's parent.
  void CreateAchievementItem();
  // Row i shows the record's achievement i.
  void FlushAchievementItem();

  void OnStarted() override;

 private:
  bool _made = false;
};

}  // namespace game
