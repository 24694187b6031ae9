/*
 * Fills the hub's challenge tiles from the player's saved scores and routes its buttons to other
 * screens. Each Show runs ControlItem, which works out how many tiles the level unlocks and hands
 * every tile its state and an opener from SetAction. A tile then reads the score entry of its own
 * mapType and derives its reward tier from that. The challenge panels are opened by type, the
 * daily screens by class name through a load callback.
 */
#include "game/screens/events/UIEvent.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/screens/ScreenText.h"
#include "game/screens/events/UIDailyHighScore.h"
#include "game/screens/events/UISewerAdventure.h"

namespace game {

namespace {

// Another family's screen, shown by its class name once the UI system has it.
void ShowByName(const std::string& className) {
  if (!UISystem::haveInstance()) return;
  // The load may finish after this function has returned, so the callback holds its own copy of
  // the name and looks up both the UI system and the panel again. A false result means the name is
  // not known, and only a warning follows.
  const bool known = UISystem::Instance()->LoadUI(className, [className] {
    if (!UISystem::haveInstance()) return;
    if (UIPanel* panel = UISystem::Instance()->FindUI(className)) panel->Show();
  });
  if (!known) engine::LogWarning("UIEvent: no screen " + className);
}

void HideHub() {
  if (UISystem::haveInstance()) UISystem::Instance()->HidePanel<UIEvent>();
}

// The item's icon, loaded with a blocking wait; a missing item or sprite leaves the image as it was.
void SetItemIcon(engine::Image& image, int itemId) {
  const TbItem* item = TbItemList::GetData(itemId);
  if (!item) {
    engine::LogWarning(engine::Format("UIEvent: reward item {0} is not in the item table", itemId));
    return;
  }
  // Without an assets manager, too, the image keeps the sprite it had.
  if (!AssetsManager::haveInstance()) return;
  if (auto sprite = AssetsManager::Instance()->GetSpriteAs<engine::SpriteAsset>(item->Icon)) image.sprite = sprite->sprite;
}

// Without player data the level counts as 1, which unlocks no tile.
int PlayerLevel() { return GameManager::playerData ? GameManager::playerData->expData.CurrentLv : 1; }

}  // namespace

void UIEvent_MapDailyScore::OnStarted() {
  if (engine::Button* b = btnUpGrade.get())
    b->onClick.Add([] {
      HideHub();
      ShowByName("UIEveryDayMission");
    }, this);
}

// A locked tile still gets its mask, time and play count, but the early return leaves its score,
// rewards and button binding as they were. Without player data nothing on the tile changes.
void UIEvent_MapDailyScore::SetUI(bool enable, std::function<void()> openUIAct) {
  if (!GameManager::playerData) return;
  const HighScoreDataItem& entry = GameManager::playerData->highScoreData.GetHighScoreByMap(mapType);
  if (engine::Node* mask = goMask.get()) mask->SetActive(!enable);
  if (engine::Node* left = rectLeft.get()) left->SetActive(enable);
  if (engine::TextLabel* label = textTime.get()) label->text = GameManager::GetCurrentDayEndTime();
  if (engine::TextLabel* label = textPlayCount.get()) label->text = engine::Format("{0}/1", entry.playCount);
  if (!enable) return;
  if (engine::Button* b = btnToHighScore.get()) {
    // The hub calls SetUI at each Show, so the previous opener is dropped before the new one is
    // bound.
    b->onClick.Clear();
    b->onClick.Add([act = std::move(openUIAct)] {
      if (act) act();
    }, this);
  }
  if (engine::TextLabel* label = textHighScore.get()) label->text = FormatN0(entry.DailyScoreData);
  SetRewards();
}

// Counts the tiers reached and uses that count as the index of the next one, which is right only
// when the tiers are sorted by rising score. Without player data it also returns nullptr, with
// RewardsLv at 0. The returned pointer points into rewardsConfig, so the caller must keep that
// list alive while using it.
const std::vector<RewardItem>* UIEvent_MapDailyScore::GetHighScoreRewards(
    int& RewardsLv, const std::vector<HighScoreReward>& rewardsConfig) const {
  RewardsLv = 0;
  if (!GameManager::playerData) return nullptr;
  HighScoreData& data = GameManager::playerData->highScoreData;
  const HighScoreDataItem& entry = data.GetHighScoreByMap(mapType);
  // Only the Normal map scales its tier scores by the day level, and a day level below 4 counts as
  // 4. Other maps use the plain tier scores and are measured by AllScoreData instead of the daily
  // score.
  const int multiply = mapType == MapType::Normal ? DailyRewardsConfig::Instance().GetMutiply(std::max(data.CurrentDayLv(), 4)) : 1;
  const int score = mapType == MapType::Normal ? entry.DailyScoreData : entry.AllScoreData;
  // With tier scores 100, 200 and 500, a multiplier of 3 and a score of 650, the targets are 300,
  // 600 and 1500. Two are reached, so RewardsLv is 2 and the rewards of the third tier are
  // returned. The product is computed in 64 bits so that a large tier score cannot overflow an
  // int.
  for (const HighScoreReward& tier : rewardsConfig)
    if (static_cast<long long>(tier.score) * multiply <= score) ++RewardsLv;
  if (RewardsLv < static_cast<int>(rewardsConfig.size())) return &rewardsConfig[static_cast<size_t>(RewardsLv)].rewards;
  return nullptr;
}

void UIEvent_MapDailyScore::SetRewards() {
  const std::vector<HighScoreReward>* tiers = GameManager::GetScoreRewardConfig(mapType);
  // Stands in for a map without a reward table; it is static so that the reference below stays
  // valid. Such a map shows 0/0 and no icons.
  static const std::vector<HighScoreReward> none;
  const std::vector<HighScoreReward>& config = tiers ? *tiers : none;
  int level = 0;
  const std::vector<RewardItem>* next = GetHighScoreRewards(level, config);
  const int count = static_cast<int>(config.size());
  engine::Image* icon0 = ImgRewards0.get();
  engine::Image* icon1 = ImgRewards1.get();
  if (!next) {
    if (engine::TextLabel* label = textRewardsProgress.get()) label->text = engine::Format("{0}/{1}", count, count);
    if (icon0) icon0->node().SetActive(false);
    if (icon1) icon1->node().SetActive(false);
    return;
  }
  if (engine::TextLabel* label = textRewardsProgress.get()) label->text = engine::Format("{0}/{1}", level, count);
  if (next->empty()) engine::LogWarning(engine::Format("UIEvent: tier {0} of map {1} has no rewards", level, static_cast<int>(mapType)));
  if (icon0) {
    icon0->node().SetActive(!next->empty());
    if (!next->empty()) SetItemIcon(*icon0, (*next)[0].ItemId);
  }
  if (icon1) {
    // The second icon needs two rewards in the tier; with one it is hidden, and rewards past the
    // second are not shown.
    icon1->node().SetActive(next->size() >= 2);
    if (next->size() >= 2) SetItemIcon(*icon1, (*next)[1].ItemId);
  }
}

void UIEvent_Mask::OnStarted() {
  if (engine::Button* b = UpGrade.get()) b->onClick.Add([] { HideHub(); }, this);
}

void UIEvent::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  if (engine::Button* b = btnMission.get()) b->onClick.Add([] { ShowByName("UIEveryDayMission"); }, this);
  if (engine::Button* b = btnLuckyWheel.get()) b->onClick.Add([] { ShowByName("UIDlgLuckyWheel"); }, this);
  if (engine::Button* b = btnDailyAd.get()) b->onClick.Add([] { ShowByName("UIDlgDailyAd"); }, this);
  if (engine::Button* b = btnSignIn.get()) b->onClick.Add([] { ShowByName("UIDlgSignIn"); }, this);
}

