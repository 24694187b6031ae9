/*
 * Loads and saves the static GameSettings::settings through settings.cfg in the data folder. The
 * fixture points that folder at a temporary directory named after the process id, so parallel runs
 * do not share files, and puts the old folder back afterwards. The settings object itself outlives
 * a test, so each test calls Load() before relying on its values.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Paths.h"
#include "game/player/GameSettings.h"

namespace {

namespace fs = std::filesystem;
using game::GameSettings;

class GameSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = engine::DataFolder();
    dir = fs::temp_directory_path() / ("settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::SetDataFolder(dir);
  }
  void TearDown() override {
    engine::SetDataFolder(previous);
    fs::remove_all(dir);
  }
  fs::path dir, previous;
};

TEST_F(GameSettingsTest, FirstStartHasMusicAndSoundOnAndWritesNothing) {
  EXPECT_FALSE(GameSettings::Load());
  EXPECT_EQ(GameSettings::settings.LanIndex, 0);
  EXPECT_TRUE(GameSettings::settings.BGMEnabled);
  EXPECT_TRUE(GameSettings::settings.AudioEnabled);
  EXPECT_FALSE(fs::exists(dir / "settings.cfg"));
}

TEST_F(GameSettingsTest, MusicOffSurvivesARestart) {
  GameSettings::Load();
  GameSettings::settings.BGMEnabled = false;
  ASSERT_TRUE(GameSettings::Save());
  EXPECT_EQ(*engine::ReadWholeFile(dir / "settings.cfg"),
            "{\n  \"LanIndex\": 0,\n  \"BGMEnabled\": false,\n  \"AudioEnabled\": true\n}");
  // Memory is back at the defaults here, so the false checked below can only come from the file.
  GameSettings::settings = GameSettings();
  EXPECT_TRUE(GameSettings::Load());
  EXPECT_FALSE(GameSettings::settings.BGMEnabled);
}

TEST_F(GameSettingsTest, MissingMembersKeepTheirDefaults) {
  // Members absent from the file take their defaults, not the values left in memory by an earlier
  // test, and the unknown member is ignored.
  ASSERT_TRUE(engine::WriteWholeFile(dir / "settings.cfg", R"({"AudioEnabled": false, "Other": 3})"));
  EXPECT_TRUE(GameSettings::Load());
  EXPECT_EQ(GameSettings::settings.LanIndex, 0);
  EXPECT_TRUE(GameSettings::settings.BGMEnabled);
  EXPECT_FALSE(GameSettings::settings.AudioEnabled);
}

TEST_F(GameSettingsTest, AnUnreadableFileIsMovedAsideAndDefaultsApply) {
  ASSERT_TRUE(engine::WriteWholeFile(dir / "settings.cfg", "{\"LanIndex\": "));
  EXPECT_FALSE(GameSettings::Load());
  EXPECT_TRUE(GameSettings::settings.BGMEnabled);
  EXPECT_FALSE(fs::exists(dir / "settings.cfg"));
  int movedAside = 0;
  // rfind from position 0 matches only a leading prefix, and each match adds 1.
  for (const auto& e : fs::directory_iterator(dir)) movedAside += e.path().filename().string().rfind("settings.cfg.unreadable-", 0) == 0;
  EXPECT_EQ(movedAside, 1);
}

}  // namespace
