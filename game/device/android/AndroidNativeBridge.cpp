/*
 * Drives the Android vibrator and answers a few device queries through JNI. Vibration calls take
 * the thread's environment from ReadyEnv, which fills the shared Bridge state on first use, and
 * the AndroidVibrate overloads with a choice of form pick plain vibration or a VibrationEffect by
 * API level. Threaded waveforms are copied to an AltThread worker, which attaches itself to the
 * Java VM and plays them through AndroidVibrateNoThread. SetJavaVM has to come first, since
 * without a VM Env returns nullptr and the call gives up. Failed clears and logs Java exceptions,
 * so callers see only a neutral result such as false or 0.
 */
#include "game/device/android/AndroidNativeBridge.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "game/device/android/AltThread.h"

namespace game::Platform::Native::Android {
namespace {

constexpr int kFirstEffectLevel = 26;     // VibrationEffect and amplitudes
constexpr int kFirstPredefinedLevel = 31;  // where prebaked effects use createPredefined
// Also the length used in place of a prebaked effect on levels below 31.
constexpr int64_t kShortestPlainMs = 50;

constexpr const char* kEffectClass = "android/os/VibrationEffect";
// The JNI descriptor of the same class, for use inside method signatures; FindClass takes the bare
// name above.
constexpr const char* kEffectSignature = "Landroid/os/VibrationEffect;";

void LogBridge(std::string_view message) { engine::LogError(std::string("AndroidNativeBridge: ") + std::string(message)); }

// The bridge's state, made on first use and kept for the process.
struct Bridge {
  JavaVM* vm = nullptr;
  std::string operatingSystem;
  // -1 means not read yet; 0 means read but unknown, which counts as below level 26.
  int _sdkVersion = -1;
  bool setUp = false;
  bool setUpFailureLogged = false;
  jclass playerActivityClass = nullptr;  // global references from here on
  jobject CurrentActivity = nullptr;
  jobject AndroidVibrator = nullptr;
  jclass vibratorClass = nullptr;
  jclass VibrationEffectClass = nullptr;
  // A method ID holds only while its class stays loaded, which the global reference in
  // vibratorClass ensures.
  jmethodID AndroidVibrateMethodRawClass = nullptr;  // vibrate(long)
  jvalue AndroidVibrateMethodRawClassParameters[1]{};
  std::optional<AndroidNativeBridge::AndroidVibrateThreadData> _androidVibrateThreadData;
};

Bridge& State() {
  static Bridge bridge;
  return bridge;
}

// A JNIEnv belongs to one thread, so it is asked for at each call and never stored. A thread that
// is not attached gets nullptr and a log line; attaching the worker is left to WorkerVibrate.
JNIEnv* Env() {
  Bridge& b = State();
  if (!b.vm) {
    LogBridge("no Java VM was set");
    return nullptr;
  }
  void* env = nullptr;
  if (b.vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
    LogBridge("this thread is not attached to the Java VM");
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

// Local references made inside one bridge call are freed when it returns, since the
// game's thread may never return to Java to free them.
class LocalFrame {
 public:
  // A null env or a failed push leaves pushed_ false, so the destructor pops only a frame that
  // this object pushed. Helpers that return a local reference open no frame of their own, since
  // popping it would free their result.
  explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env && env->PushLocalFrame(16) == JNI_OK) {}
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  // A copy would pop the same frame a second time.
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
  bool pushed_;
};

// Clears a pending Java exception and logs it with what was being done; true when there was one.
bool Failed(JNIEnv* env, std::string_view what) {
  if (!env->ExceptionCheck()) return false;
  jthrowable error = env->ExceptionOccurred();
  // Has to come before the lookups below, because JNI allows very few calls while an exception is
  // pending.
  env->ExceptionClear();
  std::string text = "an exception";
  if (jclass throwable = env->FindClass("java/lang/Throwable")) {
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    if (auto message = toString ? static_cast<jstring>(env->CallObjectMethod(error, toString)) : nullptr) {
      if (const char* chars = env->GetStringUTFChars(message, nullptr)) {
        text = chars;
        env->ReleaseStringUTFChars(message, chars);
      }
      env->DeleteLocalRef(message);
    }
    // Describing the error can itself throw. Clearing that too leaves the caller with nothing
    // pending, and text then keeps its default.
    env->ExceptionClear();
    env->DeleteLocalRef(throwable);
  }
  env->DeleteLocalRef(error);
  LogBridge(std::string(what) + " failed: " + text);
  return true;
}

jclass FindClass(JNIEnv* env, const char* name) {
  jclass cls = env->FindClass(name);
  if (Failed(env, std::string("finding class ") + name)) return nullptr;
  return cls;
}

// A missing method makes GetMethodID throw; Failed turns that into a log line, so callers need
// only a null test. Signatures are in JNI form: (J)V takes a long and returns nothing.
jmethodID Method(JNIEnv* env, jclass cls, const char* name, const char* signature) {
  jmethodID id = env->GetMethodID(cls, name, signature);
  if (Failed(env, std::string("finding method ") + name + signature)) return nullptr;
  return id;
}

jmethodID StaticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
  jmethodID id = env->GetStaticMethodID(cls, name, signature);
  if (Failed(env, std::string("finding static method ") + name + signature)) return nullptr;
  return id;
}

// What the no-argument getter `name` of `receiver` returns, as a new local reference (nullptr,
// logged, on failure); frees the local reference to `receiver`.
jobject CallGetterAndFree(JNIEnv* env, jobject receiver, const char* name, const char* signature) {
  jclass type = env->GetObjectClass(receiver);
  jmethodID method = Method(env, type, name, signature);
  jobject result = method ? env->CallObjectMethod(receiver, method) : nullptr;
  // When the lookup failed, Method has already cleared and logged the exception, so only a call
  // that was made is checked.
  if (method && Failed(env, name)) result = nullptr;
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(receiver);
  return result;
}

// The static "currentActivity" of the player activity class, as a new local reference.
jobject ReadCurrentActivity(JNIEnv* env, jclass activityClass) {
  jfieldID field = env->GetStaticFieldID(activityClass, "currentActivity", "Landroid/app/Activity;");
  if (Failed(env, "finding currentActivity")) return nullptr;
  jobject activity = env->GetStaticObjectField(activityClass, field);
  if (Failed(env, "reading currentActivity")) return nullptr;
  // A null field raises no exception, so nullptr can leave here without a log line; the callers
  // report it.
  return activity;
}

// The player activity, its vibrator service and the raw vibrate method; false (logged once) when any is missing.
bool SetUp(JNIEnv* env) {
  // The Java references are stored only after every lookup has succeeded, so a failed attempt
  // leaves none behind and the next call starts again from the top.
  Bridge& b = State();
  if (b.setUp) return true;
  const auto fail = [&](std::string_view why) {
    if (!b.setUpFailureLogged) LogBridge(std::string("no vibrator: ") + std::string(why));
    b.setUpFailureLogged = true;
    return false;
  };
  LocalFrame frame(env);
  jclass activityClass = FindClass(env, AndroidNativeBridge::kPlayerActivityClass);
  if (!activityClass) return fail("the player activity class is missing");
  jobject activity = ReadCurrentActivity(env, activityClass);
  if (!activity) return fail("there is no current activity");
  jclass activityType = env->GetObjectClass(activity);
  jmethodID getSystemService = Method(env, activityType, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
  if (!getSystemService) return fail("the activity has no getSystemService");
  jstring serviceName = env->NewStringUTF("vibrator");
  jobject vibrator = env->CallObjectMethod(activity, getSystemService, serviceName);
  // The service can also be null without an exception, so both are tested, the exception first so
  // that it is cleared in either case.
  if (Failed(env, "getSystemService(\"vibrator\")") || !vibrator) return fail("the activity gives no vibrator service");
  jclass vibratorType = env->GetObjectClass(vibrator);
  jmethodID raw = Method(env, vibratorType, "vibrate", "(J)V");
  if (!raw) return fail("the vibrator has no vibrate(long)");

  b._sdkVersion = -1;
  // The frame frees the local references on return, so whatever outlives this call needs a global
  // one. Release deletes them.
  b.playerActivityClass = static_cast<jclass>(env->NewGlobalRef(activityClass));
  b.CurrentActivity = env->NewGlobalRef(activity);
  b.AndroidVibrator = env->NewGlobalRef(vibrator);
  b.vibratorClass = static_cast<jclass>(env->NewGlobalRef(vibratorType));
  b.AndroidVibrateMethodRawClass = raw;
  b.AndroidVibrateMethodRawClassParameters[0].j = 0;
  b.setUp = true;
  return true;
}

// The environment of a bridge call with the bridge set up, or nullptr.
JNIEnv* ReadyEnv() {
  JNIEnv* env = Env();
  return env && SetUp(env) ? env : nullptr;
}

// Looked up once and kept as a global reference until Release; a failed lookup is tried again next
// time. Android has the class from API level 26, which is why the AndroidVibrate overloads test
// the level before building an effect.
jclass EffectClass(JNIEnv* env) {
  Bridge& b = State();
  if (!b.VibrationEffectClass)
    if (jclass cls = FindClass(env, kEffectClass)) {
      b.VibrationEffectClass = static_cast<jclass>(env->NewGlobalRef(cls));
      env->DeleteLocalRef(cls);
    }
  return b.VibrationEffectClass;
}

void RawVibrate(JNIEnv* env, int64_t milliseconds) {
  Bridge& b = State();
  // The j member is the slot for a Java long. The array is shared between calls, so it is filled
  // right before each use.
  b.AndroidVibrateMethodRawClassParameters[0].j = static_cast<jlong>(milliseconds);
  env->CallVoidMethodA(b.AndroidVibrator, b.AndroidVibrateMethodRawClass, b.AndroidVibrateMethodRawClassParameters);
  Failed(env, "vibrate(long)");
}

// vibrator.vibrate(effect); nothing for a null effect (its making failed and was logged).
void VibrateEffect(JNIEnv* env, jobject effect) {
  if (!effect) return;
  // Gives (Landroid/os/VibrationEffect;)V, which tells this overload of vibrate from those taking
  // a long or a long[].
  const std::string signature = std::string("(") + kEffectSignature + ")V";
  if (jmethodID vibrate = Method(env, State().vibratorClass, "vibrate", signature.c_str())) {
    env->CallVoidMethod(State().AndroidVibrator, vibrate, effect);
    Failed(env, "vibrate(VibrationEffect)");
  }
}

// A static VibrationEffect factory's result as a local reference, or nullptr (logged).
template <class... Args>
jobject MakeEffect(JNIEnv* env, const char* factory, const char* parameters, Args... args) {
  // The arguments travel as C varargs, which JNI reads by the signature without converting them.
  // Callers therefore cast to the exact type: "JI" needs a jlong and then a jint, and an int in
  // place of the jlong would be misread.
  jclass cls = EffectClass(env);
  if (!cls) return nullptr;
  const std::string signature = std::string("(") + parameters + ")" + kEffectSignature;
  jmethodID method = StaticMethod(env, cls, factory, signature.c_str());
  if (!method) return nullptr;
  jobject effect = env->CallStaticObjectMethod(cls, method, args...);
  // The factories throw on values they reject, such as a one-shot duration of 0. The nullptr then
  // makes VibrateEffect do nothing.
  if (Failed(env, std::string("VibrationEffect.") + factory)) return nullptr;
  return effect;
}

// Copies the values into a new Java array. The result is a local reference, left for the caller's
// LocalFrame to free.
jlongArray LongArray(JNIEnv* env, std::span<const int64_t> values) {
  jlongArray array = env->NewLongArray(static_cast<jsize>(values.size()));
  if (!array || Failed(env, "making a long[]")) return nullptr;
  // The two types may be distinct although equally wide, so the pointer is cast below; that only
  // works while the sizes match.
  static_assert(sizeof(jlong) == sizeof(int64_t));
  env->SetLongArrayRegion(array, 0, static_cast<jsize>(values.size()), reinterpret_cast<const jlong*>(values.data()));
  return array;
}

jintArray IntArray(JNIEnv* env, std::span<const int> values) {
  jintArray array = env->NewIntArray(static_cast<jsize>(values.size()));
  if (!array || Failed(env, "making an int[]")) return nullptr;
  static_assert(sizeof(jint) == sizeof(int));
  env->SetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), reinterpret_cast<const jint*>(values.data()));
  return array;
}

// vibrator.vibrate(long[] pattern, int repeat), the form every level has.
void VibratePattern(JNIEnv* env, std::span<const int64_t> pattern, int repeat) {
  jlongArray array = LongArray(env, pattern);
  if (!array) return;
  if (jmethodID vibrate = Method(env, State().vibratorClass, "vibrate", "([JI)V")) {
    env->CallVoidMethod(State().AndroidVibrator, vibrate, array, static_cast<jint>(repeat));
    Failed(env, "vibrate(long[], int)");
  }
}

// False also stands for a missing method or an exception. The class reference is not freed here,
// so the caller has to hold a LocalFrame.
bool CallBool(JNIEnv* env, jobject target, const char* name) {
  jclass cls = env->GetObjectClass(target);
  jmethodID method = Method(env, cls, name, "()Z");
  if (!method) return false;
  const jboolean answer = env->CallBooleanMethod(target, method);
  return !Failed(env, name) && answer == JNI_TRUE;
}

// The level in the description: the three characters after its first dash, blanks
// around them allowed; nothing when there is no dash or they are no number.
std::optional<int> LevelInDescription(std::string_view description) {
  const size_t dash = description.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  // "API-33 (x)" gives "33 ", which is trimmed to 33. Only the first dash counts, so one earlier
  // in the text decides what is read.
  std::string_view digits = description.substr(dash + 1, 3);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // The number has to fill all that was cut out: "API-8/x" gives "8/x", where parsing stops at the
  // slash, so there is no level.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return level;
}

// Runs on the AltThread worker, a native thread that the VM does not know, so it attaches for this
// one call. The local frame inside AndroidVibrateNoThread is popped before the detach. Detaching
// every time also means the thread is not attached when CloseThread ends it; Android aborts the
// process when a thread exits while attached.
void WorkerVibrate(const AndroidNativeBridge::AndroidVibrateThreadData& data) {
  JavaVM* vm = State().vm;
  JNIEnv* env = nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    LogBridge("the waveform worker cannot attach to the Java VM");
    return;
  }
  AndroidNativeBridge::AndroidVibrateNoThread(data.Pattern, data.Amplitudes, data.Repeat);
  vm->DetachCurrentThread();
}

}  // namespace

