// The Android side of the device layer, over JNI: one-shot, prebaked and waveform
// vibrations through the activity's "vibrator" service, the API level, and a few
// system queries. The Android objects it needs (the player activity, the vibrator,
// the VibrationEffect class) are looked up on first use and kept for the process as
// global references. Main thread only, except the threaded waveform, which runs on
// its own worker (AltThread). Every Java exception is cleared and logged; nothing is
// thrown to callers. Compiled for Android, and for the JVM test on the desktop.
#pragma once
#include <jni.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace game::Platform::Native::Android {

class AndroidNativeBridge {
 public:
  // Settings.System "accelerometer_rotation" when auto-rotation is on.
  static constexpr int AutoRotationOn = 1;
  // The engine's player activity, whose static "currentActivity" is the running activity.
  static constexpr const char* kPlayerActivityClass = "org/lanerun/engine/PlayerActivity";

  // The numbers of Android's predefined effects.
  enum class PrebakedEffect : int { CLICK = 0, DOUBLE_CLICK = 1, TICK = 2, THUD = 3, POP = 4, HEAVY_CLICK = 5, RINGTONE = 6 };

  // A waveform request for the worker.
  struct AndroidVibrateThreadData {
    std::vector<int64_t> Pattern;  // milliseconds
    std::vector<int> Amplitudes;
    int Repeat = -1;  // index to repeat from; -1 none
  };

  // The Java runtime, from the library's JNI_OnLoad; nothing works before it is set.
  static void SetJavaVM(JavaVM* vm);
  // The operating-system description that holds the API level after its first dash
  // ("Android OS 10 / API-29 (QP1A.190711.020)"). Without one, or when it holds no
  // level, the level is Build.VERSION.SDK_INT.
  static void SetOperatingSystem(std::string description);
  // Stops the worker, releases the Android objects and forgets the API level; the next
  // use looks everything up again. Its inverse is the set-up on first use.
  static void Release();

  // The API level, read once and then cached. 0 when it cannot be read at all, which
  // takes the plain timed vibration every level has.
  static int AndroidSDKVersion();
  // Build.VERSION.SDK_INT; 0 with one log line when it cannot be read.
  static int GetSDKVersion();

  // The one-shot vibration the game uses: on level 25 or lower a plain timed vibration of
  // at least 50 ms (no amplitude); above, VibrationEffect.createOneShot(ms, amplitude).
  static void AndroidVibrate(int64_t milliseconds, int amplitude);
  // The plain timed vibration, vibrate(long).
  static void AndroidVibrate(int64_t milliseconds);
  // Below 26: 50 ms plain; 26 to 30: a one-shot of 50 ms at amplitude 10; above: the predefined effect.
  static void AndroidVibrate(PrebakedEffect prebaked);
  // A pattern of off/on durations; an empty pattern does nothing.
  static void AndroidVibrate(std::span<const int64_t> pattern, int repeat);
  // A pattern with amplitudes (ignored on level 25 or lower); either empty does nothing.
  // `threaded` hands it to the worker thread.
  static void AndroidVibrate(std::span<const int64_t> pattern, std::span<const int> amplitudes, int repeat, bool threaded);
  // VibrationEffect.createWaveform(pattern, amplitudes, repeat), then vibrate.
  static void AndroidVibrateNoThread(std::span<const int64_t> pattern, std::span<const int> amplitudes, int repeat);
  static void AndroidCancelVibrations();
  // Stops the waveform worker, if any, and forgets it.
  static void ClearThreads();
  static bool AndroidHasVibrator();
  // False on level 25 or lower, without asking.
  static bool AndroidHasAmplitudeControl();

  // Google Play services answers "available" (0) for the current activity.
  static bool IsPlayServicesAvailable();
  // WindowManager.getNotchHeight(orientation - 1); false and 0 when it cannot be asked.
  static void InitNotch(bool& isNotch, int& height, int orientation);
  static bool IsHarmonyOs() { return false; }
  // Settings.System "accelerometer_rotation" is AutoRotationOn.
  static bool IsDeviceAutoRotation();
  // The activity's moveTaskToBack(true).
  static void MoveTaskToBack();
};

// The current activity, its application context and that context's content resolver,
// looked up afresh at every call. Each result is a new local reference (nullptr on
// failure, with one log line) that the caller deletes.
class AndroidJavaObjectHelper {
 public:
  static jobject CurrentActivity(JNIEnv* env);
  static jobject ApplicationContext(JNIEnv* env);
  static jobject ContentResolver(JNIEnv* env);
};

}  // namespace game::Platform::Native::Android
