// One power-up timer bar of the run HUD: the power-up's icon, a slider that
// empties while the run plays and a fill that runs from yellow-green to red.
// The hoverboard's bar flashes through a cooldown before it frees itself. The
// pending end callback fires exactly once per Show: at the natural end, or when
// the bar is freed early.
#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"
#include "game/run/RunTypes.h"

namespace engine {
class Image;
class Slider;
class TextLabel;
}  // namespace engine

namespace game {

class UIBuffTimer : public UIBase {
 public:
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::Slider> sliderTimer;  // maximum: the full time; value: the seconds left
  engine::Handle<engine::Image> imgFill;
  engine::Handle<engine::TextLabel> txtCount;
  std::function<void(BuffType)> onComplete;
  float baseH = 0.25f;  // the hue of a full bar
  // Seconds of cooldown left; the board power-up writes 5 right after Show.
  float _cdTime = 0.0f;

  // The power-up held; None while the bar is free.
  BuffType buffType() const { return _buffType; }
  bool cdTimeShowing() const { return _cdTimeShowing; }
  float NowTime() const;
  float MaxTime() const;

  using UIBase::Show;
  // Starts the bar for a power-up; a callback still pending is replaced without being called.
  void Show(BuffType bType, float time, std::function<void(BuffType)> onFinish);
  // Extends a running bar, never past its full time.
  void AddTime(float time);
  // Frees the bar: switched off directly, the pending callback runs once, the type becomes None.
  void Hide() override;
  // Switches to the cooldown display (nothing when it shows already); the callback stays pending.
  void StartCDTime();
  void SetCount(int count);
  void SetCDTime(float cdTime) { _cdTime = cdTime; }

  // The fill's hue for `value` seconds left of `maximum`: baseH when full, 0 when empty.
  static float FillHue(float value, float maximum, float baseH);

  void OnCreated() override;
  void Update() override;

 private:
  void Recolour();

  BuffType _buffType = BuffType::None;
  bool _cdTimeShowing = false;
  int _showSerial = 0;  // counts Shows, so a step can tell its callback restarted the bar
};

}  // namespace game
