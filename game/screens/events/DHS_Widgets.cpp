/*
 * Fills the reward tiles, their prop icons and the score marks, and runs a small help dialog.
 * DHS_RewardItem::SetData takes a tier with its state and gives each reward a UIPropItem, which
 * loads its icon in the background. A click on the tile or on btnAd sends the claim to
 * GameManager::TakeHighScoreReward; its callback, OnTakedReward, marks the tile, counts the
 * achievements and starts the top bar's effects. The tiles of one set must share a parent, since
 * that is how a complete set is recognised.
 */
#include "game/screens/events/DHS_Widgets.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/screens/ScreenText.h"
#include "game/screens/main/UITopBar.h"

namespace game {

namespace {

// Compared with ItemId, and the two below with TbItem::Class, so all three must agree with the
// item table.
constexpr int kGoldItemId = 1;
constexpr int kClassCharacterSkin = 4;
constexpr int kClassBoardSkin = 5;

// Loads come back on a later frame; a panel refreshed meanwhile keeps the last to arrive.
engine::Task<> LoadIcon(engine::Handle<UIPropItem> self, std::string address, engine::Handle<engine::Image> target) {
  // The parameters are taken by value because SetData detaches the task and returns while the load
  // is still running.
  if (!AssetsManager::haveInstance()) co_return;
  engine::AssetPtr asset = co_await AssetsManager::Instance()->GetSpriteAsync(address);
  // The handles are resolved only after the wait, as the prop or its image may have been destroyed
  // during it.
  UIPropItem* item = self.get();
  engine::Image* image = target.get();
  if (!item || !image) co_return;
  // A failed load or an asset of another type casts to null and leaves the former icon.
  if (auto sprite = std::dynamic_pointer_cast<engine::SpriteAsset>(asset)) image->sprite = sprite->sprite;
}

}  // namespace

void UIPropItem::SetData(const RewardItem& reward) {
  _reward = reward;
  const TbItem* item = TbItemList::GetData(reward.ItemId);
  if (!item) return;
  if (engine::TextLabel* label = txtCount.get()) label->text = FormatN0(reward.Count);
  LoadIcon(engine::Handle<UIPropItem>(this), item->Icon, imgIcon).Detach();
}

void DHS_RewardItem::OnCreated() {
  if (engine::Node* taked = objTaked.get()) taked->SetActive(false);
  if (engine::Button* b = btnAd.get())
    b->onClick.Add([this] {
      // The lambda reads the tile's fields at the click, so this one binding serves every later
      // SetData. It need not test _taked, because the button is hidden once the reward is taken.
      if (_finished) GameManager::TakeHighScoreReward(_index, true, _mapType, [this] { OnTakedReward(); });
    }, this);
  // The template itself serves as the first prop, so a tier with one reward needs no copy.
  if (lstProps.empty() && objPropTemplate.get()) lstProps.push_back(objPropTemplate);
}

void DHS_RewardItem::SetData(const HighScoreReward& hsReward, int index, bool finished, bool taked, MapType mapType) {
  _index = index;
  _finished = finished;
  _taked = taked;
  _mapType = mapType;
  if (engine::Image* image = _image.get()) image->sprite = finished ? _imgFinished : _imgNormal;
  // The first reward alone decides whether the tier counts as a skin, and a skin tier offers no
  // btnAd.
  const TbItem* first = hsReward.rewards.empty() ? nullptr : TbItemList::GetData(hsReward.rewards.front().ItemId);
  const bool skin = first && (first->Class == kClassCharacterSkin || first->Class == kClassBoardSkin);
  if (engine::Button* b = btnAd.get()) b->node().SetActive(!skin && !taked);
  if (engine::Animator* a = adAnimator.get()) a->SetEnabled(finished);
  if (engine::Node* t = objTaked.get()) t->SetActive(taked);
  if (hsReward.rewards.empty()) engine::LogWarning(engine::Format("DHS_RewardItem: tier {0} has no rewards", index));
  UIPropItem* templ = objPropTemplate.get();
  if (lstProps.empty() && templ) lstProps.push_back(objPropTemplate);
  // With three rewards and only the template in the list, two copies are made. A copy that fails
  // still adds an empty handle, so the list grows and the loop ends.
  while (templ && lstProps.size() < hsReward.rewards.size()) {
    engine::Node* copy = engine::Instantiate(templ->node(), templ->node().parent());
    lstProps.emplace_back(copy ? copy->GetComponent<UIPropItem>() : nullptr);
  }
  // Runs over the props, not the rewards, so leftovers are switched off: with three props and one
  // reward, k = 1 and 2 become inactive.
  for (size_t k = 0; k < lstProps.size(); ++k) {
    UIPropItem* prop = lstProps[k].get();
    if (!prop) continue;
    const bool used = k < hsReward.rewards.size();
    prop->node().SetActive(used);
    if (used) prop->SetData(hsReward.rewards[k]);
  }
}

void DHS_RewardItem::OnPointerDown(engine::PointerEventData&) {
  engine::Transform& t = transform();
  // A quick second press would otherwise leave two tweens pulling at the same scale.
  engine::Tween::Kill(t);
  const float back = scaleHalfTime;
  const engine::Ease outEase = scaleOutEase;
  // The way back to 1 starts when the first tween completes, so it does not wait for the pointer
  // to be lifted.
  engine::Tween::Scale(t, clickScale, scaleHalfTime).SetEase(scaleInEase).OnComplete([&t, back, outEase] {
    engine::Tween::Scale(t, 1.0f, back).SetEase(outEase);
  });
}

void DHS_RewardItem::OnPointerClick(engine::PointerEventData&) {
  // The tile stays clickable after a claim, so unlike btnAd it has to test _taked as well.
  if (!_finished || _taked) return;
  GameManager::TakeHighScoreReward(_index, false, _mapType, [this] { OnTakedReward(); });
}

void DHS_RewardItem::OnTakedReward() {
  // Set before the loop below, which reads this tile along with its siblings; set later, the set
  // could never count as complete.
  _taked = true;
  if (GameManager::playerData) GameManager::playerData->AddAchievementData(AchievementType::DayChallengeCount, 1);
  // Stays true only if every sibling tile is finished and taken; children without a DHS_RewardItem
  // are passed over. With no parent nothing is examined and it is still true, which is why tiles >
  // 0 is tested too.
  bool all = true;
  int tiles = 0;
  if (engine::Node* parent = node().parent())
    for (const auto& child : parent->children())
      if (const DHS_RewardItem* tile = child->GetComponent<DHS_RewardItem>()) {
        engine::LogInfo(std::string(tile->_finished ? "True" : "False") + "," + (tile->_taked ? "True" : "False"));
        all = all && tile->_finished && tile->_taked;
        ++tiles;
      }
  if (all && tiles > 0 && GameManager::playerData)
    GameManager::playerData->AddAchievementData(AchievementType::DayAllChallengeCount, 1);
  if (engine::Button* b = btnAd.get()) b->node().SetActive(false);
  if (engine::Node* t = objTaked.get()) t->SetActive(true);
  UITopBar* bar = UISystem::haveInstance() ? UISystem::Instance()->FindUI<UITopBar>() : nullptr;
  // The claim is already counted and marked by now; without a top bar only the effects are
  // skipped.
  if (!bar) return;
  for (const engine::Handle<UIPropItem>& handle : lstProps) {
    const UIPropItem* prop = handle.get();
    // Inactive props may still hold a reward from an earlier, larger tier, which must not fly to
    // the bar.
    if (!prop || !prop->node().activeSelf()) continue;
    const glm::vec3 at = prop->transform().position();
    if (prop->reward().ItemId == kGoldItemId)
      bar->ShowGetGoldEffect(prop->reward().Count, at);
    else
      bar->ShowGetItemEffect(prop->reward().ItemId, prop->reward().Count, at);
  }
}

void DHS_ScaleItem::SetData(int score, bool finished) {
  if (engine::TextLabel* label = txtScore.get()) label->text = GameManager::KMToString(static_cast<float>(score));
  if (engine::Image* image = _image.get()) image->sprite = finished ? _finished : _normal;
}

// The single entry is null when btnClose is not set.
std::vector<engine::Button*> DHS_DlgHelp::FocusButtons() const { return {btnClose.get()}; }

void DHS_DlgHelp::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
}

}  // namespace game
