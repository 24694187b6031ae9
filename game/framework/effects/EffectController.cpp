/*
 * Shows effects for a limited time with two kinds of timer. Show and ShowSyncPause start routines
 * owned by the component, whereas DelayShow and DelayShowAsync detach tasks that hold an
 * EffectHandle and look the effect up again after each wait. Each path ends in Remove followed by
 * the optional callback.
 */
#include "game/framework/effects/EffectController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace game {
namespace {

// Negative times become 0 and fractions of a millisecond are cut off: 0.0125 s gives 12 ms.
int ToMs(float seconds) { return static_cast<int>(std::max(seconds, 0.0f) * 1000.0f); }

}  // namespace

// Removal comes before the callback, so the callback sees the effect already removed. The closure
// holds a plain `this`, so it must not outlive the component; here it is handed only to the
// component's own routines.
EffectController::Callback EffectController::RemoveThen(bool autoDestory, Callback callBack) {
  return [this, autoDestory, callBack = std::move(callBack)] {
    Remove(autoDestory);
    if (callBack) callBack();
  };
}

void EffectController::Show(float keepTime, bool autoDestory, Callback callBack) {
  // Activation comes before the timer: when it enables the component, OnEnabled clears the removed
  // flag, without which the later Remove would do nothing.
  node().SetActive(true);
  if (keepTime > 0) StartRoutine(DelayDoAction(keepTime, RemoveThen(autoDestory, std::move(callBack))));
}

void EffectController::Show(const glm::vec3& pos, float keepTime, bool autoDestory, Callback callBack) {
  transform().SetPosition(pos);
  Show(keepTime, autoDestory, std::move(callBack));
}

void EffectController::ShowSyncPause(const glm::vec3& pos, float keepTime, bool autoDestory, Callback callBack) {
  transform().SetPosition(pos);
  node().SetActive(true);
  // Unlike Show, a keep time of zero or less still runs the timer: it removes the effect on the next frame.
  StartRoutine(DelayDoActionByPause(keepTime, RemoveThen(autoDestory, std::move(callBack))));
}

engine::Routine EffectController::DelayDoAction(float time, Callback action) {
  co_await engine::WaitSeconds{time};
  if (node().activeInHierarchy()) action();
}

engine::Routine EffectController::DelayDoActionByPause(float time, Callback action) {
  float remaining = time;
  // Skips the frame of the call, so that frame's delta is not charged to the keep time.
  co_await engine::WaitFrame{};
  while (true) {
    // With 0.05 s left and unpaused frames of 0.02 s, the third frame brings the rest to -0.01 and
    // the action runs. A paused frame leaves the rest unchanged.
    if (!isGamePaused || !isGamePaused()) remaining -= this->time().deltaTimeSec;
    if (remaining <= 0) {
      if (node().activeInHierarchy()) action();
      co_return;
    }
    co_await engine::WaitFrame{};
  }
}

void EffectController::DelayShowAsync(engine::Handle<engine::Node> trans, float delayTime, float keepTime,
                                      bool autoDestory, Callback callBack) {
  // `this` converts to an EffectHandle here, which records the current lend count; if the pool
  // takes the effect back, the task finds the handle empty even though the object still exists.
  DelayShowAsyncTask(this, std::move(trans), delayTime, keepTime, autoDestory, std::move(callBack)).Detach();
}

engine::Task<> EffectController::DelayShowAsyncTask(EffectHandle<EffectController> self,
                                                    engine::Handle<engine::Node> trans, float delayTime,
                                                    float keepTime, bool autoDestory, Callback callBack) {
  if (EffectController* effect = self.get(); effect && effect->node().activeSelf()) effect->node().SetActive(false);
  co_await engine::RealDelayMs{ToMs(delayTime)};
  EffectController* effect = self.get();
  if (!effect) co_return;
  // The target is read after the delay, so the effect appears where the target is by then. If the
  // target is gone, the effect keeps its own position.
  if (engine::Node* target = trans.get()) effect->transform().SetPosition(target->transform().position());
  effect->node().SetActive(true);
  if (keepTime <= 0) co_return;
  // The keep time starts when the effect is shown: a delay of 1 s and a keep of 3 s remove it 4 s
  // after the call.
  co_await engine::RealDelayMs{ToMs(keepTime)};
  // The pointer from before the wait may be stale, so it is fetched again through the handle.
  effect = self.get();
  if (!effect) co_return;
  effect->Remove(autoDestory);
  if (callBack) callBack();
}

void EffectController::DelayShow(float delayTime, float keepTime, bool autoDestory, Callback callBack) {
  DelayShowTask(this, delayTime, keepTime, autoDestory, std::move(callBack)).Detach();
}

engine::Task<> EffectController::DelayShowTask(EffectHandle<EffectController> self, float delayTime, float keepTime,
                                               bool autoDestory, Callback callBack) {
  if (EffectController* effect = self.get(); effect && effect->node().activeSelf()) effect->node().SetActive(false);
  co_await engine::DelayMs{ToMs(delayTime)};
  EffectController* effect = self.get();
  if (!effect) co_return;
  effect->node().SetActive(true);
  if (keepTime <= 0) co_return;
  // Here the keep time counts from the call. Delay 1 and keep 3 show the effect at 1 s, wait 2 s
  // more and remove it at 3 s; delay 3 and keep 2 skip the wait and remove it just after it is
  // shown.
  if (keepTime > delayTime) {
    co_await engine::DelayMs{ToMs(keepTime - delayTime)};
    effect = self.get();
    if (!effect) co_return;
  }
  effect->Remove(autoDestory);
  if (callBack) callBack();
}

}  // namespace game
