/*
 * Runs a map's challenge panel: it builds the tier ladder and, on the Normal map, the paged gold
 * track, then refreshes both from the player's data. OnCreate wires the buttons and clones the
 * templates once, and Show rewrites the texts, tiles and marks. Tier i of the configuration, entry
 * i of lstNodes and bit i of the claim flag all describe the same tier. The page index is shared
 * by the arrows, the sliding content and the bar that receives gold updates.
 */
#include "game/screens/events/UIDailyHighScore.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenText.h"
#include "game/screens/events/DHS_Widgets.h"
#include "game/screens/events/UIEvent.h"
#include "game/screens/events/UIGoldRewards.h"

namespace game {

namespace {

constexpr float kPageSpacing = 150.0f;

// A static list, so HighScoreRewards can return a reference that outlives the call when a map has
// no tiers.
const std::vector<HighScoreReward>& NoTiers() {
  static const std::vector<HighScoreReward> none;
  return none;
}

int DailyTotalGold() { return GameManager::playerData ? GameManager::playerData->dailyTotalGold : 0; }

}  // namespace

const std::vector<HighScoreReward>& UIDailyHighScore::HighScoreRewards() const {
  const std::vector<HighScoreReward>* tiers = GameManager::GetScoreRewardConfig(mapType);
  return tiers ? *tiers : NoTiers();
}

void UIDailyHighScore::OnCreate() {
  UIPanel::OnCreate();
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  if (engine::Button* b = btnHint.get())
    b->onClick.Add([] {
      if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<DHS_DlgHelp>();
    }, this);
  if (engine::Button* b = btnPlay.get()) b->onClick.Add([this] { ChangeMapAndPlay(); }, this);
  InithighScoreUI();
  if (mapType == MapType::Normal) InitHighScoreGoldRewards();
}

void UIDailyHighScore::OnStarted() {
  const int inset = UISystem::safeAreaTopSize();
  engine::RectTransform* rect = rectTrans();
  // Moves the panel down by the height of the top safe area. The shift is relative to the current
  // position, so running it twice would move the panel twice.
  if (inset > 0 && rect) rect->SetAnchoredPosition(rect->anchoredPosition() - glm::vec2(0.0f, static_cast<float>(inset)));
}

void UIDailyHighScore::InithighScoreUI() {
  lstNodes.clear();
  DHS_RewardItem* item = objRewardTemplate.get();
  DHS_ScaleItem* scale = objScaleTemplate.get();
  lstNodes.push_back({objRewardTemplate, objScaleTemplate});
  const size_t tiers = HighScoreRewards().size();
  if (tiers == 0) engine::LogWarning(engine::Format("UIDailyHighScore: no reward tiers for map {0}", static_cast<int>(mapType)));
  // Starts at 1 because the templates already stand for tier 0: four tiers need three copies. The
  // copies go under the template's parent, in tier order.
  for (size_t i = 1; i < tiers && item && scale; ++i) {
    engine::Node* itemCopy = engine::Instantiate(item->node(), item->node().parent());
    engine::Node* scaleCopy = engine::Instantiate(scale->node(), scale->node().parent());
    lstNodes.push_back({engine::Handle<DHS_RewardItem>(itemCopy ? itemCopy->GetComponent<DHS_RewardItem>() : nullptr),
                        engine::Handle<DHS_ScaleItem>(scaleCopy ? scaleCopy->GetComponent<DHS_ScaleItem>() : nullptr)});
  }
}

void UIDailyHighScore::InitHighScoreGoldRewards() {
  const std::vector<HighGoldReward>& all = DailyRewardsConfig::Instance().highGoldRewards;
  // Starting at -1 makes an empty list give zero pages, while page indices 0 to 2 give three.
  int largest = -1;
  for (const HighGoldReward& r : all) largest = std::max(largest, r.pageIndex);
  _goldRewardsPageCount = largest + 1;
  if (all.empty()) engine::LogWarning("UIDailyHighScore: no gold rewards, the gold track stays empty");
  lstGoldRewardsBars.clear();
  UIGoldRewardsBar* templ = objGoldRewardsBar.get();
  if (templ) {
    lstGoldRewardsBars.push_back(objGoldRewardsBar);
    // Without a page the template bar would show a target it has no reward for.
    if (_goldRewardsPageCount == 0) templ->node().SetActive(false);
  }
  const engine::RectTransform* templRect = templ ? engine::AsRect(templ->transform()) : nullptr;
  for (int i = 1; templ && i < _goldRewardsPageCount; ++i) {
    engine::Node* copy = engine::Instantiate(templ->node(), templ->node().parent());
    // Pages stack upwards, one page apart, so moving the content down by a page shows the next.
    if (engine::RectTransform* rect = copy ? engine::AsRect(copy->transform()) : nullptr; rect && templRect)
      rect->SetAnchoredPosition(templRect->anchoredPosition() + glm::vec2(0.0f, kPageSpacing * static_cast<float>(i)));
    lstGoldRewardsBars.emplace_back(copy ? copy->GetComponent<UIGoldRewardsBar>() : nullptr);
  }
  for (int i = 0; i < _goldRewardsPageCount && i < static_cast<int>(lstGoldRewardsBars.size()); ++i) {
    // Collects pointers into the configuration's own list rather than copies. A page number that
    // no reward uses still gets its bar, with an empty list.
    std::vector<const HighGoldReward*> page;
    for (const HighGoldReward& r : all)
      if (r.pageIndex == i) page.push_back(&r);
    if (UIGoldRewardsBar* bar = lstGoldRewardsBars[static_cast<size_t>(i)].get()) bar->SetRewards(page);
  }
  // Brings the label, arrows and content in line with the first page before any arrow is pressed.
  OnGoldRewardsPageChange();
  if (engine::Button* b = btnGoldRewardsPageUp.get())
    b->onClick.Add([this] {
      // May step past the last page; OnGoldRewardsPageChange clamps the index before it is used.
      _goldRewardsPageIndex += 1;
      OnGoldRewardsPageChange();
    }, this);
  if (engine::Button* b = btnGoldRewardsPageDown.get())
    b->onClick.Add([this] {
      _goldRewardsPageIndex -= 1;
      OnGoldRewardsPageChange();
    }, this);
  if (UIGoldRewardsHint* hint = uiGoldRewardsHint.get()) hint->node().SetActive(false);
}

// The order in which the arrows walk the highlight. Unset handles may give null here, since Move
// drops null and hidden buttons.
std::vector<engine::Button*> UIDailyHighScore::FocusButtons() const {
  return {btnPlay.get(), btnGoldRewardsPageDown.get(), btnGoldRewardsPageUp.get(), btnHint.get(), btnClose.get()};
}

void UIDailyHighScore::Show() {
  UIPanel::Show();
  if (GameManager::playerData)
    if (engine::TextLabel* label = txtToken.get()) label->text = FormatN0(GameManager::playerData->Token);
  if (engine::TextLabel* label = txtTime.get()) label->text = GameManager::GetCurrentDayEndTime();
  UpdateHighScoreUI();
  if (mapType == MapType::Normal) UpdateHighGold(DailyTotalGold());
  // An id of 0 means not subscribed, so calling Show again without a Hide does not add a second
  // listener.
  if (_tokenListener == 0) _tokenListener = GameManager::onTokenChange.Add([this](int token) { OnTokenChange(token); }, this);
}

void UIDailyHighScore::Hide() {
  UIBase::Hide();
  if (UIGoldRewardsHint* hint = uiGoldRewardsHint.get()) hint->Hide();
  if (_tokenListener != 0) GameManager::onTokenChange.Remove(_tokenListener);
  _tokenListener = 0;
}

void UIDailyHighScore::OnTokenChange(int token) {
  if (engine::TextLabel* label = txtToken.get()) label->text = FormatN0(token);
}

// On the Normal map a level below 4 is looked up as level 4. Without player data the level counts
// as 1 and so uses that multiplier too.
int UIDailyHighScore::ClacTrueScore(int score) const {
  if (mapType != MapType::Normal) return score;
  const int level = GameManager::playerData ? GameManager::playerData->highScoreData.CurrentDayLv() : 1;
  return score * DailyRewardsConfig::Instance().GetMutiply(std::max(level, 4));
}

void UIDailyHighScore::UpdateHighScoreUI() {
  if (!GameManager::playerData) return;
  const HighScoreDataItem& entry = GameManager::playerData->highScoreData.GetHighScoreByMap(mapType);
  // The Normal map is measured by its daily score, the other maps by AllScoreData.
  const int score = mapType == MapType::Normal ? entry.DailyScoreData : entry.AllScoreData;
  if (engine::TextLabel* label = txtHighScore.get()) label->text = FormatN0(score);
  const std::vector<HighScoreReward>& tiers = HighScoreRewards();
  for (size_t i = 0; i < tiers.size() && i < lstNodes.size(); ++i) {
    const int threshold = ClacTrueScore(tiers[i].score);
    const bool reached = score >= threshold;
    // Each claimed tier is one bit: a flag of 5 marks tiers 0 and 2. The check on i keeps the
    // shift within 32 bits, and the unsigned 1 lets it reach bit 31.
    const bool claimed = i < 32 && (entry.RewardsGetFlag & static_cast<int>(1u << i)) != 0;
    if (DHS_RewardItem* item = lstNodes[i].item.get()) item->SetData(tiers[i], static_cast<int>(i), reached, claimed, mapType);
    if (DHS_ScaleItem* mark = lstNodes[i].scale.get()) mark->SetData(threshold, reached);
  }
}

void UIDailyHighScore::OnGoldRewardsPageChange() {
  const int count = _goldRewardsPageCount;
  // With three pages, an index of 3 falls back to 2 and the label reads 3/3. With no pages the
  // index is 0 and the label reads 0/0.
  _goldRewardsPageIndex = count > 0 ? std::clamp(_goldRewardsPageIndex, 0, count - 1) : 0;
  const int index = _goldRewardsPageIndex;
  if (engine::TextLabel* label = txtGoldRewardsPage.get())
    label->text = engine::Format("{0}/{1}", count > 0 ? index + 1 : 0, count);
  if (engine::Button* b = btnGoldRewardsPageUp.get()) b->node().SetActive(index + 1 < count);
  if (engine::Button* b = btnGoldRewardsPageDown.get()) b->node().SetActive(index > 0);
  engine::Node* contentNode = goldRewardsContent.get();
  if (engine::RectTransform* content = contentNode ? engine::AsRect(contentNode->transform()) : nullptr) {
    // Ends a slide still in progress, so quick page changes don't leave two tweens driving the
    // same position. The new one starts from wherever the content is now.
    engine::Tween::Kill(contentNode);
    engine::Tween::To(
        contentNode, [content] { return content->anchoredPosition().y; },
        [content](float y) { content->SetAnchoredPosition({content->anchoredPosition().x, y}); },
        -kPageSpacing * static_cast<float>(index), pageMoveTime)
        .SetEase(pageMoveEase);
  }
  // UpdateHighGold refreshes only the current page's bar, so a page that has just come into view
  // needs the total again.
  UpdateHighGold(DailyTotalGold());
  if (UIGoldRewardsHint* hint = uiGoldRewardsHint.get()) hint->Hide();
}

void UIDailyHighScore::UpdateHighGold(int highGold) {
  if (engine::TextLabel* label = txtHighGold.get()) label->text = FormatN0(highGold);
  const int index = _goldRewardsPageIndex;
  // Covers a track with no pages, or one whose template is missing and so has fewer bars than
  // pages.
  if (index < 0 || index >= _goldRewardsPageCount || index >= static_cast<int>(lstGoldRewardsBars.size())) return;
  if (UIGoldRewardsBar* bar = lstGoldRewardsBars[static_cast<size_t>(index)].get()) bar->OnHighGoldChange(highGold);
}

void UIDailyHighScore::UpdateHighScoreGoldRewards() { UpdateHighGold(DailyTotalGold()); }

// Opens the hint with these rewards at the target's position; without a target it keeps its place.
// Changing page, pressing on the panel or hiding the panel closes it.
void UIDailyHighScore::ShowGoldRewards(const HighGoldReward& goldReward, engine::Node* target) {
  UIGoldRewardsHint* hint = uiGoldRewardsHint.get();
  if (!hint) return;
  hint->Show();
  hint->SetData(goldReward.rewards);
  if (target) hint->transform().SetPosition(target->transform().position());
}

void UIDailyHighScore::OnPointerDown(engine::PointerEventData&) {
  UIGoldRewardsHint* hint = uiGoldRewardsHint.get();
  if (hint && hint->IsShowing()) hint->Hide();
}

void UIDailyHighScore::ChangeMapAndPlay() {
  // The callback holds a handle instead of the raw pointer and checks it, since the panel may be
  // gone by the time it runs.
  engine::Handle<UIDailyHighScore> self(this);
  ScreenFlow::ChangeMapAndPlay(mapType, [self] {
    if (UIDailyHighScore* panel = self.get()) panel->Hide();
    if (UISystem::haveInstance()) UISystem::Instance()->HidePanel<UIEvent>();
  });
}

}  // namespace game
