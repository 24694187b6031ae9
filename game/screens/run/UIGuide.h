// The tutorial overlay: a swipe arrow with a short localised hint, the double-tap
// step that reveals the HUD's board button, free text, and the end of the tutorial.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"
#include "game/run/RunTypes.h"

namespace engine {
class TextLabel;
}

namespace game {

class UIGuide : public UIPanel {
 public:
  engine::Handle<engine::TextLabel> txtArrowText;
  engine::Handle<engine::TextLabel> txtGuideText;

  void ShowGuide(GuideType gType, const std::string& text);
  // Switched off directly, without the animator.
  void Hide() override;
};

}  // namespace game