void AndroidNativeBridge::SetJavaVM(JavaVM* vm) { State().vm = vm; }

// The text is read only while no level is cached, so it has to be set before the first vibration
// to have an effect.
void AndroidNativeBridge::SetOperatingSystem(std::string description) { State().operatingSystem = std::move(description); }

void AndroidNativeBridge::Release() {
  // The worker has to be joined first, because a running call still uses the references and state
  // dropped below.
  ClearThreads();
  Bridge& b = State();
  // Deleting global references takes the environment of an attached thread, so call this on one.
  // Testing vm first avoids a log line when no VM was set.
  if (JNIEnv* env = b.vm ? Env() : nullptr) {
    for (jobject ref : {static_cast<jobject>(b.playerActivityClass), b.CurrentActivity, b.AndroidVibrator,
                        static_cast<jobject>(b.vibratorClass), static_cast<jobject>(b.VibrationEffectClass)})
      if (ref) env->DeleteGlobalRef(ref);
  }
  JavaVM* vm = b.vm;
  std::string description = std::move(b.operatingSystem);
  // Clears the cached level and the set-up flags as well, so the next vibration call sets
  // everything up anew. The VM and the description come from outside and are carried over.
  b = Bridge{};
  b.vm = vm;
  b.operatingSystem = std::move(description);
}

