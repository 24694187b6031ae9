// The vibration switch and the one call the game vibrates through. The switch is
// a static, on from process start, kept in the preference "vibration_enabled"
// (1 on, 0 off): read once when the component starts and written at every change.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class VibrationManager : public engine::Component {
 public:
  static constexpr const char* kPrefKey = "vibration_enabled";

  // The object survives scene switches.
  bool dontDestroy = true;

  static bool isEnabled() { return _isEnabled; }
  // Sets the switch and stores it in the preference at once.
  static void isEnabled(bool value);

  // Vibrates for `milliseconds` at `amplitude` (1 to 255) when the switch is on; otherwise nothing.
  static void Vibrate(int64_t milliseconds, int amplitude);

  // Keeps the object when asked, then reads the switch from the preference (default on)
  // and writes it back.
  void OnStarted() override;

 private:
  static inline bool _isEnabled = true;
};

}  // namespace game
