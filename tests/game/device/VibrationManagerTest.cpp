/*
 * Checks the vibration switch and its stored preference, the test panel that issues vibrations,
 * and the rumble of real SDL gamepads. A call passes from the manager or a panel button through
 * the static switch to the installed backend, which here records pairs of milliseconds and
 * amplitude. Switch, shared preferences, data folder and backend are all process-wide, so the
 * fixture redirects them before each test and restores the last three afterwards. The rumble test
 * needs none of this and talks to SDL directly.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/device/VibrationBackend.h"
#include "game/device/VibrationManager.h"
#include "game/device/VibrationTest.h"

namespace {

namespace fs = std::filesystem;
using game::VibrationManager;
using Calls = std::vector<std::pair<int64_t, int>>;

class RecordingBackend : public game::VibrationBackend {
 public:
  Calls calls;
  void Vibrate(int64_t milliseconds, int amplitude) override { calls.emplace_back(milliseconds, amplitude); }
};

// A private preference file and a recording backend; the switch starts on, as at process start.
class VibrationWorld : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's preferences.
  VibrationWorld()
      : dir(fs::temp_directory_path() / ("lanerun-vibration-" + std::to_string(::getpid()))),
        previousFolder(engine::DataFolder()) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Folder and shared preferences are redirected before the switch is touched, because setting
    // the switch writes to the preference file.
    engine::SetDataFolder(dir);
    engine::Prefs::ResetShared(PrefsFile());
    VibrationManager::isEnabled(true);
    // Setting the switch has just stored a 1. Deleting the key afterwards gives each test a switch
    // that is on with no preference stored; in the reverse order the key would remain.
    engine::Prefs::Shared().DeleteKey(VibrationManager::kPrefKey);
    previousBackend = game::VibrationBackend::Set(&backend);
  }
  ~VibrationWorld() override {
    // The installed backend is a member of this fixture, so the previous one has to return before
    // the member is destroyed.
    game::VibrationBackend::Set(previousBackend);
    engine::SetDataFolder(previousFolder);
    engine::Prefs::ResetShared(previousFolder / "prefs.json");
    fs::remove_all(dir);
  }

  fs::path PrefsFile() const { return dir / "prefs.json"; }
  // The preference as a restarted game would read it from the file.
  std::optional<int> StoredOnDisk() const {
    // A second store reads the file afresh, so a value held just in the shared store's memory
    // would not be found. The empty result keeps "no key" apart from a stored 0.
    engine::Prefs reread(PrefsFile());
    if (!reread.HasKey(VibrationManager::kPrefKey)) return std::nullopt;
    return reread.GetInt(VibrationManager::kPrefKey);
  }

  // A manager on its own node, started by one frame.
  VibrationManager* StartManager(bool dontDestroy = true) {
    engine::Node* node = engine.activeScene().CreateNode("VibrationManager");
    auto* manager = node->AddComponent<VibrationManager>();
    manager->dontDestroy = dontDestroy;
    engine.Step(1.0f / 60.0f);
    return manager;
  }

  fs::path dir;
  fs::path previousFolder;
  RecordingBackend backend;
  game::VibrationBackend* previousBackend = nullptr;
  engine::Engine engine;
};

// A missing preference means on. Other numbers are reduced to 0 or 1 and written back: 5 turns the
// switch on and becomes 1, -3 turns it off and becomes 0.
TEST_F(VibrationWorld, TheSwitchIsReadFromThePreferenceAtStartAndWrittenBack) {
  const struct {
    std::optional<int> stored;
    bool enabled;
    int storedAfter;
  } cases[] = {{std::nullopt, true, 1}, {0, false, 0}, {1, true, 1}, {5, true, 1}, {-3, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "no preference");
    VibrationManager::isEnabled(!c.enabled);  // the opposite, so the start has to change it
    // This has to follow the line above, since setting the switch also overwrites the preference.
    if (c.stored)
      engine::Prefs::Shared().SetInt(VibrationManager::kPrefKey, *c.stored);
    else
      engine::Prefs::Shared().DeleteKey(VibrationManager::kPrefKey);
    VibrationManager* manager = StartManager();
    EXPECT_EQ(VibrationManager::isEnabled(), c.enabled);
    EXPECT_EQ(StoredOnDisk(), c.storedAfter);
    engine::Destroy(&manager->node());
    engine.Step(1.0f / 60.0f);
  }
}

TEST_F(VibrationWorld, SettingTheSwitchStoresItAtOnceForTheNextStart) {
  VibrationManager::isEnabled(false);
  EXPECT_EQ(StoredOnDisk(), 0);
  engine::Prefs::ResetShared(PrefsFile());  // the store as a restart reads it
  StartManager();
  EXPECT_FALSE(VibrationManager::isEnabled());
  EXPECT_EQ(StoredOnDisk(), 0);
  VibrationManager::isEnabled(true);
  EXPECT_EQ(StoredOnDisk(), 1);
}

TEST_F(VibrationWorld, VibrateReachesTheBackendOnlyWhileTheSwitchIsOn) {
  VibrationManager::Vibrate(80, 240);
  VibrationManager::isEnabled(false);
  // Dropped for good: turning the switch back on does not deliver it later.
  VibrationManager::Vibrate(5, 10);
  VibrationManager::isEnabled(true);
  VibrationManager::Vibrate(50, 50);
  EXPECT_EQ(backend.calls, (Calls{{80, 240}, {50, 50}}));
}

TEST_F(VibrationWorld, TheManagerSurvivesSceneSwitchesWhenAsked) {
  for (const bool dontDestroy : {true, false}) {
    SCOPED_TRACE(dontDestroy);
    VibrationManager* manager = StartManager(dontDestroy);
    // Survival is judged by the scene that owns the node after its start: the persistent one when
    // asked for, otherwise the active one.
    EXPECT_EQ(manager->node().scene(), dontDestroy ? &engine.persistentScene() : &engine.activeScene());
    engine::Destroy(&manager->node());
    engine.Step(1.0f / 60.0f);
  }
}

// The column multiplies the time and the row multiplies the power, each counted from 1. With time
// 30 and the initial power 10, b4 is in the second column of the second row and gives 30 * 2 = 60
// ms at 10 * 2 = 20.
TEST_F(VibrationWorld, TheTestPanelsButtonsFormRowsOfThree) {
  engine::Node* node = engine.activeScene().CreateNode("VibrationTest");
  std::vector<engine::Button*> buttons;
  for (int i = 0; i < 6; ++i) buttons.push_back(node->CreateChild("b" + std::to_string(i))->AddComponent<engine::Button>());
  auto* panel = node->AddComponent<game::VibrationTest>();
  for (engine::Button* b : buttons) panel->lstButtons.push_back(b);
  engine.Step(1.0f / 60.0f);
  panel->OnTimeEdited(" 30 ");
  for (engine::Button* b : buttons) b->onClick.Invoke();
  EXPECT_EQ(backend.calls, (Calls{{30, 10}, {60, 10}, {90, 10}, {30, 20}, {60, 20}, {90, 20}}));

  const struct {
    const char* text;
    int value;
  } texts[] = {{"25", 25}, {" -7 ", -7}, {"+4", 4}, {"", 0}, {"12ms", 0}, {"3.5", 0}, {"+-1", 0}, {"99999999999", 0}};
  for (const auto& t : texts) EXPECT_EQ(game::VibrationTest::ParseInt(t.text), t.value) << "'" << t.text << "'";
}

TEST_F(VibrationWorld, TheTestPanelsFieldsShowTheValuesAndEditThem) {
  engine::Node* node = engine.activeScene().CreateNode("VibrationTest");
  auto* time = node->CreateChild("Time")->AddComponent<engine::InputField>();
  auto* power = node->CreateChild("Power")->AddComponent<engine::InputField>();
  auto* button = node->CreateChild("b0")->AddComponent<engine::Button>();
  auto* panel = node->AddComponent<game::VibrationTest>();
  panel->inputTime = time;
  panel->inputPower = power;
  panel->lstButtons.push_back(button);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(time->text, "20");
  EXPECT_EQ(power->text, "10");

  // Setting the text also updates the panel's values. The first button multiplies by 1, so 45
  // arrives unchanged, and the unreadable power becomes 0 instead of staying at 10.
  time->SetText("45");
  power->SetText("x");
  button->onClick.Invoke();
  EXPECT_EQ(backend.calls, (Calls{{45, 0}})) << "text that is not a number gives 0";
}

// The desktop backend against an SDL virtual gamepad, whose rumble callback tells what arrived.
TEST(GamepadRumble, RumblesTheOpenGamepadsAndNothingWithoutOne) {
  game::GamepadRumble rumble;
  rumble.Vibrate(80, 240);  // SDL's controller subsystem is not running: nothing, and no crash
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  // Static because the rumble callback is a plain function pointer, so its lambda cannot capture a
  // local. It is cleared because its contents would survive a repeated run in the same process.
  static std::vector<std::pair<Uint16, Uint16>> rumbles;
  rumbles.clear();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Virtual pad";
  desc.Rumble = [](void*, Uint16 low, Uint16 high) {
    rumbles.emplace_back(low, high);
    // Zero tells SDL that the rumble succeeded.
    return 0;
  };
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index));

  rumble.Vibrate(80, 240);
  EXPECT_TRUE(rumbles.empty()) << "a gamepad nobody opened is left alone";
  SDL_GameController* pad = SDL_GameControllerOpen(index);
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  rumble.Vibrate(80, 240);
  rumble.Vibrate(5, 255);
  rumble.Vibrate(5, 0);
  // Amplitudes from 0 to 255 are stretched to SDL's 16-bit range by the factor 257, since 255 *
  // 257 = 65535 = 0xFFFF. Both motors get the same strength, and 0 is passed on as a stop.
  EXPECT_EQ(rumbles, (std::vector<std::pair<Uint16, Uint16>>{{240 * 257, 240 * 257}, {0xFFFF, 0xFFFF}, {0, 0}}));

  SDL_GameControllerClose(pad);
  SDL_JoystickDetachVirtual(index);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
