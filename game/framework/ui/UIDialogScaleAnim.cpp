/*
 * Hooks a scale tween into a dialog's show and hide events. Without a dialog or a body no handlers
 * are added, so nothing animates by itself. The running hide tween is kept so that a new show can
 * cancel it.
 */
#include "game/framework/ui/UIDialogScaleAnim.h"

#include "engine/core/Node.h"
#include "game/framework/ui/UIDialog.h"

namespace game {

void UIDialogScaleAnim::OnCreated() {
  UIDialog* dialog = GetComponent<UIDialog>();
  uiDialog = dialog;
  engine::Node* body = dialog ? dialog->transDlg.get() : nullptr;
  if (!body) {
    trans = &node();
    return;
  }
  trans = body;
  // The handlers live in the dialog's events, so they hold a handle and do nothing once this
  // component is gone.
  const engine::Handle<UIDialogScaleAnim> self(this);
  dialog->onShow.Add(
      [self] {
        if (UIDialogScaleAnim* anim = self.get()) anim->OnShow();
      },
      DialogHandlerKind::Animation);
  dialog->onHide.Add(
      [self] {
        if (UIDialogScaleAnim* anim = self.get()) anim->OnHide();
      },
      DialogHandlerKind::Animation);
}

void UIDialogScaleAnim::OnShow() {
  engine::Node* body = trans.get();
  // A show during the hide animation keeps the dialog: the hide must not switch it off afterwards.
  if (hideTween_) {
    hideTween_.Kill();
    // The interrupted tween may have left the body partly shrunk; with hasShowAnim off nothing
    // else would restore its size.
    if (body) body->transform().SetLocalScale(glm::vec3(1.0f));
  }
  if (!hasShowAnim || !body) return;
  body->transform().SetLocalScale(glm::vec3(0.0f));
  engine::Tween::Scale(body->transform(), 1.0f, showAnimTime).SetEase(showAnimEase);
}

void UIDialogScaleAnim::OnHide() {
  engine::Node* body = trans.get();
  if (!hasHideAnim || !body) return;
  // The dialog may already have switched this node off, so it is reactivated until the tween
  // completes.
  node().SetActive(true);
  const engine::Handle<engine::Node> self(&node());
  hideTween_ = engine::Tween::Scale(body->transform(), 0.0f, hideAnimTime).SetEase(hideAnimEase).OnComplete([self] {
    if (engine::Node* n = self.get()) n->SetActive(false);
  });
}

}  // namespace game
