// Makes a world sprite react to the pointer: it lights up (another sprite,
// a yellow tint) while pressed, returns to how it was authored when released,
// and raises OnClick on a click.
#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class SpriteClicker : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::SpriteRenderer> spriteRenderer;  // this node's, taken when created
  std::shared_ptr<engine::Sprite> defaultSprite;
  glm::vec4 defaultColor{1.0f};
  std::shared_ptr<engine::Sprite> lightSprite;  // optional: shown while pressed
  glm::vec4 lightColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  std::function<void()> OnClick;

  void OnCreated() override;
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void OnPointerClick(engine::PointerEventData& event) override;
};

}  // namespace game
