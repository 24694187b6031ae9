// The retry dialog after a run on a map with a daily play limit: the plays left and
// the key price, the free play while one is left, else the paid play for keys. The
// advert play grants nothing.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIDialog.h"
#include "game/screens/events/ScreenInputFocus.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class UIDlgSewerRestart : public UIDialog, public ScreenInputFocus {
 public:
  engine::Handle<engine::TextLabel> textPlayCount;
  engine::Handle<engine::TextLabel> textKeyNeed;
  engine::Handle<engine::Button> btnKeyPlay;
  engine::Handle<engine::Button> btnAdPlay;
  engine::Handle<engine::Node> GoConnetError;
  // The free play, shown while one is left today.
  engine::Handle<engine::Button> btnCheckPlay;
  engine::Handle<engine::Button> btnClose;

  // Fills the counts of the current run's map and binds the plays anew.
  void Show() override;
  // Hides the dialog and the results and runs the current map again.
  void ChangeMapAndPlay();

  void OnEnabled() override { TakeInputFocus(); }
  void OnDisabled() override { ReleaseInputFocus(); }

 protected:
  void OnCreate() override;
  void CloseByCancel() override { Hide(); }
  std::vector<engine::Button*> FocusButtons() const override;
};

}  // namespace game
