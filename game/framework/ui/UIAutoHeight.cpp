/*
 * Derives a height ratio from two authored values and applies it to the parent's current height.
 * Either warning path returns before the size is touched.
 */
#include "game/framework/ui/UIAutoHeight.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIAutoHeight::OnCreated() {
  engine::RectTransform* own = engine::AsRect(transform());
  engine::Node* parentNode = node().parent();
  engine::RectTransform* parentRect = parentNode ? engine::AsRect(parentNode->transform()) : nullptr;
  myTrans = own ? engine::Handle<engine::Node>(&node()) : engine::Handle<engine::Node>();
  parentTrans = parentRect ? engine::Handle<engine::Node>(parentNode) : engine::Handle<engine::Node>();
  if (!own || !parentRect) {
    engine::LogWarning("UIAutoHeight: " + node().Path() + " needs a rect transform under a rect parent; its height is left as it is");
    return;
  }
  if (parentDefHeight <= 0.0f) {
    engine::LogWarning("UIAutoHeight: " + node().Path() + " has no authored parent height; its height is left as it is");
    return;
  }
  // The check above keeps this divisor positive. Authored heights of 300 and 1200 give 0.25, so a
  // parent now 1600 high yields a height of 400.
  scale = defHeight / parentDefHeight;
  own->SetSizeDelta({own->sizeDelta().x, parentRect->rect().height * scale});
}

}  // namespace game
