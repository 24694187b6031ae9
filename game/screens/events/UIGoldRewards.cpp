/*
 * Lays out a page of gold targets along a progress bar and lets the player collect those the day's
 * gold has reached. SetRewards must run first, since it sets the page's base, its largest target
 * and the boxes. OnHighGoldChange then turns a gold amount into the fill and marks each target
 * finished or not. That mark decides what a click on a target does: take the reward, or have the
 * daily panel show what it holds.
 */
#include "game/screens/events/UIGoldRewards.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/localisation/UIStrings.h"
#include "game/player/GameManager.h"
#include "game/screens/events/DHS_Widgets.h"
#include "game/screens/events/UIDailyHighScore.h"
#include "game/screens/main/UITopBar.h"

namespace game {

namespace {

constexpr int kGoldRewardItemId = 1;

void SetNodeActive(const engine::Handle<engine::Node>& handle, bool on) {
  if (engine::Node* n = handle.get()) n->SetActive(on);
}

bool Opened(int index) {
  // The taken flags are single bits of one int, so only indices 0 to 31 have one; any other index
  // counts as not opened. Index 3, for example, tests the bit of value 8.
  if (!GameManager::playerData || index < 0 || index > 31) return false;
  return (GameManager::playerData->DTG_RewardsTakeFlags & static_cast<int>(1u << static_cast<unsigned>(index))) != 0;
}

// An item's name in the current language, or the table's name without a translation.
std::string ItemName(int itemId) {
  const TbItem* item = TbItemList::GetData(itemId);
  if (!item) return {};
  return LocalManager::Instance().GetLocalText(engine::Format("TbItem.{0}.Name", itemId), item->Name);
}

}  // namespace

void UIGoldRewardsTarget::SetData(const HighGoldReward& reward, bool isOpened) {
  // The target keeps its own copy, because a later click and the callback after taking the reward
  // both read it.
  _reward = reward;
  if (engine::TextLabel* label = txtTargetGold.get()) label->text = std::to_string(reward.gold);
  SetNodeActive(objBoxNormal, !isOpened);
  SetNodeActive(objBoxOpen, isOpened);
  SetNodeActive(objAdIcon, false);
  SetNodeActive(objAdError, false);
}

void UIGoldRewardsTarget::OnStarted() {
  if (engine::Button* b = node().GetComponent<engine::Button>()) b->onClick.Add([this] { OnClick(); }, this);
}

void UIGoldRewardsTarget::OnClick() {
  if (isFinished) {
    // The box switches to open inside the callback and not at the click, so the picture changes
    // only once GameManager calls back.
    GameManager::TakeTotalGoldReward(_reward, [this] {
      SetNodeActive(objBoxNormal, false);
      SetNodeActive(objBoxOpen, true);
      if (_reward.mustAd) SetNodeActive(objAdIcon, false);
      UITopBar* bar = UISystem::haveInstance() ? UISystem::Instance()->FindUI<UITopBar>() : nullptr;
      const engine::Node* at = popPos.get();
      // The box is already open here; without a top bar or a pop position only the flying reward
      // effects are left out.
      if (!bar || !at) return;
      for (const RewardItem& item : _reward.rewards) {
        if (item.ItemId == kGoldRewardItemId)
          bar->ShowGetGoldEffect(item.Count, at->transform().position());
        else
          bar->ShowGetItemEffect(item.ItemId, item.Count, at->transform().position());
      }
    });
    return;
  }
  if (!UISystem::haveInstance()) return;
  if (UIDailyHighScore* panel = UISystem::Instance()->FindUI<UIDailyHighScore>())
    panel->ShowGoldRewards(_reward, popPos.get());
}

void UIGoldRewardsBar::SetRewards(const std::vector<const HighGoldReward*>& rewards) {
  // The template serves as the first target, so a page with four rewards needs only three copies.
  if (lstTargets.empty() && objTargetTemplate.get()) lstTargets.push_back(objTargetTemplate);
  _hasRewards = !rewards.empty();
  if (rewards.empty()) {
    engine::LogWarning("UIGoldRewardsBar: a page without gold rewards");
    for (const engine::Handle<UIGoldRewardsTarget>& t : lstTargets)
      if (UIGoldRewardsTarget* target = t.get()) target->node().SetActive(false);
    return;
  }
  UIGoldRewardsTarget* templ = objTargetTemplate.get();
  // Targets are added but not removed, and the loop below hides those beyond the current rewards.
  // A failed copy still adds an empty handle, which keeps this loop finite; later passes skip such
  // handles.
  while (templ && lstTargets.size() < rewards.size()) {
    engine::Node* copy = engine::Instantiate(templ->node(), templ->node().parent());
    lstTargets.emplace_back(copy ? copy->GetComponent<UIGoldRewardsTarget>() : nullptr);
  }
  for (const HighGoldReward* r : rewards) _maxGold = std::max(_maxGold, r->gold);
  // The base is read from the first reward alone, so all rewards passed in one call must belong to
  // the same page.
  _baseGold = rewards.front()->pageBaseGold;
  const engine::RectTransform* rect = rectTrans();
  const float w = rect ? rect->rect().width : 0.0f;
  const float span = static_cast<float>(_maxGold - _baseGold);
  if (span <= 0.0f)
    engine::LogWarning(engine::Format("UIGoldRewardsBar: the page's largest target {0} is not above its base {1}",
                                      _maxGold, _baseGold));
  for (size_t i = 0; i < lstTargets.size(); ++i) {
    UIGoldRewardsTarget* target = lstTargets[i].get();
    if (!target) continue;
    const bool used = i < rewards.size();
    target->node().SetActive(used);
    if (!used) continue;
    const HighGoldReward& reward = *rewards[i];
    target->SetData(reward, Opened(reward.index));
    // Without a span every target sits at the bar's end, where the page is full.
    const float share = span > 0.0f ? static_cast<float>(reward.gold - _baseGold) / span : 1.0f;
    // Positions run from minus half the width to plus half. On a bar 400 wide with base 1000 and
    // largest target 5000, a target of 3000 has share 0.5 and sits at 0, while the one of 5000
    // sits at 200.
    if (engine::RectTransform* at = engine::AsRect(target->transform())) at->SetAnchoredPosition({w * share - w / 2.0f, 0.0f});
  }
}

// SetRewards does not touch isFinished, so this has to run after it before clicks can follow the
// new targets.
void UIGoldRewardsBar::OnHighGoldChange(int highGold) {
  if (!_hasRewards) {
    SetProgress(0.0f);
    return;
  }
  const float span = static_cast<float>(_maxGold - _baseGold);
  // With base 1000 and largest target 5000, 2000 gold fills 0.25 of the bar. Gold below the base
  // gives a negative value and gold above the largest target more than 1, which is why the result
  // is clamped. The test on the span avoids a division by zero.
  const float value = span > 0.0f ? static_cast<float>(highGold - _baseGold) / span : (highGold >= _maxGold ? 1.0f : 0.0f);
  SetProgress(std::clamp(value, 0.0f, 1.0f));
  for (const engine::Handle<UIGoldRewardsTarget>& t : lstTargets)
    if (UIGoldRewardsTarget* target = t.get()) target->isFinished = highGold >= target->reward().gold;
}

void UIGoldRewardsBar::SetProgress(float value) {
  UIProgressBar::SetProgress(value);
  // The sprites are swapped only if a full one is set; otherwise the fill image keeps its own.
  // Exactly 1 counts as full.
  if (!spriteFull) return;
  if (engine::Image* fill = imgFill.get()) fill->sprite = value < 1.0f ? spriteNormal : spriteFull;
}

// The text names only the first reward, while up to two rewards get an item slot. With an empty
// list the count and name are blank and both slots are hidden.
void UIGoldRewardsHint::SetData(const std::vector<RewardItem>& rewards) {
  const RewardItem* first = rewards.empty() ? nullptr : &rewards[0];
  const std::string count = first ? std::to_string(first->Count) : std::string();
  const std::string name = first ? ItemName(first->ItemId) : std::string();
  if (engine::TextLabel* label = txtRewardsHint.get()) label->text = engine::Format(UIStrings::PickUpToUnlockStr, count, name);
  if (UIPropItem* one = uiReward1.get()) {
    one->node().SetActive(first != nullptr);
    if (first) one->SetData(*first);
  }
  if (UIPropItem* two = uiReward2.get()) {
    two->node().SetActive(rewards.size() >= 2);
    if (rewards.size() >= 2) two->SetData(rewards[1]);
  }
}

}  // namespace game
