// The native library's entry when Java loads it: the bridge learns the Java VM, and
// the game's vibrations go to the Android vibrator from then on.
#include <jni.h>

#include "game/device/VibrationBackend.h"
#include "game/device/android/AndroidNativeBridge.h"
#include "game/device/android/AndroidVibration.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  using game::Platform::Native::Android::AndroidNativeBridge;
  using game::Platform::Native::Android::AndroidVibration;
  AndroidNativeBridge::SetJavaVM(vm);
  static AndroidVibration vibration;
  game::VibrationBackend::Set(&vibration);
  return JNI_VERSION_1_6;
}
