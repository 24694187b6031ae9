/*
 * Runs a dialog's show and hide events around the panel's own switching. Handlers run
 * synchronously, in the order they were added, so each event finishes before Show or Hide
 * continues.
 */
#include "game/framework/ui/UIDialog.h"

#include <algorithm>

namespace game {

void DialogEvent::Add(Handler handler, DialogHandlerKind kind) {
  if (handler) handlers_.emplace_back(std::move(handler), kind);
}

void DialogEvent::Set(Handler handler) {
  handlers_.clear();
  Add(std::move(handler));
}

void DialogEvent::ClearHooks() {
  std::erase_if(handlers_, [](const auto& h) { return h.second == DialogHandlerKind::Hook; });
}

bool DialogEvent::HasHooks() const {
  return std::any_of(handlers_.begin(), handlers_.end(), [](const auto& h) { return h.second == DialogHandlerKind::Hook; });
}

void DialogEvent::Invoke() { Raise(false); }

void DialogEvent::InvokeHooks() { Raise(true); }

void DialogEvent::Raise(bool hooksOnly) {
  if (handlers_.empty()) return;
  // A copy: handlers clear the event, add to it, or destroy the dialog that holds it.
  const std::vector<std::pair<Handler, DialogHandlerKind>> raised = handlers_;
  for (const auto& [handler, kind] : raised)
    if (!hooksOnly || kind == DialogHandlerKind::Hook) handler();
}

void UIDialog::OnCreate() {
  // Must precede the base call, which copies defaultShow into the node's active flag.
  defaultShow = false;
  UIPanel::OnCreate();
}

void UIDialog::Show() {
  UIPanel::Show();
  onShow.Invoke();
  node().SetAsLastSibling();
}

void UIDialog::Hide() {
  if (IsDestroyed() || !node().activeSelf()) return;
  // Comes before the event because the scale animation's onHide handler reactivates the node to
  // play; the reverse order would switch it off again.
  UIBase::Hide();
  onHide.Invoke();
}

}  // namespace game
