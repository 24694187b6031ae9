// Where a one-shot vibration goes: the Android vibrator on a phone (android/
// installs it), the rumble of the connected gamepads on the desktop (the
// default: nothing happens without a gamepad), or a test's recorder.
#pragma once
#include <cstdint>

namespace game {

class VibrationBackend {
 public:
  virtual ~VibrationBackend() = default;

  // The installed backend, or the desktop's gamepad rumble.
  static VibrationBackend& Current();
  // Installs a backend (nullptr restores the gamepad rumble); returns the previous one.
  static VibrationBackend* Set(VibrationBackend* backend);

  // Vibrates for `milliseconds` at `amplitude` (1 to 255, the phone's scale).
  virtual void Vibrate(int64_t milliseconds, int amplitude) = 0;
};

// Rumbles every gamepad that SDL has open, both motors at the amplitude's share
// of full strength; nothing when SDL's game-controller subsystem is not running.
class GamepadRumble final : public VibrationBackend {
 public:
  void Vibrate(int64_t milliseconds, int amplitude) override;
};

}  // namespace game
