/*
 * Works out which state a pressable widget is in and passes that state's colour to its target
 * graphic. The event handlers record whether the pointer is inside, pressed or the widget
 * selected, then call ApplyState, which asks currentState for the state to show. LateUpdate
 * applies it again because interactability can change without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(node()).interactable; }

// The order of the tests is the priority: a widget that is selected, hovered and held shows as
// pressed, and one that is selected and hovered shows as selected.
SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyState() {
  Graphic* target = targetGraphic.get();
  if (!target) return;
  switch (currentState()) {
    case SelectionState::Normal: target->SetStateColor(colors.normalColor); break;
    case SelectionState::Highlighted: target->SetStateColor(colors.highlightedColor); break;
    case SelectionState::Pressed: target->SetStateColor(colors.pressedColor); break;
    case SelectionState::Selected: target->SetStateColor(colors.selectedColor); break;
    case SelectionState::Disabled: target->SetStateColor(colors.disabledColor); break;
  }
}

void Selectable::OnSelect() {
  selected_ = true;
  ApplyState();
}

void Selectable::OnDeselect() {
  selected_ = false;
  ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& event) {
  if (event.button != PointerButton::Left) return;
  pointerDown_ = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& event) {
  if (event.button != PointerButton::Left) return;
  pointerDown_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyState();
}

void Selectable::OnEnabled() {
  // The lookup runs only while the handle is empty, so a graphic assigned by hand is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyState();
}

void Selectable::OnDisabled() {
  // Clearing the pointer flags keeps a widget disabled in mid-press from coming back pressed. The
  // selected flag is kept.
  pointerInside_ = pointerDown_ = false;
  if (Graphic* target = targetGraphic.get()) target->SetStateColor(colors.normalColor);
}

void Selectable::LateUpdate() { ApplyState(); }

}  // namespace engine
