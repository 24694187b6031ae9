// The Android bridge in a real JVM, started inside this test, with the Java
// stand-ins of tests/device/java in place of the Android classes. A class, method or
// signature the bridge names wrongly shows up here as a logged lookup failure and a
// missing call.
#include <dlfcn.h>
#include <jni.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "game/device/VibrationBackend.h"
#include "game/device/VibrationManager.h"
#include "game/device/android/AltThread.h"
#include "game/device/android/AndroidNativeBridge.h"
#include "game/device/android/AndroidVibration.h"

namespace {

namespace fs = std::filesystem;
using game::Platform::Native::Android::AndroidJavaObjectHelper;
using game::Platform::Native::Android::AndroidNativeBridge;
using Lines = std::vector<std::string>;

// The JVM library: JAVA_HOME's, the build's, or Debian's default.
void* LoadJvmLibrary() {
  // Tried in this order, and the first that loads wins. An unset or empty JAVA_HOME adds no
  // candidate, and a path that fails to open just leads on to the next.
  std::vector<std::string> candidates;
  if (const char* home = std::getenv("JAVA_HOME"); home && *home) candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
  candidates.push_back(LANERUN_JVM_LIBRARY);
  candidates.push_back("/usr/lib/jvm/default-java/lib/server/libjvm.so");
  // RTLD_GLOBAL makes the JVM's symbols visible to libraries loaded later. The handle is not
  // closed, because the VM lives until the process ends.
  for (const std::string& path : candidates)
    if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) return library;
  return nullptr;
}

// One JVM for the whole process (a process can create only one), or nullptr when none loads.
JavaVM* TestJvm() {
  // The lambda runs on the first call only. A failure is remembered too, so later tests skip
  // without trying to start a VM again.
  static JavaVM* vm = []() -> JavaVM* {
    void* library = LoadJvmLibrary();
    if (!library) return nullptr;
    using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
    // Looked up at run time instead of linked, so the test program still starts on a machine that
    // has no JVM.
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create) return nullptr;
    // Kept as named, non-const strings because JavaVMOption takes a char pointer, and the text
    // must stay alive until the create call returns.
    std::string classPath = std::string("-Djava.class.path=") + LANERUN_STANDIN_CLASSES;
    // Makes the JVM use fewer operating system signals, which leaves more of them to the test
    // process.
    std::string reduceSignals = "-Xrs";
    JavaVMOption options[] = {{classPath.data(), nullptr}, {reduceSignals.data(), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // An option the JVM does not know makes creation fail instead of being passed over, which ends
    // in nullptr and skipped tests.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (create(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return created;
  }();
  return vm;
}

class AndroidBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vm = TestJvm();
    if (!vm) GTEST_SKIP() << "no Java VM on this machine";
    // GetEnv works here because the thread that created the VM is attached to it, and the tests
    // run on that same thread.
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    AndroidNativeBridge::SetJavaVM(vm);
    SetDevice(29, "Android OS 10 / API-29 (QP1A.190711.020)");
    // The answers are static Java fields that outlive a test in the shared VM, so each test starts
    // by putting them back.
    SetCall("playServicesAnswer", 0);
    SetCall("notchHeight", 0);
    SetCall("accelerometerRotation", 1);
    SetCallBool("amplitudeControl", true);
    // Throws away notes left by an earlier test or by this set-up.
    Take();
  }
  void TearDown() override {
    // TearDown also runs after a skipped set-up, when there is no VM and nothing was given to the
    // bridge.
    if (vm) AndroidNativeBridge::Release();
  }

  // A device of that level and description; the bridge starts over.
  void SetDevice(int sdkInt, const std::string& description) {
    // Release comes first because the bridge keeps the level once it has read it. The level can
    // come from two places, the description's text or SDK_INT, so both are set here.
    AndroidNativeBridge::Release();
    // The dollar sign is how JNI names a nested class, here VERSION inside Build.
    SetStaticInt("android/os/Build$VERSION", "SDK_INT", sdkInt);
    AndroidNativeBridge::SetOperatingSystem(description);
  }

  void SetStaticInt(const char* className, const char* field, int value) {
    jclass cls = env->FindClass(className);
    // The assertion leaves this helper only, not the test that called it; the test still counts as
    // failed.
    ASSERT_NE(cls, nullptr) << className;
    env->SetStaticIntField(cls, env->GetStaticFieldID(cls, field, "I"), value);
    env->DeleteLocalRef(cls);
  }
  void SetCall(const char* field, int value) { SetStaticInt("org/lanerun/test/Calls", field, value); }
  void SetCallBool(const char* field, bool value) {
    jclass cls = env->FindClass("org/lanerun/test/Calls");
    env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, field, "Z"), value ? JNI_TRUE : JNI_FALSE);
    env->DeleteLocalRef(cls);
  }

  // What the stand-ins noted since the last take, one line per call; the set-up's
  // service lookup is counted in `serviceLookups` instead.
  Lines Take() {
    jclass cls = env->FindClass("org/lanerun/test/Calls");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, "take", "()Ljava/lang/String;")));
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // The stream makes its own copy of the text, so the Java characters can be released before the
    // lines are read.
    std::istringstream in(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    Lines lines;
    for (std::string line; std::getline(in, line);)
      if (line == "getSystemService vibrator")
        ++serviceLookups;
      else
        lines.push_back(line);
    return lines;
  }

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  // Adds up over the calls to Take within one test. Each test has its own fixture object, so it
  // starts at 0.
  int serviceLookups = 0;
};

