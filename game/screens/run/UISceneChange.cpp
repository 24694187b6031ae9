/*
 * Fades an image in by tweening its alpha from 0 to 1, and can schedule its own hiding after a
 * given time.
 */
#include "game/screens/run/UISceneChange.h"

#include "engine/core/Node.h"
#include "engine//motion/Tween.h"
#include "engine/ui/Image.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/GameEngine.h"
#include "game/framework/effects/EffectManager.h"

namespace game {

void UISceneChange::Show() {
  UIDialog::Show();
  if (engine::Image* black = image.get()) {
    // Alpha goes back to 0 so that a repeated showing fades again instead of starting opaque.
    black->color.a = 0.0f;
    engine::Tween::To(
        black, [black] { return black->color.a; }, [black](float a) { black->color.a = a; }, 1.0f, 0.5f)
        .SetEase(engine::Ease::OutQuad);
  }
}

void UISceneChange::Show(float keepTime) {
  Show();
  // The delay starts along with the fade, not after it, so the fading time counts towards
  // keepTime.
  DelayExtend::DelayDoAction(*this, keepTime, [this] { Hide(); });
}

}  // namespace game
