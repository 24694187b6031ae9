/*
 * Counts a power-up's remaining time down on a slider, only while the game is in play. Show fills
 * the bar and stores the callback, Update takes off the frame time and recolours, and Hide frees
 * the bar. The slider itself holds the time left, so NowTime, AddTime and Update work on one
 * value. The callback is taken out of its field before it is called, so one end is not reported
 * twice.
 */
#include "game/screens/run/UIBuffTimer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/motion/Animator.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/run/GameManagerRun.h"

namespace game {

namespace {

// Hue, saturation and value (each 0 to 1) as an opaque colour.
glm::vec4 ColorFromHSV(float h, float s, float v) {
  // Wraps the hue into one turn: 1.25 becomes 0.25 and -0.25 becomes 0.75.
  h = h - std::floor(h);
  const float scaled = h * 6.0f;
  // A tiny negative hue can round up to 1 in the wrap, giving 6; the remainder brings it back to
  // sector 0.
  const int sector = static_cast<int>(scaled) % 6;
  const float f = scaled - std::floor(scaled);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  // With h 0.25 and s and v at 1, scaled is 1.5, so sector is 1 and f is 0.5; p is 0 and q 0.5,
  // which gives (0.5, 1, 0).
  switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

}  // namespace

float UIBuffTimer::NowTime() const {
  const engine::Slider* slider = sliderTimer.get();
  return slider ? slider->value() : 0.0f;
}

float UIBuffTimer::MaxTime() const {
  const engine::Slider* slider = sliderTimer.get();
  return slider ? slider->maxValue() : 0.0f;
}

float UIBuffTimer::FillHue(float value, float maximum, float baseH) {
  // A bar started with no time has nothing to divide by: it is empty.
  if (!(maximum > 0.0f)) return 0.0f;
  // With 5 of 10 left and a baseH of 0.4 the hue is 0.2, so it falls towards 0, which is red, as
  // time runs out. The clamp holds a value below zero at 0.
  return std::clamp(value / maximum, 0.0f, 1.0f) * baseH;
}

void UIBuffTimer::OnCreated() {
  // An animator already set is kept; the node's own is only the fallback.
  if (!animator.get()) animator = engine::Handle<engine::Animator>(node().GetComponent<engine::Animator>());
}

void UIBuffTimer::Show(BuffType bType, float time, std::function<void(BuffType)> onFinish) {
  UIBase::Show();
  _buffType = bType;
  // Lets Update notice that a finish callback has started this bar again.
  ++_showSerial;

  const char* name = engine::EnumToName(bType);
  // A type without a name falls back to its number, so 7 would give the key Icon_7.
  const std::string key = "Icon_" + (name ? std::string(name) : std::to_string(static_cast<int>(bType)));
  std::shared_ptr<engine::SpriteAsset> icon = engine::Assets(engine()).LoadBlocking<engine::SpriteAsset>(key);
  if (engine::Image* image = imgIcon.get()) image->sprite = icon ? icon->sprite : nullptr;
  if (!icon) engine::LogWarning("Load Icon Error. Name:" + key);

  if (engine::Slider* slider = sliderTimer.get()) {
    // StartCDTime switches the slider off, so a reused bar has to switch it on again.
    slider->node().SetActive(true);
    slider->SetMaxValue(time);
    slider->SetValueWithoutNotify(time);
  }
  if (engine::Image* fill = imgFill.get()) fill->color = ColorFromHSV(baseH, 1.0f, 1.0f);
  if (engine::TextLabel* count = txtCount.get()) count->node().SetActive(false);
  if (engine::Animator* a = animator.get()) a->SetTrigger("Show");
  // A callback left from an earlier Show is replaced here without being called.
  onComplete = std::move(onFinish);
}

void UIBuffTimer::Recolour() {
  if (engine::Image* fill = imgFill.get()) fill->color = ColorFromHSV(FillHue(NowTime(), MaxTime(), baseH), 1.0f, 1.0f);
}

void UIBuffTimer::AddTime(float time) {
  engine::Slider* slider = sliderTimer.get();
  if (!slider) return;
  // Added time never goes past the full bar: 8 of 10 plus 5 gives 10.
  slider->SetValueWithoutNotify(std::min(slider->value() + time, slider->maxValue()));
  Recolour();
}

void UIBuffTimer::Update() {
  if (GameManager::gameState() != GameState::Play) return;
  const float dt = time().deltaTimeSec;
  if (_cdTimeShowing) {
    _cdTime -= dt;
    if (_cdTime > 0.0f) return;
    _cdTimeShowing = false;
    Hide();
    return;
  }
  engine::Slider* slider = sliderTimer.get();
  // With no slider the time left counts as 0, so the power-up ends on the first frame in play.
  const float left = (slider ? slider->value() : 0.0f) - dt;
  if (slider) slider->SetValueWithoutNotify(left);
  if (left > 0.0f) {
    Recolour();
    return;
  }
  // Both are read before the callback, because a Show inside it overwrites them.
  const BuffType ended = _buffType;
  const int serial = _showSerial;
  if (std::function<void(BuffType)> callback = std::exchange(onComplete, nullptr)) callback(ended);
  // The callback may have started this bar again for another power-up.
  if (serial != _showSerial) return;
  if (ended == BuffType::Skateboard)
    StartCDTime();
  else
    Hide();
}

void UIBuffTimer::StartCDTime() {
  if (_cdTimeShowing) return;
  if (engine::Slider* slider = sliderTimer.get()) slider->node().SetActive(false);
  _cdTimeShowing = true;
  if (engine::Animator* a = animator.get()) a->SetTrigger("Flash");
}

void UIBuffTimer::Hide() {
  node().SetActive(false);
  _cdTimeShowing = false;
  _cdTime = 0.0f;
  // The bar is free before its callback runs, so the callback may hand it out again.
  const BuffType ended = std::exchange(_buffType, BuffType::None);
  // A bar hidden before its time ran out still reports its end here; after a normal end Update has
  // already emptied the field.
  if (std::function<void(BuffType)> callback = std::exchange(onComplete, nullptr)) callback(ended);
}

void UIBuffTimer::SetCount(int count) {
  // Changes only the text; Show switches the label off, and this does not switch it on.
  if (engine::TextLabel* label = txtCount.get()) label->text = std::to_string(count);
}

}  // namespace game
