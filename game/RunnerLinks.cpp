/*
 * Answers the runner's questions about track objects by reading their components, and passes its
 * guide and buff timer requests on to the UI. The object holds no state: panels are looked up on
 * each call, and requests are dropped when there is no UI system.
 */
#include "game/RunnerLinks.h"

#include "game/framework/ui/UISystem.h"
#include "game/run/RunnerHooks.h"
#include "game/screens/run/UIBuffTimer.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIGuide.h"
#include "game/track/GuideTrigger.h"
#include "game/track/MapBarrierController.h"
#include "game/track/MapItem.h"

namespace game {

namespace {

UIGamePlay* Hud() { return UISystem::haveInstance() ? UISystem::Instance()->FindUI<UIGamePlay>() : nullptr; }

class RunnerLinks final : public RunnerHooks {
 public:
  // The three getters share one rule: false means the component is absent and the output arguments
  // are left untouched.
  bool GetItemType(const engine::Node& object, ItemType& type) override {
    const MapItem* item = object.GetComponent<MapItem>();
    if (!item) return false;
    type = item->itemType;
    return true;
  }
  bool GetGuide(const engine::Node& object, GuideType& type, std::string& text) override {
    const GuideTrigger* guide = object.GetComponent<GuideTrigger>();
    if (!guide) return false;
    type = guide->guideType;
    text = guide->guideText;
    return true;
  }
  bool GetBarrier(const engine::Node& object, BarrierType& type, bool& isMovingTrain) override {
    const MapBarrier* barrier = object.GetComponent<MapBarrier>();
    if (!barrier) return false;
    type = barrier->barrierType;
    isMovingTrain = barrier->IsMovingTrain();
    return true;
  }
  // The track's one rule for a moving train, as MapBarrier reads it too.
  bool InMovingGroup(const engine::Node& object) override { return MapBarrierController::IsMovingTrain(object); }
  // Goes through LoadUI, unlike the timer calls, which use only a HUD that FindUI returns.
  void ShowGuide(GuideType type, const std::string& text) override {
    if (!UISystem::haveInstance()) return;
    if (UIGuide* overlay = UISystem::Instance()->LoadUI<UIGuide>()) overlay->ShowGuide(type, text);
  }
  void BuffTimerPause(BuffType type) override {
    if (UIGamePlay* hud = Hud()) hud->BuffTimerPause(type);
  }
  void BuffTimerContinue(BuffType type) override {
    if (UIGamePlay* hud = Hud()) hud->BuffTimerContinue(type);
  }
  void EndFlightBars() override {
    UIGamePlay* hud = Hud();
    if (!hud) return;
    // Either bar may be missing or already hidden, so Hide is called only on one that shows.
    for (BuffType type : {BuffType::Rocket, BuffType::Jetpack})
      if (UIBuffTimer* bar = hud->GetBuffTimer(type); bar && bar->IsShowing()) bar->Hide();
    // Runs whether or not a flight bar was showing.
    hud->HideSkill();
  }
};

// Has static storage, so the pointer handed to RunnerHooks stays valid for the whole run of the
// program.
RunnerLinks links;

}  // namespace

void InstallRunnerLinks() { RunnerHooks::Set(&links); }

}  // namespace game
