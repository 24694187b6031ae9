// The new-best-score screen over the results; a click anywhere closes it.
#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ui/UIFullPanel.h"

namespace engine {
class RawImage;
class TextLabel;
}  // namespace engine

namespace game {

class UIHighScore : public UIFullPanel, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::RawImage> actorView;
  engine::Handle<engine::TextLabel> txtScore;

  using UIFullPanel::Show;
  void Show(int highScore);
  void Hide() override;

  void OnPointerClick(engine::PointerEventData& event) override;
};

}  // namespace game
