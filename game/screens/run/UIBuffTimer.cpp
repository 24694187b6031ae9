#include "game/screens/run/UIBuffTimer.h"

#include "engine/core/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace game {

float UIBuffTimer::NowTime() const {
  const engine::Slider* slider = sliderTimer.get();
  return slider ? slider->value() : 0.0f;
}

float UIBuffTimer::MaxTime() const {
  const engine::Slider* slider = sliderTimer.get();
  return slider ? slider->maxValue() : 0.0f;
}

float UIBuffTimer::FillHue(float value, float maximum, float baseH) {
  return maximum > 0.0f ? value / maximum * baseH : 0.0f;
}

void UIBuffTimer::Show(BuffType bType, float, std::function<void(BuffType)> onFinish) {
  UIBase::Show();
  _buffType = bType;
  onComplete = std::move(onFinish);
}

void UIBuffTimer::AddTime(float) {}
void UIBuffTimer::Hide() { node().SetActive(false); }
void UIBuffTimer::StartCDTime() {}
void UIBuffTimer::SetCount(int count) {
  if (engine::TextLabel* label = txtCount.get()) label->text = std::to_string(count);
}
void UIBuffTimer::OnCreated() {}
void UIBuffTimer::Update() {}
void UIBuffTimer::Recolour() {}

}  // namespace game
