#include "game/framework/ui/UICheckButton.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/UIFields.h"

namespace game {
namespace {

const engine::RegisterComponent<UICheckButton> registerCheckButton("UICheckButton", [](engine::FieldTable<UICheckButton>& f) {
  f.Field("imgBg", &UICheckButton::imgBg);
  f.Setter<SpriteRef>("spNormalBg", [](UICheckButton& b, const SpriteRef& r) { b.spNormalBg = SpriteOf(r); }, &UICheckButton::spNormalBg);
  f.Setter<SpriteRef>("spSelectedBg", [](UICheckButton& b, const SpriteRef& r) { b.spSelectedBg = SpriteOf(r); }, &UICheckButton::spSelectedBg);
  f.Field("imgIcon", &UICheckButton::imgIcon);
  f.Field("imgSelectedIcon", &UICheckButton::imgSelectedIcon);
  f.Field("m_IsOn", &UICheckButton::m_IsOn);
});

}  // namespace

void UICheckButton::UpdateView() {
  if (engine::Image* bg = imgBg.get()) {
    if (!spNormalBg && !normalBgTaken_) spNormalBg = bg->sprite;
    normalBgTaken_ = true;
    if (spSelectedBg) bg->sprite = m_IsOn ? spSelectedBg : spNormalBg;
  }
  if (engine::Image* icon = imgIcon.get()) icon->node().SetActive(!m_IsOn);
  if (engine::Image* icon = imgSelectedIcon.get()) icon->node().SetActive(m_IsOn);
}

}  // namespace game
