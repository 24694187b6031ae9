/*
 * Puts the caller's texts into the labels and hands the answer to the callback through the base
 * dialog. The Show overloads build on the same setters and write the texts before the dialog
 * appears. The buttons are bound once, in OnCreate, and answer through Close.
 */
#include "game/screens/dialogs/DlgYesOrNo.h"

#include "engine/core/Node.h"
#include "engine//ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {

namespace {
// A layout may leave out a label; its text is then ignored.
void SetText(const engine::Handle<engine::TextLabel>& label, const std::string& value) {
  if (engine::TextLabel* l = label.get()) l->text = value;
}
}  // namespace

void DlgYesOrNo::StrTitle(const std::string& value) { SetText(txtTitle, value); }
void DlgYesOrNo::StrMsg(const std::string& value) { SetText(txtMsg, value); }
void DlgYesOrNo::StrYes(const std::string& value) { SetText(txtYes, value); }
void DlgYesOrNo::StrNo(const std::string& value) { SetText(txtNo, value); }

void DlgYesOrNo::OnCreate() {
  UIDialogYesOrNo::OnCreate();
  if (engine::Button* b = btnYes.get()) b->onClick.Add([this] { Close(true); }, this);
  if (engine::Button* b = btnNo.get()) b->onClick.Add([this] { Close(false); }, this);
}

// Changes the message alone. A caller that needs particular button texts must pass them, as an
// earlier question's may still be there.
void DlgYesOrNo::Show(const std::string& msg, std::function<void(bool)> callback) {
  StrMsg(msg);
  UIDialogYesOrNo::Show(std::move(callback));
}

void DlgYesOrNo::Show(const std::string& msg, const std::string& yes, const std::string& no,
                      std::function<void(bool)> callback) {
  StrMsg(msg);
  StrYes(yes);
  StrNo(no);
  UIDialogYesOrNo::Show(std::move(callback));
}

// With four strings the title comes first; with three, the first is the message.
void DlgYesOrNo::Show(const std::string& title, const std::string& msg, const std::string& yes, const std::string& no,
                      std::function<void(bool)> callback) {
  StrTitle(title);
  Show(msg, yes, no, std::move(callback));
}

}  // namespace game