// Tiles come before the hub's own buttons. An entry may be null when a button's handle is empty.
std::vector<engine::Button*> UIEvent::FocusButtons() const {
  std::vector<engine::Button*> buttons;
  for (const engine::Handle<UIEvent_MapDailyScore>& tile : golstDailyScoreItem)
    if (const UIEvent_MapDailyScore* t = tile.get()) buttons.push_back(t->btnToHighScore.get());
  for (const engine::Handle<engine::Button>* b : {&btnMission, &btnLuckyWheel, &btnDailyAd, &btnSignIn, &btnClose})
    buttons.push_back(b->get());
  return buttons;
}

void UIEvent::Show() {
  UIPanel::Show();
  ControlItem();
}

void UIEvent::ControlItem() {
  const int tiles = static_cast<int>(golstDailyScoreItem.size());
  // The integer division gives one tile per four full levels: level 3 unlocks none, level 4 one
  // and level 11 two. The clamp keeps the result between zero and the number of tiles present.
  const int unlocked = std::clamp(PlayerLevel() / 4, 0, tiles);
  for (int i = 0; i < tiles; ++i)
    if (UIEvent_MapDailyScore* tile = golstDailyScoreItem[static_cast<size_t>(i)].get()) tile->SetUI(i < unlocked, SetAction(i));
}

std::function<void()> UIEvent::SetAction(int i) {
  switch (i) {
    case 0:
      return [] {
        if (UISystem::haveInstance())
          if (UIDailyHighScore* panel = UISystem::Instance()->LoadUI<UIDailyHighScore>()) panel->Show();
      };
    case 1:
      return [] {
        if (UISystem::haveInstance())
          if (UISewerAdventure* panel = UISystem::Instance()->LoadUI<UISewerAdventure>()) panel->Show();
      };
    case 2:
      return [] {
        if (UISystem::haveInstance())
          if (UIExtremeChallenge* panel = UISystem::Instance()->LoadUI<UIExtremeChallenge>()) panel->Show();
      };
    default:
      // The tile's click handler tests the function before calling it, so a tile beyond the three
      // panels can be clicked without effect.
      return {};
  }
}

}  // namespace game
