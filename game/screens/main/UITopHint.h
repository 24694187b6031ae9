// A toast that slides in from the top edge, stays a few seconds and slides out.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/motion/Ease.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class TextLabel;
}

namespace game {

class UITopHint : public UIPanel {
 public:
  engine::Handle<engine::TextLabel> txtHint;
  float showPosY = -220.0f;  // anchored y
  float hidePosY = 20.0f;
  float showTime = 1.0f;
  float keepTime = 2.0f;
  float hideTime = 1.0f;
  engine::Ease showEase = engine::Ease::OutQuad;
  engine::Ease hideEase = engine::Ease::InQuad;

  void Show() override;
  void Show(const std::string& text);

 private:
  engine::Routine Slide();
};

}  // namespace game
