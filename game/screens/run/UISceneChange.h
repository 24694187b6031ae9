// The black fade shown when a run is lost.
#pragma once
#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class Image;
}

namespace game {

class UISceneChange : public UIDialogNormal {
 public:
  engine::Handle<engine::Image> image;

  using UIDialogNormal::Show;
  // Fades to black in 0.5 s.
  void Show() override;
  // Fades to black, and the dialog hides keepTime seconds of game time later.
  void Show(float keepTime);
};

}  // namespace game
