// A button: raises onClick when the left button (or a touch) clicks it while it is interactable.
#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;

  void OnPointerClick(PointerEventData& event) override;
};

}  // namespace engine
