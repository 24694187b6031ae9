/*
 * Draws a mission into its row and gives the collect button a handler only while the mission waits
 * for collection. SetData and SetAllMissData both draw first and then look at the state. A press
 * collects on the record, redraws the row through SetData and only then calls the screen's
 * callback. The row does not follow the record by itself, so new progress shows at the next call.
 */
#include "game/screens/missions/UIMissionItem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/localisation/UIStrings.h"
#include "game/player/EveryDayMission.h"
#include "game/screens/main/UITopHint.h"

namespace game {

// Gives null when the part is unset or holds no button, so callers check the result before
// touching its handlers.
engine::Button* UIMissionItem::ButtonOn(const engine::Handle<engine::Node>& part) const {
  engine::Node* node = part.get();
  return node ? node->GetComponentInChildren<engine::Button>(true) : nullptr;
}

engine::Button* UIMissionItem::Getbutton() const { return ButtonOn(WaitCollection); }

void UIMissionItem::OnStarted() {
  if (engine::Button* b = btnConnectionError.get())
    b->onClick.Add(
        [] {
          // Checked here and again in the callback, which looks the system and the panel up afresh
          // instead of using a captured pointer.
          if (!UISystem::haveInstance()) return;
          UISystem* ui = UISystem::Instance();
          ui->LoadUI("UITopHint", [] {
            if (UISystem::haveInstance())
              if (UITopHint* hint = UISystem::Instance()->FindUI<UITopHint>()) hint->Show(UIStrings::ConnectionError);
          });
        },
        this);
}

float UIMissionItem::FillOf(int current, int target) {
  if (target <= 0) return 1.0f;
  // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0.
  return static_cast<float>(current) / static_cast<float>(target);
}

void UIMissionItem::Draw(const EveryDayMission& mission) {
  if (mission.Target <= 0)
    engine::LogWarning(engine::Format("Missions: mission {0} has target {1}; its bar shows full",
                                      static_cast<int>(mission.Mission), mission.Target));
  if (engine::TextLabel* label = textExpNumber.get()) label->text = engine::ToText(mission.Exp);
  if (engine::TextLabel* label = textMissionDetail.get())
    label->text = engine::Format(LocalManager::Instance().GetLocalText(mission.MissionDetail), mission.Target);
  const int current = mission.Current();
  if (engine::Image* bar = imgMissionProgress.get()) {
    // A redraw can come while the last animation still runs, as after a collect press; without
    // this, two tweens would write the same fill.
    engine::Tween::Kill(bar);
    // The tween can outlive the bar, so both lambdas go through a handle and do nothing once it is
    // gone.
    engine::Handle<engine::Image> handle(bar);
    engine::Tween::To(
        bar, [handle] { return handle.get() ? handle.get()->fillAmount : 0.0f; },
        [handle](float v) {
          if (engine::Image* image = handle.get()) image->fillAmount = v;
        },
        FillOf(current, mission.Target), 0.5f);
  }
  if (engine::TextLabel* label = textMissionProgress.get()) label->text = engine::Format("{0}/{1}", current, mission.Target);
  const bool done = mission.IsCompeleted();
  // Exactly one of the three parts is on: collected wins over everything, then done decides
  // between waiting and in progress.
  if (engine::Node* part = InProgress.get()) part->SetActive(!done && !mission.IsCollected);
  if (engine::Node* part = WaitCollection.get()) part->SetActive(done && !mission.IsCollected);
  if (engine::Node* part = Compeleted.get()) part->SetActive(mission.IsCollected);
}

void UIMissionItem::SetData(const std::shared_ptr<EveryDayMission>& mission, std::function<void(int)> compeletedAct) {
  if (!mission) return;
  Draw(*mission);
  // A redraw from inside the collect press leaves here once the mission is collected, before Clear
  // could remove the handler that is still running.
  if (mission->IsCollected) return;
  if (!mission->IsCompeleted()) {
    if (engine::Button* b = ButtonOn(InProgress)) b->onClick.Clear();
    return;
  }
  engine::Button* collect = Getbutton();
  if (!collect) return;
  // SetData may run many times for one row; handlers left from earlier calls would each collect on
  // a single press.
  collect->onClick.Clear();
  engine::Handle<UIMissionItem> self(this);
  collect->onClick.Add(
      [self, mission, act = std::move(compeletedAct)] {
        // Collected before the redraw, so that the row is drawn in its new state.
        mission->Collection();
        if (UIMissionItem* row = self.get()) row->SetData(mission, nullptr);
        if (act) act(mission->Exp);
      },
      this);
}

void UIMissionItem::SetAllMissData(const std::shared_ptr<EveryDayAllMission>& entry, std::function<void()> compeletedAct) {
  if (!entry) return;
  Draw(*entry);
  if (entry->IsCollected || !entry->IsCompeleted()) {
    if (!entry->IsCollected)
      if (engine::Button* b = ButtonOn(InProgress)) b->onClick.Clear();
    return;
  }
  engine::Button* collect = Getbutton();
  if (!collect) return;
  collect->onClick.Clear();
  engine::Handle<UIMissionItem> self(this);
  collect->onClick.Add(
      [self, entry, act = std::move(compeletedAct)] {
        entry->Collection();
        // The entry is drawn like a plain mission here; the null callback makes this a redraw that
        // reports nothing.
        if (UIMissionItem* row = self.get()) row->SetData(entry, nullptr);
        if (act) act();
      },
      this);
}

}  // namespace game
