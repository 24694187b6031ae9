// Base of the widgets the player presses: buttons, toggles and sliders. It
// knows whether it may be used (its own flag and the canvas groups above it)
// and tints its target graphic by state: normal, highlighted (pointer over
// it), pressed, selected (gamepad focus) or disabled.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // tinted by state; the graphic on this node when not set
  ColorBlock colors;

  // Its own flag, and every canvas group above it allows interaction.
  bool IsInteractable() const;
  SelectionState currentState() const;

  // The select and deselect notices (gamepad focus); they change only the look.
  void OnSelect();
  void OnDeselect();
  bool isSelected() const { return selected_; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerEnter(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;

  void OnEnabled() override;
  void OnDisabled() override;
  // Follows changes of `interactable` and of the groups above.
  void LateUpdate() override;

 protected:
  void ApplyState();

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

}  // namespace engine
