// A switch whose handle slides between two rest positions that mirror each other
// about x = 0: a click of the primary pointer button flips it, the backgrounds and
// icons show the state, and onValueChanged reports changes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"
#include "game/framework/ui/UITwoStateButton.h"

namespace engine {
class Image;
}

namespace game {

class UISwitchToggle : public UITwoStateButton {
 public:
  engine::Handle<engine::Image> imgBgOn;
  engine::Handle<engine::Image> imgBgOff;
  engine::Handle<engine::Image> imgHandle;
  float handleMoveTime = 0.2f;
  engine::Ease handleMoveEase = engine::Ease::OutQuad;
  engine::Handle<engine::Image> imgIconOn;
  engine::Handle<engine::Image> imgIconOff;

 private:
  void UpdateView() override;

  // The handle's distance from 0 at rest, taken before its first move, so a flip in the
  // middle of a move still travels all the way.
  float handleRestX_ = -1.0f;
  engine::TweenHandle handleMove_;
};

}  // namespace game