int AndroidNativeBridge::GetSDKVersion() {
  JNIEnv* env = Env();
  if (!env) return 0;
  LocalFrame frame(env);
  // JNI names a nested class with a dollar sign. Each failure from here on returns 0, which
  // AndroidSDKVersion takes as unknown.
  jclass version = FindClass(env, "android/os/Build$VERSION");
  if (!version) return 0;
  jfieldID field = env->GetStaticFieldID(version, "SDK_INT", "I");
  if (Failed(env, "finding Build.VERSION.SDK_INT")) return 0;
  const jint level = env->GetStaticIntField(version, field);
  return Failed(env, "reading Build.VERSION.SDK_INT") ? 0 : level;
}

int AndroidNativeBridge::AndroidSDKVersion() {
  Bridge& b = State();
  if (b._sdkVersion != -1) return b._sdkVersion;
  // A description without a level falls back to the platform's own query, and either
  // way the answer is kept, so a bad description costs one look, not one per vibration.
  int level = LevelInDescription(b.operatingSystem).value_or(0);
  // A parsed level of 0 or less is no API level, so the platform is asked in that case too.
  if (level <= 0) level = std::max(0, GetSDKVersion());
  if (level == 0) LogBridge("the API level cannot be read; plain timed vibration is used");
  b._sdkVersion = level;
  return level;
}

