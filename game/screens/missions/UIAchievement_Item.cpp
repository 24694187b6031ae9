/*
 * Draws one achievement into its row and handles the claim of its current level.
 * UpdateAhievementUI writes the texts, bar and trophies from the achievement's state and binds the
 * claim button only when a level can be claimed. Pressing it runs Claim, which raises the level,
 * pays the keys, redraws the row through the same method and then opens the reward popups. The row
 * keeps no state of its own about the achievement.
 */
#include "game/screens/missions/UIAchievement_Item.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/localisation/LocalManager.h"
#include "game/player/Achievement.h"
#include "game/player/EconomyHooks.h"
#include "game/player/GameManager.h"

namespace game {

namespace {

constexpr int kKeyItemId = 2;

void ShowTrophyImage(const engine::Handle<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.get()) i->node().SetActive(shown);
}

}  // namespace

void UIAchievement_Item::UpdateAhievementUI(Achievement& achievement) {
  const LocalManager& local = LocalManager::Instance();
  if (engine::TextLabel* label = textAchievementName.get()) label->text = local.GetLocalText(achievement.AchievementName);
  if (engine::TextLabel* label = textAchievementDetail.get())
    label->text = engine::Format(local.GetLocalText(achievement.AchievementDetail), achievement.TargetScore());
  if (engine::TextLabel* label = TextScoreToTargetScore.get())
    label->text = engine::Format("{0}/{1}", achievement.CurrentScore, achievement.TargetScore());
  if (engine::TextLabel* label = textRewardCount.get()) label->text = engine::ToText(achievement.GetLevelRewards());
  if (engine::Image* slider = imgAchievementSlider.get()) slider->fillAmount = achievement.GetTargetFillAmount();

  const int targets = static_cast<int>(achievement.TargetScores.size());
  const int images = static_cast<int>(std::min(imgTrophyOutline.size(), imgTrophy.size()));
  if (targets > images || targets > static_cast<int>(SpritesTrophy.size()))
    engine::LogWarning(engine::Format("Achievements: {0} has {1} levels but the row has {2} trophy images and {3} sprites; "
                                      "the levels past them are not drawn",
                                      achievement.AchievementName, targets, images, SpritesTrophy.size()));

  const bool complete = achievement.IsCompeleted();
  const int L = achievement.CurrentLevel;
  if (engine::Image* trophy = imgCurrentTrophy.get()) {
    // With 5 sprites, level 2 takes sprite 2 and a complete achievement takes sprite 4, the last.
    // An empty list gives -1, and the image keeps its sprite.
    const int index = complete ? static_cast<int>(SpritesTrophy.size()) - 1 : std::min(L, static_cast<int>(SpritesTrophy.size()) - 1);
    if (index >= 0) trophy->sprite = SpriteOf(SpritesTrophy[static_cast<size_t>(index)]);
  }
  // With 5 targets at level 2, trophies 0 and 1 show, and outlines 0 to 2. Images past the targets
  // stay hidden until the achievement is complete, when all of them show. The two lists may differ
  // in length, hence the bound on each.
  for (int level = 0; level < static_cast<int>(std::max(imgTrophyOutline.size(), imgTrophy.size())); ++level) {
    const bool inUse = level < targets;
    const bool outline = complete || (level <= L && inUse);
    const bool trophy = complete || level < L;
    if (level < static_cast<int>(imgTrophyOutline.size())) ShowTrophyImage(imgTrophyOutline[static_cast<size_t>(level)], outline);
    if (level < static_cast<int>(imgTrophy.size())) ShowTrophyImage(imgTrophy[static_cast<size_t>(level)], trophy);
  }
  ShowTrophyImage(imgCompeletedBG, complete);
  ShowTrophyImage(imgCompeletedSelected, complete);
  // Replaces the fraction written above, so a complete row has a full bar whatever its last target
  // gives.
  if (complete)
    if (engine::Image* slider = imgAchievementSlider.get()) slider->fillAmount = 1.0f;
  if (engine::Node* area = bottom.get()) area->SetActive(!complete);

  engine::Button* claim = btnGetAchievementReward.get();
  if (!claim) return;
  const bool canClaim = achievement.CanLevelUp();
  claim->node().SetActive(canClaim);
  if (!canClaim) return;
  // The row is redrawn many times; without the clear each redraw would add a handler, and one
  // press would call Claim repeatedly.
  claim->onClick.Clear();
  engine::Handle<UIAchievement_Item> self(this);
  // A plain pointer into the record, so the achievement must stay in place while the button can be
  // pressed.
  Achievement* target = &achievement;
  claim->onClick.Add(
      [self, target] {
        if (UIAchievement_Item* row = self.get()) row->Claim(*target);
      },
      this);
}

void UIAchievement_Item::Claim(Achievement& achievement) {
  // Checked again at the press, as the state may have changed since the button was drawn.
  if (!achievement.CanLevelUp()) return;
  // Both are read before TryLevelUp, because the payment and the trophy belong to the level being
  // claimed, not the one after it.
  const int keys = achievement.GetLevelRewards();
  const int level = achievement.CurrentLevel;
  achievement.TryLevelUp();
  GameManager::ChangeKey(keys, true);
  UpdateAhievementUI(achievement);
  const TbItem* key = TbItemList::GetData(kKeyItemId);
  if (!key) engine::LogWarning("Achievements: no item row for the key; its popup shows no model");
  const std::string keyModel = key ? key->Model : std::string();
  const std::string caption = engine::Format(LocalManager::Instance().GetLocalText("UIAchievement/KeysCaption", "{0} Keys"), keys);
  // The trophy first; closing it shows the keys the level paid.
  EconomyHooks::Current().ShowGetProp("Prop_Trophy" + std::to_string(level), "", [keyModel, caption] {
    EconomyHooks::Current().ShowGetProp(keyModel, caption, nullptr);
  });
}

}  // namespace game
