// A UI system built in code for the screens' tests, with a fresh player record
// in a temporary data folder and the run in Play. Panels are small trees made
// here with the fields their templates set.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/ScreensHooks.h"
#include "tests/game/framework/ui/UITestWorld.h"

namespace game::screenstest {

// Replaces the global state the screens read with known values for one test and puts the
// surroundings back afterwards. SetUp redirects the data folder before it creates the record, then
// sets the run to Play and installs the screens' hooks. The helpers build nodes beneath a parent
// the test supplies, giving the node its RectTransform before the label or image is added.
class ScreensWorld : public uitest::UIWorld {
 protected:
  void SetUp() override {
    previousFolder = engine::DataFolder();
    // The process id and the test's name keep tests running in parallel out of each other's
    // folders.
    dir = std::filesystem::temp_directory_path() /
          ("screens-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::SetDataFolder(dir);
    GameManager::ResetRunState();
    GameManager::playerData = std::make_shared<PlayerData>();
    // Both managers share one record, so a change made through either is seen by the other.
    RecordManager::NowRecord = GameManager::playerData;
    GameManager::playGameData = PlayGameData();
    GameManager::SetGameState(GameState::Play);
    InstallScreensHooks();
  }
  void TearDown() override {
    GameManager::ResetRunState();
    GameManager::playerData.reset();
    RecordManager::NowRecord.reset();
    // These events are static; handlers left on them would reach into the next test.
    GameManager::onKeyChange.Clear();
    GameManager::onBoardNumChange.Clear();
    GameManager::onGoldChange.Clear();
    // The old folder is restored before the temporary one is deleted, so the data path does not
    // point at a missing place.
    engine::SetDataFolder(previousFolder);
    std::filesystem::remove_all(dir);
  }

  PlayerData& Player() { return *GameManager::playerData; }

  engine::Node* Child(engine::Node& parent, const std::string& name) {
    engine::Node* node = parent.CreateChild(name);
    engine::EnsureRectTransform(*node);
    return node;
  }
  engine::TextLabel* Label(engine::Node& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<engine::TextLabel>();
  }
  engine::Image* ImageOn(engine::Node& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<engine::Image>();
  }

  std::filesystem::path dir;
  std::filesystem::path previousFolder;
};

}  // namespace game::screenstest
