/*
 * Wires the demo's buttons when each panel is created. UIDemo shows the full panel, whose buttons
 * open the dialog and the popup, and the dialog's answer travels back through the callback given
 * to Show.
 */
#include "game/demo/UIDemoPanels.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"

namespace game {

void UIDemoFull::OnCreate() {
  UIFullPanel::OnCreate();
  if (engine::Button* b = btnDialog.get())
    b->onClick.Add(
        [this] {
          UIDemoDialog* dialog = UISystem::Instance()->ShowPanel<UIDemoDialog>();
          if (!dialog) return;
          dialog->Show([this](bool yes) {
            // Stored before the label is looked up, so the answer is kept even when txtResult is
            // empty.
            lastAnswer = yes ? "Yes" : "No";
            if (engine::TextLabel* label = txtResult.get()) label->text = "Answer: " + lastAnswer;
          });
        },
        this);
  if (engine::Button* b = btnPopup.get()) b->onClick.Add([] { UISystem::Instance()->ShowPanel<UIDemoPopup>(); }, this);
}

void UIDemoDialog::OnCreate() {
  UIDialogYesOrNo::OnCreate();
  if (engine::Button* b = btnYes.get()) b->onClick.Add([this] { Close(true); }, this);
  if (engine::Button* b = btnNo.get()) b->onClick.Add([this] { Close(false); }, this);
}

void UIDemoPopup::OnCreate() {
  UIDialog::OnCreate();
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
}

void UIDemoPopup::Hide() {
  // The close button's Hide() also lands here, so a set hook has to close the popup itself if it
  // should go away.
  if (onHide.HasHooks()) {
    onHide.InvokeHooks();
    return;
  }
  UIDialog::Hide();
}

void UIDemo::OnStarted() {
  if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UIDemoFull>();
}

}  // namespace game
