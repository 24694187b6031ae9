// The privacy dialog: the privacy policy, the terms of service and an agree button.
// The game has no policy pages to open, so the first two show their text in the
// dialog's body and agreeing closes the dialog through its callback.
#pragma once
#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class UIDlgPrivacy : public UIDialogNormal {
 public:
  engine::Handle<engine::Button> btnPrivacyPolicy;
  engine::Handle<engine::Button> btnTeamsOfService;
  engine::Handle<engine::Button> btnAeree;
  engine::Handle<engine::TextLabel> txtBody;

  using UIDialogNormal::Show;
  // Opens on the privacy policy's text.
  void Show() override;

  void OnStarted() override;

 private:
  void ShowText(const char* key);

  const char* _shownKey = "UIDlgPrivacy/PolicyText";  // the body's text, read again on a language switch
};

}  // namespace game
