/*
 * Works out how far a vertical list must move to reveal one element and hands that over as a
 * normalized position, where 1 is the top and 0 the bottom. The canvases are updated first because
 * the heights and positions below are read from their layout.
 */
#include "game/framework/ui/ScrollViewEx.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void ScrollViewEx::ScrollTo(engine::ScrollRect& scrollView, engine::RectTransform& element) {
  if (engine::CanvasSystem* canvases = scrollView.engine().Get<engine::CanvasSystem>()) canvases->ForceUpdateCanvases();
  if (scrollView.horizontal || !scrollView.vertical) return;
  engine::Node* contentNode = scrollView.content.get();
  engine::Node* viewportNode = scrollView.viewport ? scrollView.viewport.get() : &scrollView.node();
  engine::RectTransform* content = contentNode ? engine::AsRect(contentNode->transform()) : nullptr;
  engine::RectTransform* viewport = engine::AsRect(viewportNode->transform());
  if (!content || !viewport) return;

  const float contentHeight = content->rect().height;
  const float viewHeight = viewport->rect().height;
  const float ye = element.anchoredPosition().y;
  const float yc = content->anchoredPosition().y;
  const float he = element.rect().height;
  const float t = ye + yc;
  float d = yc;
  // An element inside both edges keeps the current offset. With a 1000 high content, a 400 high
  // view, he 100, ye -600 and yc 0, the lower test holds (-700 < -400), so d is 300 and the
  // position 0.5.
  if (t + he > 0.0f) {
    d = -ye - he;
  } else if (t - he < -viewHeight) {
    d = -ye - viewHeight + he;
  }
  // Content that fits the viewport has nothing to scroll (and would divide by zero): its top shows.
  const float range = contentHeight - viewHeight;
  const float position = range > 0.0f ? std::clamp(1.0f - d / range, 0.0f, 1.0f) : 1.0f;
  scrollView.SetVerticalNormalizedPosition(position);
}

}  // namespace game
