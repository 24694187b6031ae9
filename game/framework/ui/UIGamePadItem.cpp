/*
 * Toggles the mark image's whole node on selection changes, and does nothing without a mark.
 */
#include "game/framework/ui/UIGamePadItem.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace game {

void UIGamePadItem::OnSelected() {
  if (engine::Image* mark = imgSelected.get()) mark->node().SetActive(true);
}

void UIGamePadItem::OnUnSelected() {
  if (engine::Image* mark = imgSelected.get()) mark->node().SetActive(false);
}

}  // namespace game
