// Dialogs: panels drawn on the dialog canvas, never visible at creation, with a
// show and a hide event. The three callback dialogs report one result through
// the callback given to Show(callback): none, yes or no, or a selected index.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIBase.h"

namespace game {

// Who added a handler to a dialog event. The dialog's own pop animation adds
// Animation handlers; everything a caller adds is a Hook. Popups that run their
// hooks in place of closing ask HasHooks, so the animation never keeps them open.
enum class DialogHandlerKind { Hook, Animation };

// A multicast notice without arguments, as a dialog's onShow and onHide.
class DialogEvent {
 public:
  using Handler = std::function<void()>;

  // Adds a handler after the others.
  void Add(Handler handler, DialogHandlerKind kind = DialogHandlerKind::Hook);
  // Replaces every handler (the dialog's animation too) with this one; an empty one clears.
  void Set(Handler handler);
  void Clear() { handlers_.clear(); }
  // Removes every caller's hook; the dialog's own animation stays for its later shows.
  void ClearHooks();

  bool HasHandlers() const { return !handlers_.empty(); }
  // Whether a caller's hook is set; the dialog's own animation does not count.
  bool HasHooks() const;

  // Calls the handlers present when it is raised, in order; a handler may change the
  // event (clear it, add to it) or hide and show the dialog again.
  void Invoke();
  // The same for the callers' hooks only: what a popup runs in place of hiding, when its
  // own hide animation must not play.
  void InvokeHooks();

 private:
  void Raise(bool hooksOnly);

  std::vector<std::pair<Handler, DialogHandlerKind>> handlers_;
};

class UIDialog : public UIPanel {
 public:
  // The dialog's body, which the pop animation scales; set in the template.
  engine::Handle<engine::Node> transDlg;
  DialogEvent onShow;
  DialogEvent onHide;

  // Shows the dialog, raises onShow, then moves it in front of the other dialogs.
  void Show() override;
  // Nothing when the dialog is not showing (then onHide is not raised); otherwise hides it
  // and raises onHide.
  void Hide() override;

 protected:
  UIDialog() = default;
  // Forces defaultShow off first: a dialog never starts visible.
  void OnCreate() override;
};

namespace detail {
// Takes the pending callback off the dialog before hiding it and calling it, so a
// callback (or an onHide hook) that shows the dialog again keeps its own new callback.
template <class Callback, class... Result>
void CloseDialog(UIDialog& dialog, Callback& pending, Result... result) {
  Callback callback = std::exchange(pending, nullptr);
  dialog.Hide();
  if (callback) callback(result...);
}
}  // namespace detail

// Callback dialogs: Show(callback) shows the dialog and stores the callback, replacing a
// pending one (which is then never called); Close hides the dialog and then calls the
// pending callback once, also when the dialog was hidden already.
class UIDialogNormal : public UIDialog {
 public:
  using UIDialog::Show;
  virtual void Show(std::function<void()> callback) {
    Show();
    _callback = std::move(callback);
  }
  virtual void Close() { detail::CloseDialog(*this, _callback); }

 protected:
  UIDialogNormal() = default;
  std::function<void()> _callback;
};

class UIDialogYesOrNo : public UIDialog {
 public:
  using UIDialog::Show;
  virtual void Show(std::function<void(bool)> callback) {
    Show();
    _callbackYesOrNo = std::move(callback);
  }
  virtual void Close(bool yes) { detail::CloseDialog(*this, _callbackYesOrNo, yes); }

 protected:
  UIDialogYesOrNo() = default;
  std::function<void(bool)> _callbackYesOrNo;
};

class UIDialogSelect : public UIDialog {
 public:
  using UIDialog::Show;
  virtual void Show(std::function<void(int)> callback) {
    Show();
    _callbackSelect = std::move(callback);
  }
  virtual void Close(int selected) { detail::CloseDialog(*this, _callbackSelect, selected); }

 protected:
  UIDialogSelect() = default;
  std::function<void(int)> _callbackSelect;
};

}  // namespace game
