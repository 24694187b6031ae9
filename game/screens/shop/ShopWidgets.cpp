/*
 * Connects the shop's buttons to purchases, free boxes and popups. Most buttons are bound in
 * OnStarted; the free box tile binds its own in SetData. Reward clicks fetch the shop state from
 * GameManager::playerData again, test it, use up the reward, open the box and then redraw the
 * tile. OpenBox chains several boxes through the popup's onHide hooks.
 */
#include "game/screens/shop/ShopWidgets.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/UIStrings.h"
#include "game/player/GameManager.h"
#include "game/screens/main/UITopHint.h"
#include "game/screens/shop/UIDlgBoxRewardsDetail.h"
#include "game/screens/shop/UIGetProp.h"

namespace game {

namespace {
UISystem* UI() { return UISystem::haveInstance() ? UISystem::Instance() : nullptr; }

// Gives an empty string when the label is gone, so the chances dialog still opens, just without a
// title.
std::string TextOf(const engine::Handle<engine::TextLabel>& label) {
  const engine::TextLabel* l = label.get();
  return l ? l->text : std::string();
}

void ShowRewardChances(BoxType boxType, const std::string& boxName) {
  if (UISystem* ui = UI())
    if (UIDlgBoxRewardsDetail* dialog = ui->ShowPanel<UIDlgBoxRewardsDetail>()) dialog->Show(boxType, boxName);
}

// The record's shop state, read at each click: the record is what the tiles show.
ShopData* RecordShopData() { return GameManager::playerData ? &GameManager::playerData->shopData : nullptr; }

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
  if (engine::Node* n = node.get()) n->SetActive(active);
}
}  // namespace

void ShowConnectionError() {
  if (UISystem* ui = UI())
    if (UITopHint* hint = ui->LoadUI<UITopHint>()) hint->Show(UIStrings::ConnectionError);
}

// The hook is added before ShowBox, so it is in place by the time the player can close this box.
void OpenBox(BoxType boxType, std::function<void()> followUp) {
  UISystem* ui = UI();
  UIGetBox* box = ui ? ui->ShowPanel<UIGetBox>() : nullptr;
  if (!box) return;
  if (followUp) {
    engine::Handle<UIGetBox> handle(box);
    box->onHide.Add([handle, followUp = std::move(followUp)] {
      // The old hook is cleared before followUp runs, because followUp may call OpenBox and add a
      // hook of its own to the same popup. Clearing afterwards would remove that new hook and
      // break the chain.
      if (UIGetBox* b = handle.get()) b->onHide.ClearHooks();
      followUp();
    });
  }
  box->ShowBox(boxType);
}

void UIUpgradeItemBuy::Count(int value) {
  if (engine::TextLabel* label = txtCount.get()) label->text = std::to_string(value);
}

void UIUpgradeItemBuy::OnWatchClick() {}

void UIUpgradeItemBuy::OnBuyClick() {
  // BuyItem reports the new stock through this variable; it is shown only when the purchase
  // succeeds, so a refused one leaves the label alone.
  int count = 0;
  if (GameManager::BuyItem(itemType, count)) Count(count);
}

void UIUpgradeItemBuy::OnStarted() {
  if (engine::Button* b = btnWatch.get()) b->onClick.Add([this] { OnWatchClick(); }, this);
  if (engine::Button* b = btnBuy.get()) b->onClick.Add([this] { OnBuyClick(); }, this);
  if (engine::Button* b = btnConnectionError.get()) b->onClick.Add([] { ShowConnectionError(); }, this);
}

void UIBoxBuyItem::OnBuyClick() {
  // Payment comes first: the popup opens only after BuyBox has returned true.
  if (GameManager::BuyBox(isGold, costAmount, boxType)) OpenBox(boxType);
}

void UIBoxBuyItem::OnLookRewardChanceClick() { ShowRewardChances(boxType, TextOf(textBoxName)); }

void UIBoxBuyItem::OnStarted() {
  if (engine::Button* b = btnBuy.get()) b->onClick.Add([this] { OnBuyClick(); }, this);
  if (engine::Button* b = btnLookRewardChance.get()) b->onClick.Add([this] { OnLookRewardChanceClick(); }, this);
}

void UIFreeBoxBuyItem::SetData(ShopData& shopData) {
  TimeSpan wait{};
  // One call answers both questions: whether a box is available and, through wait, how long is
  // left. The claim button and the waiting content show in opposite states.
  const bool available = shopData.CanGetFreeBox(wait);
  SetActive(imgCompeleted, !available);
  SetActive(rectTimeContent, !available);
  if (engine::Button* b = btnFreeGet.get()) b->node().SetActive(available);
  if (engine::TextLabel* label = textTime.get()) label->text = GameManager::GetspecialHoursAndMinutes(wait);
  // One action per button, however often the shop shows.
  if (engine::Button* b = btnFreeGet.get()) {
    // SetData also runs again after each claim, so without clearing, one click would run GetReward
    // several times.
    b->onClick.Clear();
    b->onClick.Add([this] { GetReward(); }, this);
  }
  if (engine::Button* b = btnLookRewardChance.get()) {
    b->onClick.Clear();
    b->onClick.Add([this] { ShowRewardChances(BoxType::NormalBox, TextOf(textBoxName)); }, this);
  }
}

void UIFreeBoxBuyItem::GetReward() {
  ShopData* shopData = RecordShopData();
  if (!shopData) return;
  TimeSpan wait{};
  // A second click before the tile refreshed never hands out a second box.
  if (!shopData->CanGetFreeBox(wait)) return;
  // The time is stamped before the box opens, so a repeated click fails the check above.
  shopData->ResetFreeBoxTime();
  OpenBox(BoxType::NormalBox);
  SetData(*shopData);
}

void UIAdFreeBoxItem::SetData(ShopData& shopData) {
  // Ready swaps the progress content for the claim content; the bar and its text are updated in
  // both cases.
  const bool ready = shopData.adCountEnough();
  SetActive(rectProcessContent, !ready);
  SetActive(rectRewardsGetContent, ready);
  if (engine::Image* fill = imgSlider.get()) fill->fillAmount = shopData.AdProgress();
  if (engine::TextLabel* label = textProgress.get()) label->text = shopData.AdProgressStr();
}

void UIAdFreeBoxItem::OnRewardsGetClick() {
  ShopData* shopData = RecordShopData();
  // Checks the live count again, since the button may still show from an earlier refresh.
  if (!shopData || !shopData->adCountEnough()) return;
  shopData->ResetAdCount();
  // Each box opens when the one before it closes. The last has no follow-up, so closing it ends
  // the chain.
  OpenBox(BoxType::NormalBox, [] { OpenBox(BoxType::SecretBox, [] { OpenBox(BoxType::SuperSecretBox); }); });
  // Redraws with the reset count without waiting for the later boxes.
  SetData(*shopData);
}

void UIAdFreeBoxItem::OnStarted() {
  if (engine::Button* b = btnRewardsGet.get()) b->onClick.Add([this] { OnRewardsGetClick(); }, this);
}

void UIAdReward::OnStarted() {
  if (engine::Button* b = objErrorBtn.get()) b->onClick.Add([] { ShowConnectionError(); }, this);
}

}  // namespace game
