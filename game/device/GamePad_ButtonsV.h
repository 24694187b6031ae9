// Moves a gamepad selection up and down over a column of buttons, reports each
// change of selection and clicks the selected one on Submit. Put it on a panel:
// it takes the commands while its object is active.
#pragma once
#include "engine/core/Signal.h"
#include "game/device/GamePadButtonList.h"

namespace game {

class GamePad_ButtonsV : public GamePadButtonList {
 public:
  // Raised before each change of selection with the old and the new one (either may be nullptr).
  engine::Signal<engine::Button*, engine::Button*> onSelectButton;

  void OnUpClick() override { MovePrevious(); }
  void OnDownClick() override { MoveNext(); }

  // Selects defButton (none clears the selection) when the list has buttons, then takes the commands.
  void OnEnabled() override;

 protected:
  void OnSelectionChanging(engine::Button* previous, engine::Button* next) override {
    onSelectButton.Invoke(previous, next);
  }
};

}  // namespace game