void AndroidNativeBridge::AndroidVibrate(int64_t milliseconds, int amplitude) {
  JNIEnv* env = ReadyEnv();
  if (!env) return;
  LocalFrame frame(env);
  // Plain vibration takes no amplitude, so it is dropped here and the time raised to at least 50
  // ms: 20 becomes 50, while 200 stays 200.
  if (AndroidSDKVersion() < kFirstEffectLevel) {
    RawVibrate(env, std::max(kShortestPlainMs, milliseconds));
    return;
  }
  VibrateEffect(env, MakeEffect(env, "createOneShot", "JI", static_cast<jlong>(milliseconds), static_cast<jint>(amplitude)));
}

// Plain vibration on every level, without the 50 ms minimum of the overload with an amplitude. It
// needs no LocalFrame, as RawVibrate leaves no local reference behind.
void AndroidNativeBridge::AndroidVibrate(int64_t milliseconds) {
  if (JNIEnv* env = ReadyEnv()) RawVibrate(env, milliseconds);
}

// Level 25 gets 50 ms of plain vibration, level 30 a 50 ms one-shot at amplitude 10, and level 31
// the system's own effect. There the enum's number is passed on as the effect id, so it has to
// equal Android's constant.
void AndroidNativeBridge::AndroidVibrate(PrebakedEffect prebaked) {
  JNIEnv* env = ReadyEnv();
  if (!env) return;
  LocalFrame frame(env);
  const int level = AndroidSDKVersion();
  if (level < kFirstEffectLevel)
    RawVibrate(env, kShortestPlainMs);
  else if (level < kFirstPredefinedLevel)
    VibrateEffect(env, MakeEffect(env, "createOneShot", "JI", static_cast<jlong>(kShortestPlainMs), static_cast<jint>(10)));
  else
    VibrateEffect(env, MakeEffect(env, "createPredefined", "I", static_cast<jint>(prebaked)));
}

