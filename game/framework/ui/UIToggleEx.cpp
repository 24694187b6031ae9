#include "game/framework/ui/UIToggleEx.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/framework/ui/UIFields.h"

namespace game {
namespace {

const engine::RegisterComponent<UIToggleEx> registerToggleEx("UIToggleEx", [](engine::FieldTable<UIToggleEx>& f) {
  f.Field("Icon", &UIToggleEx::Icon);
  f.Field("SelectedIcon", &UIToggleEx::SelectedIcon);
  f.Setter<SpriteRef>("SelectedIconImg", [](UIToggleEx& t, const SpriteRef& r) { t.SelectedIconImg = SpriteOf(r); }, &UIToggleEx::SelectedIconImg);
  f.Field("txtLabel", &UIToggleEx::txtLabel);
  f.Field("selectedLabelColor", &UIToggleEx::selectedLabelColor);
});

}  // namespace

void UIToggleEx::OnStarted() {
  engine::Toggle* t = GetComponent<engine::Toggle>();
  toggle = t;
  if (!t) {
    engine::LogWarning("UIToggleEx: no toggle on " + node().Path());
    return;
  }
  t->onValueChanged.Add([this](bool isOn) { OnValueChanged(isOn); }, this);
  const bool on = t->isOn();
  if (engine::Image* icon = Icon.get(); icon && SelectedIconImg) {
    normalIconImg = icon->sprite;
    if (on) icon->sprite = SelectedIconImg;
  }
  if (engine::TextLabel* label = txtLabel.get()) {
    normalLabelColor = label->color;
    if (on) label->color = selectedLabelColor;
  }
  if (engine::Image* selected = SelectedIcon.get()) selected->SetEnabled(on);
}

void UIToggleEx::OnValueChanged(bool isOn) {
  if (engine::Image* icon = Icon.get(); icon && SelectedIconImg) icon->sprite = isOn ? SelectedIconImg : normalIconImg;
  if (engine::Image* selected = SelectedIcon.get()) selected->SetEnabled(isOn);
  if (engine::TextLabel* label = txtLabel.get()) label->color = isOn ? selectedLabelColor : normalLabelColor;
}

}  // namespace game
