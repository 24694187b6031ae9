// An element that the gamepad can focus: it shows its selection mark while
// selected. The settings dialog and the upgrades screen move the focus.
#pragma once
#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Image;
}

namespace game {

class IGamePadItem {
 public:
  virtual ~IGamePadItem() = default;
  virtual void OnSelected() = 0;
  virtual void OnUnSelected() = 0;
};

class UIGamePadItem : public UIBase, public IGamePadItem {
 public:
  // Shows or hides the selection mark's object, when there is a mark.
  void OnSelected() final;
  void OnUnSelected() final;

  engine::Handle<engine::Image> imgSelected;  // the selection mark; set in the template
};

}  // namespace game
