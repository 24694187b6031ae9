// Sends the game's vibrations to the Android vibrator. The library's JNI_OnLoad
// (AndroidStartup.cpp) installs it once the Java VM is known.
#pragma once
#include "game/device/VibrationBackend.h"
#include "game/device/android/AndroidNativeBridge.h"

namespace game::Platform::Native::Android {

class AndroidVibration final : public VibrationBackend {
 public:
  void Vibrate(int64_t milliseconds, int amplitude) override { AndroidNativeBridge::AndroidVibrate(milliseconds, amplitude); }
};

}  // namespace game::Platform::Native::Android
