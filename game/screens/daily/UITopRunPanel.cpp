/*
 * Fills the weekly ranking panel in two steps: Show sets up the week, the player's own row and a
 * hidden list, then UpdateInfo either shows the connection notice or reveals the list and checks
 * for the week's end. Scrolling the list keeps the pinned row aligned with the player's row
 * through PinMe. GetMyReward settles a finished week by placing the player's score among the given
 * scores and picking a medal row.
 */
#include "game/screens/daily/UITopRunPanel.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/player/GameManager.h"
#include "game/screens/daily/DailyCommon.h"

namespace game {

void UITopRunPanel::OnStarted() {
  if (engine::Button* b = btnHelp.get())
    b->onClick.Add([this] { daily::SetShown(objHintPanel.get(), true); }, this);
  if (engine::ScrollRect* scroll = scrollRect.get()) scroll->onValueChanged.Add([this](glm::vec2) { PinMe(); }, this);
}

void UITopRunPanel::Show() {
  UIBase::Show();
  daily::SetShown(objHintPanel.get(), false);
  if (engine::ScrollRect* scroll = scrollRect.get()) scroll->node().SetActive(false);
  daily::SetText(textWeek, engine::Format(daily::Text("UITopRun/Week", "Week {0}"), GameManager::GetCurrentWeek()));
  if (UITopRun_Item* me = topRunMe.get())
    me->SetData(daily::Text("UITopRun/Me", "Me"), GameManager::playerData ? GameManager::playerData->TopScore() : 0);
}

void UITopRunPanel::OnPointerDown(engine::PointerEventData&) {
  if (engine::Node* hint = objHintPanel.get(); hint && hint->activeSelf()) hint->SetActive(false);
}

void UITopRunPanel::PinMe() {
  UITopRun_Item* inList = lstMe.get();
  UITopRun_Item* pinned = topRunMe.get();
  if (!inList || !pinned) return;
  engine::RectTransform* rect = pinned->rectTrans();
  engine::Node* parent = pinned->node().parent();
  const engine::RectTransform* parentRect = parent ? engine::AsRect(parent->transform()) : nullptr;
  if (!rect || !parentRect) return;
  // UI world space is screen space: the row's world position is its screen point.
  const glm::vec3 world = inList->node().transform().position();
  glm::vec2 local{0.0f};
  if (!engine::ScreenPointToLocalPoint(*parentRect, {world.x, world.y}, local)) return;
  // The pinned row follows the list row but stops at kPinMinY when that row lies lower; there is
  // no upper limit.
  if (local.y < kPinMinY) local.y = kPinMinY;
  rect->SetAnchoredPosition(local);
}

void UITopRunPanel::UpdateInfo(bool haveData) {
  daily::SetShown(objConnectWrong.get(), !haveData);
  if (!haveData) return;
  StartRoutine(RefreshList());
  for (const engine::Handle<UITopRun_Class>* medal : {&topRunChampion, &topRunDiamond, &topRunGold, &topRunSilver, &topRunBronze})
    if (UITopRun_Class* c = medal->get()) c->HideAll();
  CheckWeek();
}

engine::Routine UITopRunPanel::RefreshList() {
  engine::ScrollRect* scroll = scrollRect.get();
  if (!scroll) co_return;
  // The node may be destroyed during either wait, so it is looked up again through the handle
  // after each one.
  engine::Handle<engine::Node> view(&scroll->node());
  view->SetActive(true);
  co_await engine::WaitFrame{};
  if (engine::Node* node = view.get()) node->SetActive(false);
  co_await engine::WaitSeconds{0.5f};
  if (engine::Node* node = view.get()) node->SetActive(true);
}

void UITopRunPanel::CheckWeek() {
  if (!GameManager::playerData || !GameManager::playerData->IsCompetitionEnd()) return;
  daily::SetShown(objTopRunEndPanel.get(), true);
  if (engine::Button* b = btnGetCompetitionRewards.get()) b->onClick.Clear();
}

const TbTopRunChamionConfigs* UITopRunPanel::GetMyReward(const std::vector<int64_t>* scores) {
  daily::SetShown(objTopRunEndPanel.get(), false);
  if (!scores || !GameManager::playerData) return nullptr;
  const int64_t mine = GameManager::playerData->TopScore();
  int64_t above = 0;
  // Ties do not count against the player, and an empty list leaves above at 0, which picks the
  // first row.
  for (int64_t score : *scores)
    if (score > mine) ++above;
  const std::vector<TbTopRunChamionConfigs>& rows = TbTopRunChamionConfigsList::List();
  const TbTopRunChamionConfigs* chosen = nullptr;
  if (above == 0) {
    if (!rows.empty()) chosen = &rows[0];
  } else if (rows.size() >= 2) {
    // In float, as the table stores the shares: 0.01 of 100 scores is then exactly 1.
    const float count = static_cast<float>(scores->size());
    // Takes the first row whose share reaches the player, so the rows must run from the smallest
    // share up. The product is cut to a whole number: a share of 0.25 of 50 scores gives 12, so a
    // player with 12 scores above still fits and one with 13 goes on to the next row.
    for (size_t i = 1; i < rows.size() && !chosen; ++i)
      if (static_cast<int64_t>(rows[i].Rankpercentage * count) >= above) chosen = &rows[i];
  }
  if (rows.empty()) engine::LogWarning("Ranking: the medal table has no rows");
  // chosen is null when no share reaches the player or the table is empty, and it is passed on as
  // such.
  GameManager::GetTopRunMedalReward(chosen);
  return chosen;
}

}  // namespace game
