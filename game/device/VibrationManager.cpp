/*
 * Passes vibration calls on to the installed backend while a static switch is on; Vibrate reads
 * only that static, never the preference.
 */
#include "game/device/VibrationManager.h"

#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "game/device/VibrationBackend.h"

namespace game {

void VibrationManager::isEnabled(bool value) {
  _isEnabled = value;
  engine::Prefs::Shared().SetInt(kPrefKey, value ? 1 : 0);
}

void VibrationManager::Vibrate(int64_t milliseconds, int amplitude) {
  if (!_isEnabled) return;
  VibrationBackend::Current().Vibrate(milliseconds, amplitude);
}

void VibrationManager::OnStarted() {
  if (dontDestroy) node().DontDestroyOnLoad();
  // Any stored number above 0 counts as on, and the setter writes it back as 1.
  isEnabled(engine::Prefs::Shared().GetInt(kPrefKey, 1) > 0);
}

}  // namespace game
