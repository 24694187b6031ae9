// A button: raises onClick when the left button (or a touch) clicks it while it is interactable.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& event) override;
};

}  // namespace engine
