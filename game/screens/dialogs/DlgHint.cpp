/*
 * Shows a toast and starts the timer that hides it; the overload with a message sets the text
 * first, then goes through the plain Show.
 */
#include "game/screens/dialogs/DlgHint.h"

#include "engine/core/Node.h"
#include "engine//ui/TextLabel.h"
#include "game/device/VibrationManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/GameEngine.h"
#include "game/framework/effects/EffectManager.h"

namespace game {

void DlgHint::Show() {
  UIDialog::Show();
  // A new toast restarts the 1 s: the earlier pending hide is cancelled.
  StopAllRoutines();
  // Must follow the cancel, which would otherwise stop this hide too. Shows at 0 s and 0.8 s give
  // one hide at 1.8 s.
  DelayExtend::DelayDoAction(*this, 1.0f, [this] { Hide(); });
}

void DlgHint::Show(const std::string& msg) {
  if (engine::TextLabel* label = txtHint.get()) label->text = msg;
  Show();
  if (AudioManager::haveInstance()) AudioManager::Instance()->PlayAudio("ui_wrong", 0, AudioChannel::None);
  VibrationManager::Vibrate(50, 50);
}

}  // namespace game