// Entries alternate between pause and vibration, in ms: {0, 100, 50, 200} starts at once, vibrates
// 100, rests 50 and vibrates 200. repeat is the index to loop from, or -1 to play once.
void AndroidNativeBridge::AndroidVibrate(std::span<const int64_t> pattern, int repeat) {
  if (pattern.empty()) return;
  JNIEnv* env = ReadyEnv();
  if (!env) return;
  LocalFrame frame(env);
  if (AndroidSDKVersion() < kFirstEffectLevel) {
    VibratePattern(env, pattern, repeat);
    return;
  }
  if (jlongArray array = LongArray(env, pattern))
    VibrateEffect(env, MakeEffect(env, "createWaveform", "[JI", array, static_cast<jint>(repeat)));
}

void AndroidNativeBridge::AndroidVibrate(std::span<const int64_t> pattern, std::span<const int> amplitudes, int repeat,
                                         bool threaded) {
  if (pattern.empty() || amplitudes.empty()) return;
  JNIEnv* env = ReadyEnv();
  if (!env) return;
  // Below level 26 both the amplitudes and the threaded flag are ignored, and the bare pattern is
  // played from the calling thread.
  if (AndroidSDKVersion() < kFirstEffectLevel) {
    LocalFrame frame(env);
    VibratePattern(env, pattern, repeat);
    return;
  }
  if (!threaded) {
    AndroidVibrateNoThread(pattern, amplitudes, repeat);
    return;
  }
  // Looked up here, on the main thread, so the worker only reads what is already set.
  if (!EffectClass(env)) return;
  Bridge& b = State();
  b._androidVibrateThreadData =
      AndroidVibrateThreadData{{pattern.begin(), pattern.end()}, {amplitudes.begin(), amplitudes.end()}, repeat};
  // Run takes its argument by value, so the worker plays a copy of its own. The caller's spans may
  // end after this returns, and a later call may overwrite the stored data without changing what
  // is queued.
  AltThread<AndroidVibrateThreadData>::Run(WorkerVibrate, *b._androidVibrateThreadData);
}

