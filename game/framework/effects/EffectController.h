// An effect that shows itself for a number of seconds and then removes itself. Its
// timers belong to it: deactivated or destroyed first, the effect is never removed by
// them and their callback never runs. ShowSyncPause counts only frames in which the
// game is not paused, asking isGamePaused (set by the run core; unset = never paused).
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "game/framework/effects/EffectBase.h"

namespace game {

class EffectController : public EffectBase {
 public:
  using Callback = std::function<void()>;

  // Whether the game is paused; read once a frame by the pause-aware timer.
  static inline std::function<bool()> isGamePaused;

  // Activates the effect; after keepTime s of game time (when > 0) and if still active,
  // Remove(autoDestory) and then callBack. keepTime <= 0 shows it until someone removes it.
  void Show(float keepTime, bool autoDestory, Callback callBack = nullptr);
  // The same at a world position.
  void Show(const glm::vec3& pos, float keepTime, bool autoDestory, Callback callBack = nullptr);
  // As the positioned Show, but frames of a paused game do not count towards keepTime;
  // keepTime <= 0 removes it (and calls back) on the next frame, paused or not.
  void ShowSyncPause(const glm::vec3& pos, float keepTime, bool autoDestory, Callback callBack = nullptr);
  // Hides the effect, then after delayTime s of real time shows it at trans's position;
  // keepTime s of real time later (when > 0) removes it and calls back. Goes on while the
  // game is paused; ends quietly if the effect is pooled or destroyed meanwhile.
  void DelayShowAsync(engine::Handle<engine::Node> trans, float delayTime, float keepTime, bool autoDestory,
                      Callback callBack = nullptr);
  // Hides the effect, shows it after delayTime s of game time and, when keepTime > 0,
  // removes it and calls back keepTime s after this call, or as it is shown if that is later.
  void DelayShow(float delayTime, float keepTime, bool autoDestory, Callback callBack = nullptr);

 private:
  engine::Routine DelayDoAction(float time, Callback action);
  engine::Routine DelayDoActionByPause(float time, Callback action);
  Callback RemoveThen(bool autoDestory, Callback callBack);
  static engine::Task<> DelayShowAsyncTask(EffectHandle<EffectController> self, engine::Handle<engine::Node> trans,
                                           float delayTime, float keepTime, bool autoDestory, Callback callBack);
  static engine::Task<> DelayShowTask(EffectHandle<EffectController> self, float delayTime, float keepTime,
                                      bool autoDestory, Callback callBack);
};

}  // namespace game
