/*
 * Runs the prize wheel as a chain: SpinWheel draws and grants the prize, a tween turns the wheel,
 * Hold waits on it, and EndSpin shows the prize through GetRewards and brings the close button
 * back. UpdateUI redraws the buttons from the day's spin count and clears IsCompeleted, which is
 * true while a spin runs and blocks a second spin and Cancel. The tween callbacks hold the dialog
 * through a handle and do nothing to it once the handle no longer resolves.
 */
#include "game/screens/daily/UIDlgLuckyWheel.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/player/EconomyHooks.h"
#include "game/player/GameManager.h"

namespace game {

void UIDlgLuckyWheel::BuildStopAngles() {
  // Ten stops, each multiple of 36 from 0 to 324 used once, grouped by the amount on the sector; a
  // prize whose amount is missing here is granted without a turn.
  rewardsDic = {
      {1, {72, 216, 288}}, {2, {36, 108, 252}}, {3, {144, 324}}, {4, {180}}, {5, {0}},
  };
}

void UIDlgLuckyWheel::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  if (rewardsDic.empty()) BuildStopAngles();
}

void UIDlgLuckyWheel::Show() {
  UIDialog::Show();
  // Shown again while it turns, the wheel goes on to its prize.
  if (!IsCompeleted) UpdateUI();
}

float UIDlgLuckyWheel::TurntableAngle() const {
  const engine::Node* wheel = rectTurntable.get();
  return wheel ? wheel->transform().localEulerAngles().z : 0.0f;
}

void UIDlgLuckyWheel::SetTurntableAngle(float degrees) {
  if (engine::Node* wheel = rectTurntable.get()) wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void UIDlgLuckyWheel::UpdateUI() {
  if (!GameManager::playerData) return;
  const int t = GameManager::playerData->DailyLuckyTimes;
  IsCompeleted = false;
  SetTurntableAngle(0.0f);
  // With 2 spins taken this reads 3/5; a count past the limit still reads 0/5.
  daily::SetText(textCounts, engine::Format("{0}/{1}", std::max(kDailySpins - t, 0), kDailySpins));
  engine::Button* fire = btnFire.get();
  engine::Button* adFire = btnAdFire.get();
  if (fire) {
    fire->node().SetActive(t == 0);
    // UpdateUI runs after a spin as well as on Show, so the old listener goes before a new one is
    // added.
    fire->onClick.Clear();
    if (t == 0)
      fire->onClick.Add(
          [this] {
            if (!IsCompeleted) SpinWheel(false);
          },
          this);
  }
  if (adFire) adFire->node().SetActive(t > 0 && t < kDailySpins);
  engine::Node* wait = rectWait.get();
  daily::SetShown(wait, t >= kDailySpins);
  if (wait && t >= kDailySpins)
    if (engine::TextLabel* label = wait->GetComponentInChildren<engine::TextLabel>())
      label->text = GameManager::GetCurrentDayEndTime();
}

void UIDlgLuckyWheel::SpinWheel(bool isLuckyTime) {
  if (!GameManager::playerData) return;
  if (rewardsDic.empty()) BuildStopAngles();
  // Set before the draw so that no other press can start a spin meanwhile; UpdateUI clears it
  // after a failed draw and after a finished spin.
  IsCompeleted = true;
  if (engine::Button* b = btnClose.get()) b->node().SetActive(false);
  // The draw counts and saves the spin; the prize is granted and saved with it, so
  // leaving the game while the wheel turns neither repeats the spin nor loses the prize.
  const TbLuckyWheelConfigs* drawn = GameManager::GetLuckyWheelRewards(isLuckyTime);
  if (!drawn) {
    engine::LogWarning("Lucky wheel: the draw found no prize");
    if (engine::Button* b = btnClose.get()) b->node().SetActive(true);
    UpdateUI();
    return;
  }
  // A copy, so the prize shown at the end is the one granted here, whatever happens to the
  // pointed-to row during the turn.
  const TbLuckyWheelConfigs row = *drawn;
  GameManager::AddItem(row.itemId, row.amount, true);
  engine::Node* wheel = rectTurntable.get();
  const auto angles = rewardsDic.find(row.amount);
  if (!wheel || angles == rewardsDic.end() || angles->second.empty()) {
    // No sector shows this amount: the prize stands, the wheel does not pretend to land on it.
    if (wheel) engine::LogWarning(engine::Format("Lucky wheel: no sector shows the amount {0}", row.amount));
    Hold(row);
    return;
  }
  engine::Random& random = engine::Random::Shared();
  const std::vector<float>& stops = angles->second;
  const float a = stops[random.Range(0, static_cast<int>(stops.size()))];
  const int n = random.Range(5, 10);
  engine::Tween::Kill(wheel);
  SetTurntableAngle(0.0f);
  // A stop of 216 with n = 7 turns to 2736 degrees in 3.5 seconds; the whole turns leave the
  // resting sector unchanged.
  const float target = a + 360.0f * static_cast<float>(n);
  // The running angle is kept apart from the node, because an angle read back from a transform may
  // come wrapped to one turn.
  auto angle = std::make_shared<float>(0.0f);
  engine::Handle<UIDlgLuckyWheel> self(this);
  engine::Tween::To(
      wheel, [angle] { return *angle; },
      [angle, self](float v) {
        *angle = v;
        if (UIDlgLuckyWheel* dlg = self.get()) dlg->SetTurntableAngle(v);
      },
      target, kSecondsPerTurn * static_cast<float>(n))
      .SetEase(engine::Ease::InOutCubic)
      .OnComplete([self, row] {
        if (UIDlgLuckyWheel* dlg = self.get()) dlg->Hold(row);
      });
}

void UIDlgLuckyWheel::Hold(const TbLuckyWheelConfigs& row) {
  engine::Handle<UIDlgLuckyWheel> self(this);
  engine::Node* target = rectTurntable.get();
  // Without a turntable the dialog's own node carries the tween, so EndSpin still follows.
  if (!target) target = &node();
  // The wheel is at scale 1 already: the tween is a one-second hold on the prize.
  engine::Tween::Scale(target->transform(), 1.0f, kHoldSec).OnComplete([self, row] {
    if (UIDlgLuckyWheel* dlg = self.get()) dlg->EndSpin(row);
  });
}

void UIDlgLuckyWheel::EndSpin(const TbLuckyWheelConfigs& row) {
  GetRewards(row);
  if (engine::Button* b = btnClose.get()) b->node().SetActive(true);
}

void UIDlgLuckyWheel::GetRewards(const TbLuckyWheelConfigs& row) {
  const TbItem* item = TbItemList::GetData(row.itemId);
  EconomyHooks::Current().ShowGetProp(item ? item->Model : std::string(),
                                      engine::Format("{0} {1}", row.amount, daily::ItemName(row.itemId)), {});
  UpdateUI();
}

bool UIDlgLuckyWheel::OnCancelClick() {
  if (!IsCompeleted) Hide();
  return true;
}

bool UIDlgLuckyWheel::OnSubmitClick() {
  // Same condition as the free-spin button, which is active at a count of 0.
  if (!IsCompeleted && GameManager::playerData && GameManager::playerData->DailyLuckyTimes == 0) SpinWheel(false);
  return true;
}

}  // namespace game
