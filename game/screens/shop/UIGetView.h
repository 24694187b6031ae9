// The reveal panel for a newly won character or board: its name, the character preview
// and a turning glow. A click closes it, and closing gives the preview back to the screen
// below (the skins screen, the results) or releases it.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Node;
class RawImage;
class TextLabel;
}  // namespace engine

namespace game {

class UIGetView : public UIPanel, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::RawImage> actorView;
  engine::Handle<engine::TextLabel> txtName;
  engine::Handle<engine::Node> transGlow;
  float rotateSpeed = -15.0f;  // degrees per second

  using UIPanel::Show;
  // A character in Normal mode with its decorations, or a board in OnBoard mode without.
  void Show(const std::string& name, bool board);
  void Hide() override;

  void OnPointerClick(engine::PointerEventData& event) override;
  void Update() override;
};

}  // namespace game
