/*
 * Redraws the button from m_IsOn. The normal sprite is captured before the first swap, and without
 * a selected sprite the background image is left alone.
 */
#include "game/framework/ui/UICheckButton.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace game {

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