TEST_F(AndroidBridgeTest, TheOneShotFollowsTheApiLevel) {
  // SDK_INT often contradicts the text on purpose, to show which one was used: in the first row
  // the text says 25 and SDK_INT says 29, and the old call is made. Below level 26 the amplitude
  // is dropped and the duration is at least 50 ms, so 5 becomes 50 and 80 stays 80. From 26 on
  // both numbers go through unchanged.
  const struct {
    const char* description;
    int sdkInt;
    int64_t ms;
    int amplitude;
    const char* expected;
  } cases[] = {
      {"Android OS 7.1.1 / API-25 (NMF26X/3941)", 29, 5, 10, "vibrate 50"},
      {"Android OS 7.1.1 / API-25 (NMF26X/3941)", 29, 80, 240, "vibrate 80"},
      {"Android OS 8.0.0 / API-26 (OPR6.170623)", 20, 5, 10, "vibrate OneShot(5, 10) on main"},
      {"Android OS 13 / API-33 (TQ2A.230505)", 20, 80, 240, "vibrate OneShot(80, 240) on main"},
      {"API- 28 (spaced)", 20, 50, 50, "vibrate OneShot(50, 50) on main"},
      // No level in the description: the platform's own query answers.
      {"", 24, 5, 10, "vibrate 50"},
      {"Android OS 10 / API-", 29, 5, 10, "vibrate OneShot(5, 10) on main"},
      {"Android OS 10 / API-x9z", 25, 15, 30, "vibrate 50"},
      {"Android OS 10", 30, 15, 30, "vibrate OneShot(15, 30) on main"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.description + "', SDK_INT " + std::to_string(c.sdkInt));
    // Releases the bridge for each case; otherwise the level read in the first case would be used
    // for the rest.
    SetDevice(c.sdkInt, c.description);
    engine::CaptureLog log;
    AndroidNativeBridge::AndroidVibrate(c.ms, c.amplitude);
    // Comparing the whole list also rules out a second, unexpected call. The ending of a one-shot
    // line names the thread that made it.
    EXPECT_EQ(Take(), (Lines{c.expected}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].message);
  }
}

