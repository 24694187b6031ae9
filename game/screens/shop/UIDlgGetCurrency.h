// The three missing-amount dialogs: gold, keys and tokens. Each shows the missing amount
// in its message and offers an advert (which grants nothing); the token one sends the
// player to the daily high-score panel instead, where tokens are earned. The key and token
// dialogs hold a showing revive dialog's countdown while they are open.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class UIDlgGetCurrency : public UIDialog {
 public:
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Button> btnWatch;
  // The message; its localised text holds {0} for the missing amount.
  engine::Handle<engine::TextLabel> txtNeeded;
  // The message format, read from the label's localised text at every show so that a
  // language switch never leaves a stale one.
  std::string neededStrFormat;

  using UIDialog::Show;
  virtual void Show(int needed);
  virtual void WatchAd() = 0;

 protected:
  UIDlgGetCurrency() = default;
  void OnCreate() override;
  // The localisation key of the message, "" when the template text is the format.
  std::string NeededKey() const;
  void SetReviveEnabled(bool enabled);

 private:
  // The message in the current language, for the amount last shown.
  void ShowNeeded();

  std::string _templateFormat;
  int _needed = 0;
};

class UIDlgGetGold : public UIDlgGetCurrency {
 public:
  void WatchAd() override;
};

class UIDlgGetKey : public UIDlgGetCurrency {
 public:
  void Show(int needed) override;
  void Hide() override;
  void WatchAd() override;
};

class UIDlgGetToken : public UIDlgGetCurrency {
 public:
  void Show(int needed) override;
  void Hide() override;
  // Hides itself and shows the daily high-score panel.
  void WatchAd() override;
};

}  // namespace game
