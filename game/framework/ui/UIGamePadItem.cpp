#include "game/framework/ui/UIGamePadItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/UIFields.h"

namespace game {
namespace {

const engine::RegisterComponent<UIGamePadItem> registerGamePadItem("UIGamePadItem", [](engine::FieldTable<UIGamePadItem>& f) {
  UIBaseFields(f);
  f.Field("imgSelected", &UIGamePadItem::imgSelected);
});

}  // namespace

void UIGamePadItem::OnSelected() {
  if (engine::Image* mark = imgSelected.get()) mark->node().SetActive(true);
}

void UIGamePadItem::OnUnSelected() {
  if (engine::Image* mark = imgSelected.get()) mark->node().SetActive(false);
}

}  // namespace game
