// A small world for the player record's tests: a private data folder, a fixed time
// zone and an injected clock, little configuration tables whose rows the cases can
// reason about, a seeded random source and hooks that record what the screens were asked.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/player/DateTime.h"
#include "game/player/EconomyHooks.h"
#include "game/player/GameManager.h"

namespace playertest {

namespace fs = std::filesystem;

// The run tuning's starting balances, as GameConfig carries them.
struct StartConfig {
  int baseGold = 1000;
  int baseKey = 100;
  int baseSkate = 99;
  int baseMultiple = 99;
  int baseRocket = 99;
};

class RecordingHooks : public game::EconomyHooks {
 public:
  std::vector<std::string> calls;
  std::optional<game::LvUpData> lastExp;
  std::vector<std::function<void()>> pendingHides;

  int Count(const std::string& prefix) const;
  void UpdateTopBar() override { calls.push_back("TopBar"); }
  void ShowHint(const std::string& text) override { calls.push_back("Hint:" + text); }
  void ShowGetToken(int missing) override { calls.push_back("GetToken:" + std::to_string(missing)); }
  void ShowChangeExp(const game::LvUpData& data, std::function<void()> callBack) override;
  void ChangeSkin(const std::string& prefab) override { calls.push_back("Skin:" + prefab); }
  void ChangeBoard(const std::string& prefab) override { calls.push_back("Board:" + prefab); }
  void ShowChrarcter(const std::string& prefab, const std::string& name) override { calls.push_back("Reveal:" + prefab); }
  void ShowBoard(const std::string& characterPrefab, const std::string& boardPrefab, const std::string& name) override {
    calls.push_back("RevealBoard:" + characterPrefab + "+" + boardPrefab);
  }
  void ShowGetProp(const std::string& propName, const std::string& caption, std::function<void()> afterHide) override;
};

class PlayerWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The clock reads this local time from now on.
  void SetNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
  // A started game: the save loaded (or a new player made), as at start-up.
  game::PlayerData& Start();
  fs::path SaveFile() const { return dir / "record.data"; }
  std::string SaveText() const;
  void WriteSave(const std::string& text) const;
  // Copies a fixture file into the data folder as the save.
  void UseFixture(const std::string& name) const;
  // Files beside the save whose names start with "record.data." (moved-aside saves).
  std::vector<fs::path> SetAside() const;

  fs::path dir;
  fs::path previousFolder;
  game::DateTime now;
  RecordingHooks hooks;
  StartConfig config;
};

fs::path FixturePath(const std::string& name);

}  // namespace playertest
