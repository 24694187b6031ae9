/*
 * Shows how much of a currency is missing and offers a way to get more. The base class formats the
 * message and remembers the amount, so a language switch can rewrite it. The key and token
 * variants also disable a showing revive dialog while they are open and enable it again on hide.
 */
#include "game/screens/shop/UIDlgGetCurrency.h"

#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/player/GameManager.h"
#include "game/screens/run/UIDlgRevive.h"
#include "game/screens/shop/ShopText.h"

namespace game {

void UIDlgGetCurrency::OnCreate() {
  UIDialog::OnCreate();
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  if (engine::Button* b = btnWatch.get()) b->onClick.Add([this] { WatchAd(); }, this);
  // A language switch while the dialog shows rewrites its message too.
  LocalManager::Instance().OnUpdateEvents.Add(
      [this] {
        if (IsShowing()) ShowNeeded();
      },
      this);
}

std::string UIDlgGetCurrency::NeededKey() const { return std::string(ShortClassName()) + "/Needed"; }

// The label's text is captured once, before ShowNeeded overwrites it. Taken later, "Need {0}"
// would already read "Need 30" and a second show with 50 could not fill it in.
void UIDlgGetCurrency::Show(int needed) {
  UIDialog::Show();
  engine::TextLabel* label = txtNeeded.get();
  // The template's text is only the fallback of a language without the message.
  if (_templateFormat.empty() && label) _templateFormat = label->text;
  _needed = needed;
  ShowNeeded();
}

void UIDlgGetCurrency::ShowNeeded() {
  neededStrFormat = LocalText(NeededKey(), _templateFormat);
  if (engine::TextLabel* label = txtNeeded.get()) label->text = engine::Format(neededStrFormat, _needed);
}

// Does nothing unless the revive dialog is on screen, so these dialogs also work where no revive
// is pending.
void UIDlgGetCurrency::SetReviveEnabled(bool enabled) {
  if (!UISystem::haveInstance()) return;
  UIDlgRevive* revive = UISystem::Instance()->FindUI<UIDlgRevive>();
  if (revive && revive->IsShowing()) revive->SetEnabled(enabled);
}

void UIDlgGetGold::WatchAd() { GameManager::WatchAd_AddGold(); }

void UIDlgGetKey::Show(int needed) {
  UIDlgGetCurrency::Show(needed);
  SetReviveEnabled(false);
}

void UIDlgGetKey::Hide() {
  UIDialog::Hide();
  SetReviveEnabled(true);
}

void UIDlgGetKey::WatchAd() { GameManager::WatchAd_AddKey(); }

void UIDlgGetToken::Show(int needed) {
  UIDlgGetCurrency::Show(needed);
  SetReviveEnabled(false);
}

void UIDlgGetToken::Hide() {
  UIDialog::Hide();
  SetReviveEnabled(true);
}

void UIDlgGetToken::WatchAd() {
  // Hiding first also enables the revive dialog again, through this class's Hide.
  Hide();
  if (!UISystem::haveInstance()) return;
  UISystem::Instance()->LoadUI("UIDailyHighScore", [] {
    // Checked again because the callback may run after the load, when the UI system could be gone.
    if (!UISystem::haveInstance()) return;
    if (UIPanel* panel = UISystem::Instance()->FindUI("UIDailyHighScore")) panel->Show();
  });
}

}  // namespace game
