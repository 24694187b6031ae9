/*
 * Redraws the switch whenever the base class stores a changed state. Backgrounds and icons swap at
 * once, while the handle glides to its side through a tween kept in handleMove_. The resting
 * distance is measured on the first redraw and reused afterwards.
 */
#include "game/framework/ui/UISwitchToggle.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

void ShowExactly(const engine::Handle<engine::Image>& image, bool visible) {
  if (engine::Image* i = image.get()) i->node().SetActive(visible);
}

}  // namespace

void UISwitchToggle::UpdateView() {
  ShowExactly(imgBgOn, m_IsOn);
  ShowExactly(imgBgOff, !m_IsOn);
  if (engine::Image* handle = imgHandle.get()) {
    engine::Node& handleNode = handle->node();
    if (engine::RectTransform* rect = engine::AsRect(handleNode.transform())) {
      // A negative value means not measured yet. The absolute value lets the handle be laid out on
      // either side: at x = -30 the distance is 30, so on moves it to 30 and off to -30.
      if (handleRestX_ < 0.0f) handleRestX_ = std::abs(rect->anchoredPosition().x);
      // Stops a slide still under way, so that two tweens do not write the handle's x towards
      // opposite ends.
      handleMove_.Kill();
      const engine::Handle<engine::Node> target(&handleNode);
      handleMove_ = engine::Tween::To(
                        &handleNode,
                        [target] {
                          const engine::RectTransform* r = engine::AsRect(target->transform());
                          return r ? r->anchoredPosition().x : 0.0f;
                        },
                        [target](float x) {
                          if (engine::RectTransform* r = engine::AsRect(target->transform()))
                            r->SetAnchoredPosition({x, r->anchoredPosition().y});
                        },
                        m_IsOn ? handleRestX_ : -handleRestX_, handleMoveTime)
                        .SetEase(handleMoveEase);
    }
  }
  ShowExactly(imgIconOn, m_IsOn);
  ShowExactly(imgIconOff, !m_IsOn);
}

}  // namespace game
