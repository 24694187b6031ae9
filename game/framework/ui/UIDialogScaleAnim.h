// The pop animation of a dialog: its body grows from nothing on every show and,
// when hasHideAnim is set, shrinks away on hide before the dialog switches off.
// It adds its handlers to the dialog's onShow and onHide as the dialog's own
// animation, so they never count as a caller's hook.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"

namespace game {

class UIDialog;

class UIDialogScaleAnim : public engine::Component {
 public:
  engine::Handle<UIDialog> uiDialog;  // found on the same node when created
  engine::Handle<engine::Node> trans;  // the node that scales: the dialog's body, else this node
  bool hasShowAnim = true;
  bool hasHideAnim = false;
  float showAnimTime = 0.2f;
  float hideAnimTime = 0.2f;
  engine::Ease showAnimEase = engine::Ease::OutQuad;
  engine::Ease hideAnimEase = engine::Ease::OutQuad;

  void OnCreated() override;
  void OnShow();
  void OnHide();

 private:
  engine::TweenHandle hideTween_;
};

}  // namespace game