// Plays on the calling thread, which may be the worker's. It does not test the level itself, so it
// needs level 26 or higher; below that the effect class is not found and nothing plays.
void AndroidNativeBridge::AndroidVibrateNoThread(std::span<const int64_t> pattern, std::span<const int> amplitudes,
                                                 int repeat) {
  JNIEnv* env = ReadyEnv();
  if (!env) return;
  LocalFrame frame(env);
  jlongArray timings = LongArray(env, pattern);
  jintArray levels = timings ? IntArray(env, amplitudes) : nullptr;
  // Each amplitude belongs to the timing at the same index. Java throws when the two lengths
  // differ, which ends in a log line and no vibration.
  if (levels) VibrateEffect(env, MakeEffect(env, "createWaveform", "[J[II", timings, levels, static_cast<jint>(repeat)));
}

// Stops what the vibrator is playing but leaves the worker's queue alone. To silence everything,
// call ClearThreads first, or a queued waveform may start after the cancel.
void AndroidNativeBridge::AndroidCancelVibrations() {
  JNIEnv* env = ReadyEnv();
  if (!env) return;
  if (jmethodID cancel = Method(env, State().vibratorClass, "cancel", "()V")) {
    env->CallVoidMethod(State().AndroidVibrator, cancel);
    Failed(env, "cancel()");
  }
}

// Blocks until the call the worker is running has returned. A later threaded waveform starts a new
// worker.
void AndroidNativeBridge::ClearThreads() { AltThread<AndroidVibrateThreadData>::CloseThread(); }

bool AndroidNativeBridge::AndroidHasVibrator() {
  JNIEnv* env = ReadyEnv();
  if (!env) return false;
  LocalFrame frame(env);
  return CallBool(env, State().AndroidVibrator, "hasVibrator");
}

bool AndroidNativeBridge::AndroidHasAmplitudeControl() {
  JNIEnv* env = ReadyEnv();
  // Android has hasAmplitudeControl from level 26, so older levels answer false without a lookup
  // that would fail.
  if (!env || AndroidSDKVersion() < kFirstEffectLevel) return false;
  LocalFrame frame(env);
  return CallBool(env, State().AndroidVibrator, "hasAmplitudeControl");
}

bool AndroidNativeBridge::IsPlayServicesAvailable() {
  // Env is enough here and in the queries below: they do not touch the vibrator, so they also work
  // where SetUp fails.
  JNIEnv* env = Env();
  if (!env) return false;
  LocalFrame frame(env);
  constexpr const char* kAvailability = "com/google/android/gms/common/GoogleApiAvailability";
  jclass availability = FindClass(env, kAvailability);
  if (!availability) return false;
  const std::string instanceSignature = std::string("()L") + kAvailability + ";";
  jmethodID getInstance = StaticMethod(env, availability, "getInstance", instanceSignature.c_str());
  if (!getInstance) return false;
  jobject instance = env->CallStaticObjectMethod(availability, getInstance);
  if (Failed(env, "GoogleApiAvailability.getInstance") || !instance) return false;
  jobject activity = AndroidJavaObjectHelper::CurrentActivity(env);
  if (!activity) return false;
  jmethodID isAvailable = Method(env, availability, "isGooglePlayServicesAvailable", "(Landroid/content/Context;)I");
  if (!isAvailable) return false;
  const jint answer = env->CallIntMethod(instance, isAvailable, activity);
  // 0 is the library's success code; other codes, an exception and an app without the class all
  // give false.
  return !Failed(env, "isGooglePlayServicesAvailable") && answer == 0;
}

