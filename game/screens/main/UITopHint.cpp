/*
 * Slides the panel in by its anchored y, holds it and slides it out again. Show starts the Slide
 * routine, and the end of the second tween calls Hide, so the panel stays active until it has
 * left.
 */
#include "game/screens/main/UITopHint.h"

#include "engine/core/Node.h"
#include "engine/motion/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

void UITopHint::Show(const std::string& text) {
  if (engine::TextLabel* label = txtHint.get()) label->text = text;
  Show();
}

void UITopHint::Show() {
  UIPanel::Show();
  StartRoutine(Slide());
}

namespace {
engine::TweenHandle TweenAnchoredY(engine::RectTransform& rect, float endY, float durationSec) {
  return engine::Tween::To(
      &rect.node(), [&rect] { return rect.anchoredPosition().y; },
      [&rect](float y) { rect.SetAnchoredPosition({rect.anchoredPosition().x, y}); }, endY, durationSec);
}
}  // namespace

engine::Routine UITopHint::Slide() {
  engine::RectTransform* rect = rectTrans();
  if (!rect) co_return;
  TweenAnchoredY(*rect, showPosY, showTime).SetEase(showEase);
  // The wait includes the slide in: with the defaults 1 + 2, the way out starts after 3 s.
  co_await engine::WaitSeconds{showTime + keepTime};
  // A hidden panel stops this routine, so reaching here means the toast still shows.
  engine::Handle<UITopHint> self(this);
  TweenAnchoredY(*rect, hidePosY, hideTime).SetEase(hideEase).OnComplete([self] {
    if (UITopHint* hint = self.get()) hint->Hide();
  });
}

}  // namespace game
