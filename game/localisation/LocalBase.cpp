/*
 * Keeps a label's text in step with the current language. Starting registers the component once
 * and then labels it; removal may run repeatedly, as the flag lets only the first call through.
 */
#include "game/localisation/LocalBase.h"

#include "game/localisation/LocalManager.h"

namespace game {

LocalBase::~LocalBase() { OnRemove(); }

void LocalBase::OnStart() {
  if (!registered_) {
    LocalManager::Instance().AddItem(this);
    registered_ = true;
  }
  UpdateInfo();
}

void LocalBase::OnRemove() {
  if (!registered_) return;
  LocalManager::Instance().RemoveItem(this);
  registered_ = false;
}

void Local_Text::OnCreate(ILocalTextTarget* label) {
  _uiText = label;
  if (_uiText && Key.empty()) Key = _uiText->GetText();
}

void Local_Text::UpdateInfo() {
  if (!_uiText || Key.empty()) return;
  // The current text goes in as the default, so a missing key writes the same text back.
  _uiText->SetText(LocalManager::Instance().GetLocalText(Key, _uiText->GetText()));
}

}  // namespace game
