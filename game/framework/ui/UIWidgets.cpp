/*
 * Independent helpers that mostly do their work in one lifecycle or pointer callback and keep
 * little state of their own. Missing images, sliders, labels or target nodes make the helper
 * concerned skip its work.
 */
#include "game/framework/ui/UIWidgets.h"

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/motion/Tween.h"
#include "engine/platform/AppVersion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"

namespace game {

float UIProgressBar::progress() const {
  const engine::Image* fill = imgFill.get();
  return fill ? fill->fillAmount : 0.0f;
}

void UIProgressBar::SetProgress(float value) {
  // The value is not clamped here, so callers keep it between 0 and 1.
  if (engine::Image* fill = imgFill.get()) fill->fillAmount = value;
}

void UISafeAreaAutoSize::OnStarted() {
  const int inset = UISystem::safeAreaTopSize();
  engine::RectTransform* rect = rectTrans();
  if (inset <= 0 || !rect) return;
  // Only the top edge moves: with an inset of 60, an offsetMax y of 0 becomes -60.
  rect->SetOffsetMax(rect->offsetMax() - glm::vec2(0.0f, static_cast<float>(inset)));
}

void UISliderAndText::AddListener(std::function<void(float)> action) {
  engine::Slider* s = slider.get();
  if (!s) return;
  // The listener holds its own copy of the label handle, so it does not depend on this struct
  // staying alive.
  const engine::Handle<engine::TextLabel> label = text;
  auto show = [label](float value) {
    if (engine::TextLabel* t = label.get()) t->text = engine::ToText(value);
  };
  // Shown once by hand, so the label is right before the slider first moves.
  show(s->value());
  s->onValueChanged.Add(show);
  if (action) s->onValueChanged.Add(std::move(action));
}

void UIPressScale::OnPointerDown(engine::PointerEventData&) {
  engine::Tween::Scale(transform(), downScale, downScaleTime).SetEase(downEase);
}

void UIPressScale::OnPointerUp(engine::PointerEventData&) {
  // Release goes to scale 1, not to the scale before the press, so the node is expected to rest at
  // 1.
  engine::Tween::Scale(transform(), 1.0f, upScaleTime).SetEase(upEase);
}

void BindToNode::OnCreated() {
  engine::Node* target = targetNode.get();
  if (!target) {
    engine::LogWarning("BindToNode: no node to bind " + node().Path() + " to");
    return;
  }
  // The parent changes first, because the local position and angles below are relative to the new
  // parent.
  node().SetParent(target, false);
  transform().SetLocalPosition(localPos);
  transform().SetLocalEulerAngles(localRotate);
}

void UIVersionInfo::OnStarted() {
  std::string version = std::string("v") + engine::AppVersion();
  engine::AssetStore& store = engine::Assets(engine());
  // Looking the asset up first keeps the fallback text when the catalog has no such entry.
  if (store.Locate("version")) {
    if (auto asset = store.LoadBlocking<engine::TextAsset>("version")) {
      // The text is copied out before the asset is released.
      version = asset->text;
      store.Release("version");
    }
  }
  if (engine::TextLabel* label = GetComponent<engine::TextLabel>()) label->text = version;
}

}  // namespace game
