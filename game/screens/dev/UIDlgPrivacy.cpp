/*
 * Shows one of two localised texts in a single body label. Opening, the two text buttons and a
 * language switch all go through ShowText, which remembers the key for the next lookup.
 */
#include "game/screens/dev/UIDlgPrivacy.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalManager.h"

namespace game {

namespace {
constexpr const char* kPolicyKey = "UIDlgPrivacy/PolicyText";
constexpr const char* kTermsKey = "UIDlgPrivacy/TermsText";
}  // namespace

void UIDlgPrivacy::Show() {
  UIDialogNormal::Show();
  ShowText(kPolicyKey);
}

void UIDlgPrivacy::ShowText(const char* key) {
  // Only the pointer is kept, so a key must outlive the dialog, as the string constants above do.
  _shownKey = key;
  if (engine::TextLabel* body = txtBody.get()) body->text = LocalManager::Instance().GetLocalText(key);
}

void UIDlgPrivacy::OnStarted() {
  if (engine::Button* b = btnPrivacyPolicy.get()) b->onClick.Add([this] { ShowText(kPolicyKey); }, this);
  if (engine::Button* b = btnTeamsOfService.get()) b->onClick.Add([this] { ShowText(kTermsKey); }, this);
  if (engine::Button* b = btnAeree.get()) b->onClick.Add([this] { Close(); }, this);
  // The label holds finished text, not a key, so a new language needs a fresh lookup.
  LocalManager::Instance().OnUpdateEvents.Add([this] { ShowText(_shownKey); }, this);
}

}  // namespace game