void AndroidNativeBridge::InitNotch(bool& isNotch, int& height, int orientation) {
  // Both outputs are set before the first early return, so a failure at any step reads as no notch
  // with height 0.
  isNotch = false;
  height = 0;
  JNIEnv* env = Env();
  if (!env) return;
  LocalFrame frame(env);
  jclass windowManager = FindClass(env, "android/view/WindowManager");
  if (!windowManager) return;
  jmethodID getNotchHeight = StaticMethod(env, windowManager, "getNotchHeight", "(I)I");
  if (!getNotchHeight) return;
  // The method's orientation counts from 0 and the caller's from 1, so 1 is passed as 0.
  const jint answer = env->CallStaticIntMethod(windowManager, getNotchHeight, static_cast<jint>(orientation - 1));
  if (Failed(env, "WindowManager.getNotchHeight")) return;
  height = answer;
  isNotch = height > 0;
}

bool AndroidNativeBridge::IsDeviceAutoRotation() {
  JNIEnv* env = Env();
  if (!env) return false;
  LocalFrame frame(env);
  jclass settings = FindClass(env, "android/provider/Settings$System");
  if (!settings) return false;
  jmethodID getInt = StaticMethod(env, settings, "getInt", "(Landroid/content/ContentResolver;Ljava/lang/String;)I");
  if (!getInt) return false;
  jobject resolver = AndroidJavaObjectHelper::ContentResolver(env);
  if (!resolver) return false;
  const jint value = env->CallStaticIntMethod(settings, getInt, resolver, env->NewStringUTF("accelerometer_rotation"));
  // This form of getInt throws when the setting does not exist, which gives false.
  return !Failed(env, "Settings.System.getInt(\"accelerometer_rotation\")") && value == AutoRotationOn;
}

void AndroidNativeBridge::MoveTaskToBack() {
  JNIEnv* env = Env();
  if (!env) return;
  LocalFrame frame(env);
  jobject activity = AndroidJavaObjectHelper::CurrentActivity(env);
  if (!activity) return;
  jclass activityType = env->GetObjectClass(activity);
  if (jmethodID moveTaskToBack = Method(env, activityType, "moveTaskToBack", "(Z)Z")) {
    // True lets the task move back even when this activity is not at its root.
    env->CallBooleanMethod(activity, moveTaskToBack, JNI_TRUE);
    Failed(env, "moveTaskToBack");
  }
}

// Reads the static field anew instead of using the reference kept by SetUp, so it follows a change
// of activity. The result is a local reference that the caller has to free, as the bridge calls do
// with their LocalFrame.
jobject AndroidJavaObjectHelper::CurrentActivity(JNIEnv* env) {
  jclass activityClass = FindClass(env, AndroidNativeBridge::kPlayerActivityClass);
  if (!activityClass) return nullptr;
  jobject activity = ReadCurrentActivity(env, activityClass);
  env->DeleteLocalRef(activityClass);
  if (!activity) LogBridge("there is no current activity");
  return activity;
}

jobject AndroidJavaObjectHelper::ApplicationContext(JNIEnv* env) {
  jobject activity = CurrentActivity(env);
  if (!activity) return nullptr;
  return CallGetterAndFree(env, activity, "getApplicationContext", "()Landroid/content/Context;");
}

// Goes from activity to application context to resolver. Each step frees the reference it started
// from, so only the resolver is left for the caller.
jobject AndroidJavaObjectHelper::ContentResolver(JNIEnv* env) {
  jobject context = ApplicationContext(env);
  if (!context) return nullptr;
  return CallGetterAndFree(env, context, "getContentResolver", "()Landroid/content/ContentResolver;");
}

}  // namespace game::Platform::Native::Android