TEST_F(AndroidBridgeTest, TheLevelAndTheAndroidObjectsAreLookedUpOnce) {
  SetDevice(29, "Android OS 10 / API-");  // no level in the text: the platform's query, once
  engine::CaptureLog log;
  for (int i = 0; i < 3; ++i) AndroidNativeBridge::AndroidVibrate(5, 10);
  // Both sources now say 21, but without a Release the bridge must keep its 29. The fourth call is
  // therefore still a one-shot like the three before it.
  SetStaticInt("android/os/Build$VERSION", "SDK_INT", 21);
  AndroidNativeBridge::SetOperatingSystem("Android OS 5 / API-21 (L)");
  AndroidNativeBridge::AndroidVibrate(5, 10);
  // Four copies of the same line, one for each call made above.
  EXPECT_EQ(Take(), Lines(4, "vibrate OneShot(5, 10) on main"));
  EXPECT_EQ(AndroidNativeBridge::AndroidSDKVersion(), 29);
  // Four vibrations, but the vibrator service was fetched for the first one only.
  EXPECT_EQ(serviceLookups, 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AndroidBridgeTest, PrebakedEffectsByLevel) {
  // The levels sit on the borders of the three behaviours: up to 25 a plain vibration, 26 to 30 a
  // one-shot, and from 31 the predefined effect.
  const struct {
    int level;
    const char* expected;
  } cases[] = {{25, "vibrate 50"}, {26, "vibrate OneShot(50, 10) on main"}, {30, "vibrate OneShot(50, 10) on main"},
               {31, "vibrate Predefined(3) on main"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // An empty description leaves the decision to SDK_INT.
    SetDevice(c.level, "");
    AndroidNativeBridge::AndroidVibrate(AndroidNativeBridge::PrebakedEffect::THUD);
    EXPECT_EQ(Take(), (Lines{c.expected}));
  }
}

TEST_F(AndroidBridgeTest, PatternsByLevel) {
  const std::vector<int64_t> pattern{0, 100, 50};
  const std::vector<int> amplitudes{0, 200, 0};
  // Five calls are made but three lines expected, because an empty pattern and an empty amplitude
  // list must not reach Java. At level 25 the amplitudes are dropped and the plain pattern is
  // used.
  const struct {
    int level;
    Lines expected;
  } cases[] = {
      {25, {"vibrate 40", "vibrate [0, 100, 50] repeat 1", "vibrate [0, 100, 50] repeat -1"}},
      {26, {"vibrate 40", "vibrate Waveform([0, 100, 50], 1) on main", "vibrate Waveform([0, 100, 50], [0, 200, 0], -1) on main"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SetDevice(c.level, "");
    // The int64_t picks the overload with a duration alone. It passes 40 on as it is, at both
    // levels, without the 50 ms minimum of the call that takes an amplitude.
    AndroidNativeBridge::AndroidVibrate(int64_t{40});
    // The last argument is the index in the pattern from which to repeat; -1 in the next call
    // means no repeat.
    AndroidNativeBridge::AndroidVibrate(pattern, 1);
    AndroidNativeBridge::AndroidVibrate(pattern, amplitudes, -1, false);
    AndroidNativeBridge::AndroidVibrate(std::span<const int64_t>{}, 0);
    AndroidNativeBridge::AndroidVibrate(pattern, std::span<const int>{}, -1, false);
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(AndroidBridgeTest, AThreadedWaveformRunsOnTheWorker) {
  using Worker = game::Platform::Native::Android::AltThread<AndroidNativeBridge::AndroidVibrateThreadData>;
  SetDevice(26, "");
  // The final true hands the waveform to the worker thread, so the call can return before Java has
  // been reached.
  AndroidNativeBridge::AndroidVibrate(std::vector<int64_t>{0, 100}, std::vector<int>{0, 200}, -1, true);
  AndroidNativeBridge::AndroidVibrate(std::vector<int64_t>{0, 300}, std::vector<int>{0, 100}, 0, true);
  Lines lines;
  // Waits up to 10000 rounds of 1 ms and stops as soon as both lines are in. Take empties the
  // notes, so what it returns has to be collected across rounds.
  for (int waited = 0; lines.size() < 2 && waited < 10000; ++waited) {
    for (const std::string& line : Take()) lines.push_back(line);
    if (lines.size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(lines.size(), 2u);
  // Compared by its beginning, since the worker's thread name is not fixed here. The two lines
  // must also arrive in the order of the calls.
  EXPECT_TRUE(lines[0].starts_with("vibrate Waveform([0, 100], [0, 200], -1) on ")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("vibrate Waveform([0, 300], [0, 100], 0) on ")) << lines[1];
  EXPECT_FALSE(lines[0].ends_with(" on main")) << "the worker's own thread";
  // The worker stays alive after its last job, until ClearThreads stops it.
  EXPECT_TRUE(Worker::IsRunning());
  AndroidNativeBridge::ClearThreads();
  EXPECT_FALSE(Worker::IsRunning());
}

TEST_F(AndroidBridgeTest, JavaExceptionsAreLoggedAndCleared) {
  const struct {
    int level;
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*call)();
    const char* logged;
  } cases[] = {
      {26, "amplitude 0", [] { AndroidNativeBridge::AndroidVibrate(5, 0); }, "IllegalArgumentException"},
      {26, "unequal arrays",
       [] { AndroidNativeBridge::AndroidVibrate(std::vector<int64_t>{0, 100}, std::vector<int>{1}, -1, false); },
       "VibrationEffect.createWaveform failed"},
      {25, "repeat past the end", [] { AndroidNativeBridge::AndroidVibrate(std::vector<int64_t>{0, 100}, 5); },
       "ArrayIndexOutOfBoundsException"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetDevice(c.level, "");
    engine::CaptureLog log;
    c.call();
    // The exception comes before the vibrator is reached, so no call may have been noted.
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    // A pending exception would make most further JNI calls on this thread invalid, so the bridge
    // has to clear it and not just log it.
    EXPECT_FALSE(env->ExceptionCheck());
    AndroidNativeBridge::AndroidVibrate(50, 50);
    EXPECT_EQ(Take().size(), 1u) << "the next call works";
  }
}

TEST_F(AndroidBridgeTest, TheVibratorsQueries) {
  // The last level without amplitude control and the first one with it.
  for (const int level : {25, 26}) {
    SCOPED_TRACE(level);
    SetDevice(level, "");
    AndroidNativeBridge::AndroidCancelVibrations();
    EXPECT_TRUE(AndroidNativeBridge::AndroidHasVibrator());
    SetCallBool("amplitudeControl", true);
    EXPECT_EQ(AndroidNativeBridge::AndroidHasAmplitudeControl(), level > 25);
    SetCallBool("amplitudeControl", false);
    EXPECT_FALSE(AndroidNativeBridge::AndroidHasAmplitudeControl());
    EXPECT_EQ(Take(), level > 25 ? (Lines{"cancel", "hasVibrator", "hasAmplitudeControl", "hasAmplitudeControl"})
                                 : (Lines{"cancel", "hasVibrator"}));
  }
}

TEST_F(AndroidBridgeTest, TheSystemQueries) {
  EXPECT_EQ(AndroidNativeBridge::GetSDKVersion(), 29);
  EXPECT_FALSE(AndroidNativeBridge::IsHarmonyOs());

  EXPECT_TRUE(AndroidNativeBridge::IsPlayServicesAvailable());
  // 0, as set in the set-up, means available; another answer, such as 2 here, counts as not
  // available.
  SetCall("playServicesAnswer", 2);
  EXPECT_FALSE(AndroidNativeBridge::IsPlayServicesAvailable());

  // Start values that differ from the expected ones, so the checks show that the call really wrote
  // both.
  bool isNotch = true;
  int height = -1;
  // The last argument reaches Java reduced by one: 3 is noted as 2, and 1 in the later call as 0.
  AndroidNativeBridge::InitNotch(isNotch, height, 3);
  EXPECT_FALSE(isNotch);
  EXPECT_EQ(height, 0);
  SetCall("notchHeight", 80);
  AndroidNativeBridge::InitNotch(isNotch, height, 1);
  EXPECT_TRUE(isNotch);
  EXPECT_EQ(height, 80);

  EXPECT_TRUE(AndroidNativeBridge::IsDeviceAutoRotation());
  SetCall("accelerometerRotation", 0);
  EXPECT_FALSE(AndroidNativeBridge::IsDeviceAutoRotation());

  AndroidNativeBridge::MoveTaskToBack();
  // One list for the whole test, in call order. The level query and the HarmonyOS query add no
  // line to it.
  EXPECT_EQ(Take(), (Lines{"isGooglePlayServicesAvailable", "isGooglePlayServicesAvailable", "getNotchHeight 2",
                           "getNotchHeight 0", "Settings.System.getInt accelerometer_rotation",
                           "Settings.System.getInt accelerometer_rotation", "moveTaskToBack true"}));
}

TEST_F(AndroidBridgeTest, TheHelperFindsTheActivityItsContextAndResolver) {
  const struct {
    // Each getter returns a local reference that belongs to the caller, which is why the loop
    // deletes it.
    jobject (*get)(JNIEnv*);
    const char* className;
  } cases[] = {{AndroidJavaObjectHelper::CurrentActivity, "org/lanerun/engine/PlayerActivity"},
               {AndroidJavaObjectHelper::ApplicationContext, "android/content/Context"},
               {AndroidJavaObjectHelper::ContentResolver, "android/content/ContentResolver"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    jobject object = c.get(env);
    ASSERT_NE(object, nullptr);
    jclass cls = env->FindClass(c.className);
    // IsInstanceOf accepts subclasses as well, so the context may be of a type derived from
    // Context.
    EXPECT_TRUE(env->IsInstanceOf(object, cls));
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(object);
  }
}

TEST_F(AndroidBridgeTest, TheGamesVibrationsReachTheVibratorOnlyWhileSwitchedOn) {
  const fs::path dir = fs::temp_directory_path() / "lanerun-android-bridge";
  fs::create_directories(dir);
  // Data folder and preferences are moved to a temporary folder, so that the switch flipped below
  // does not touch the usual preferences. The old folder is remembered for the end of the test.
  const fs::path previousFolder = engine::DataFolder();
  engine::SetDataFolder(dir);
  engine::Prefs::ResetShared(dir / "prefs.json");
  game::Platform::Native::Android::AndroidVibration vibration;
  // The backend is a local object, so the previous one has to be put back before this function
  // returns.
  game::VibrationBackend* previous = game::VibrationBackend::Set(&vibration);
  SetDevice(26, "");

  game::VibrationManager::isEnabled(false);
  game::VibrationManager::Vibrate(80, 240);
  // Take also updates serviceLookups, so it has to run before the count is checked.
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(serviceLookups, 0) << "switched off, the bridge is not even set up";
  game::VibrationManager::isEnabled(true);
  game::VibrationManager::Vibrate(5, 10);
  EXPECT_EQ(Take(), (Lines{"vibrate OneShot(5, 10) on main"}));
  EXPECT_EQ(serviceLookups, 1);

  game::VibrationBackend::Set(previous);
  // Preferences go back to their old file before the temporary folder is deleted.
  engine::SetDataFolder(previousFolder);
  engine::Prefs::ResetShared(previousFolder / "prefs.json");
  fs::remove_all(dir);
}

// Java loading the bridge library, as the app does at start-up, runs its JNI_OnLoad:
// the bridge gets the VM and the game's vibrations go to the vibrator from then on.
// A library is loaded once per process, so this runs its JNI_OnLoad for the first time.
TEST_F(AndroidBridgeTest, LoadingTheLibraryFromJavaInstallsTheBridge) {
  // Stands in as the installed backend and counts calls. If the library's JNI_OnLoad installs its
  // own backend, this count stays at 0.
  struct Recorder : game::VibrationBackend {
    void Vibrate(int64_t, int) override { ++calls; }
    int calls = 0;
  } recorder;
  game::VibrationBackend* previous = game::VibrationBackend::Set(&recorder);
  // Takes the VM away, so that the library is the only one to supply it later in this test.
  AndroidNativeBridge::SetJavaVM(nullptr);
  SetDevice(26, "");
  {
    engine::CaptureLog log;
    // Shows the starting point: without a VM the bridge logs an error, so the success further down
    // must come from loading the library.
    AndroidNativeBridge::AndroidVibrate(5, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Java VM was set"));
  }

  jclass system = env->FindClass("java/lang/System");
  ASSERT_NE(system, nullptr);
  // The signature reads: one String argument, no result.
  jmethodID load = env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
  jstring path = env->NewStringUTF(LANERUN_BRIDGE_LIBRARY);
  env->CallStaticVoidMethod(system, load, path);
  // Remembered before it is cleared, because the clean-up and the tear-down go on using JNI and
  // must not run with an exception pending.
  const bool thrown = env->ExceptionCheck();
  if (thrown) {
    env->ExceptionDescribe();
    env->ExceptionClear();
  }
  env->DeleteLocalRef(path);
  env->DeleteLocalRef(system);
  ASSERT_FALSE(thrown) << "System.load refused " << LANERUN_BRIDGE_LIBRARY;

  SetDevice(26, "");  // forgets the level the failed call could not read
  // Goes through the current backend and not the bridge directly, so it proves both halves of the
  // load: the VM was handed over and the backend was replaced.
  game::VibrationBackend::Current().Vibrate(5, 10);
  EXPECT_EQ(recorder.calls, 0) << "the Android vibrator replaced the installed backend";
  EXPECT_EQ(Take(), (Lines{"vibrate OneShot(5, 10) on main"}));
  // The recorder ends with this function, so the backend from before the test is put back.
  game::VibrationBackend::Set(previous);
}

}  // namespace
