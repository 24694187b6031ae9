/*
 * Builds the achievement rows from a template and fills them from the record. Show makes the rows
 * once, guarded by _made, and then refreshes them; a language switch refreshes them too, but only
 * while the panel shows, as the next Show redraws them anyway.
 */
#include "game/screens/missions/UIAchievement.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/localisation/LocalManager.h"
#include "game/player/GameManager.h"
#include "game/screens/missions/UIAchievement_Item.h"

namespace game {

void UIAchievement::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  // The names and texts come from the string table, so a language switch redraws them.
  LocalManager::Instance().OnUpdateEvents.Add(
      [this] {
        if (IsShowing()) FlushAchievementItem();
      },
      this);
}

void UIAchievement::Show() {
  UIPanel::Show();
  if (!_made) {
    _made = true;
    uIAchievement_Items.clear();
    CreateAchievementItem();
  }
  FlushAchievementItem();
}

void UIAchievement::CreateAchievementItem() {
  const UIAchievement_Item* prefab = achievementItemPrefab.get();
  if (!prefab || !GameManager::playerData) return;
  engine::Node* parent = prefab->node().parent();
  for (size_t i = 0; i < GameManager::playerData->achievements.size(); ++i) {
    engine::Node* copy = engine::Instantiate(prefab->node(), parent);
    if (!copy) continue;
    // Activated by hand, so the template itself may be kept inactive.
    copy->SetActive(true);
    uIAchievement_Items.emplace_back(copy->GetComponent<UIAchievement_Item>());
  }
}

// Rows and achievements are paired by index, and the loop ends with the shorter list. Each row
// gets a reference into the record, not a copy.
void UIAchievement::FlushAchievementItem() {
  if (!GameManager::playerData) return;
  auto& achievements = GameManager::playerData->achievements;
  for (size_t i = 0; i < uIAchievement_Items.size() && i < achievements.size(); ++i)
    if (UIAchievement_Item* row = uIAchievement_Items[i].get()) row->UpdateAhievementUI(achievements.at(i).second);
}

}  // namespace game
