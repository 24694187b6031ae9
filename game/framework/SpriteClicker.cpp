/*
 * Swaps a sprite renderer's look on pointer press and release, and forwards clicks to a callback.
 * The authored sprite and colour are read once at creation, and each release writes those values
 * back. With no renderer the press and release handlers do nothing, while clicks still reach
 * OnClick.
 */
#include "game/framework/SpriteClicker.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/RenderContent.h"

namespace game {

void SpriteClicker::OnCreated() {
  engine::SpriteRenderer* renderer = node().GetComponent<engine::SpriteRenderer>();
  if (!renderer) {
    engine::LogWarning("SpriteClicker: " + node().Path() + " has no sprite renderer to light up");
    return;
  }
  spriteRenderer = engine::Handle<engine::SpriteRenderer>(renderer);
  defaultSprite = renderer->sprite;
  defaultColor = renderer->color;
}

void SpriteClicker::OnPointerDown(engine::PointerEventData&) {
  engine::SpriteRenderer* renderer = spriteRenderer.get();
  if (!renderer) return;
  // Without a light sprite only the colour changes; the release makes the same test, so the sprite
  // is then left alone.
  if (lightSprite) renderer->sprite = lightSprite;
  renderer->color = lightColor;
}

void SpriteClicker::OnPointerUp(engine::PointerEventData&) {
  engine::SpriteRenderer* renderer = spriteRenderer.get();
  if (!renderer) return;
  if (lightSprite) renderer->sprite = defaultSprite;
  renderer->color = defaultColor;
}

void SpriteClicker::OnPointerClick(engine::PointerEventData&) {
  if (OnClick) OnClick();
}

}  // namespace game
