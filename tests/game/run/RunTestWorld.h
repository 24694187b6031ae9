// A small world for the run core's tests: an engine stepped by hand (its clock is the
// loop's), a private data folder, little tables whose rows the cases reason about, the
// run tuning, a new player, and run hooks that record what the track and screens were
// asked, hand out a fixed number of timer bars and let the test end the countdown.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/run/GameManagerRun.h"
#include "game/run/RunHooks.h"

namespace runtest {

// A HUD timer bar as the fake HUD hands it out.
class FakeBar : public engine::Component {
 public:
  game::BuffType type = game::BuffType::None;
  float seconds = 0.0f;
  int count = -1;
  float cdTime = 0.0f;
  std::function<void(game::BuffType)> onFinish;
  bool showing() const { return type != game::BuffType::None; }
  // The bar ends (runs out or is hidden): its callback once, then it is free.
  void End();
};

class RecordingRunHooks : public game::RunHooks {
 public:
  std::vector<std::string> calls;
  std::vector<FakeBar*> bars;  // the pool; tests may empty it
  std::function<void()> countdown;
  bool loadActorSucceeds = true;
  bool fadeThrows = false;

  int Count(const std::string& prefix) const;
  FakeBar* Showing(game::BuffType type) const;

  bool HasTrack() override { return true; }
  void TrackInit(bool guide) override { calls.push_back(guide ? "TrackInit:guide" : "TrackInit"); }
  void TrackRestart() override { calls.push_back("TrackRestart"); }
  void TrackRevive(const glm::vec3&) override { calls.push_back("TrackRevive"); }
  void TrackDoBack(std::function<void()> callback) override;
  void SetTrackRunning(bool running) override { calls.push_back(running ? "Track:run" : "Track:stop"); }
  void TrackStart() override { calls.push_back("Track:start"); }
  void MakeJetpackCoins(float keepTime, bool fromRocket) override;
  void RemoveJetpackCoins() override { calls.push_back("RemoveJetpackCoins"); }
  void MakePogostickCoins() override { calls.push_back("PogostickCoins"); }
  void ShowMain() override { calls.push_back("ShowMain"); }
  void HideMain() override { calls.push_back("HideMain"); }
  void ShowGamePlay() override { calls.push_back("ShowGamePlay"); }
  void HideGamePlay() override { calls.push_back("HideGamePlay"); }
  void ShowOnRevive() override { calls.push_back("ShowOnRevive"); }
  void RemoveBoardBuff() override { calls.push_back("RemoveBoardBuff"); }
  void ShowCountDown(std::function<void()> onEnd) override;
  void HideCountDown() override;
  engine::Component* AddBuffTimer(game::BuffType type, float seconds, std::function<void(game::BuffType)> onFinish) override;
  engine::Component* GetBuffTimer(game::BuffType type) override { return Showing(type); }
  float BuffTimeLeft(engine::Component* bar) override;
  void SetBuffCount(engine::Component* bar, int count) override;
  void SetBuffCdTime(engine::Component* bar, float cdTime) override;
  void HideBuffTimer(engine::Component* bar) override;
  void ClearBuffTimers() override;
  void ShowPauseDialog(std::function<void(bool)> callback) override;
  bool PauseDialogShows() override { return static_cast<bool>(pauseAnswer); }
  void ShowQuitDialog(std::function<void(bool)> callback) override;
  bool QuitDialogShows() override { return static_cast<bool>(quitAnswer); }
  void ShowError(const std::string& message) override { calls.push_back("Error:" + message); }
  void ShowSceneChange(float seconds) override;
  engine::Task<bool> LoadActor(std::string prefab) override;
  void ShowSettlement(bool showPreview) override { calls.push_back(showPreview ? "Settlement:preview" : "Settlement"); }
  void ShowHighScore(game::MapType) override { calls.push_back("HighScore"); }

  std::function<void(bool)> pauseAnswer;
  std::function<void(bool)> quitAnswer;
  // Answers the open dialog.
  void AnswerPause(bool yes);
  void AnswerQuit(bool quit);
  // Ends the running countdown as the HUD would.
  void FinishCountdown();
};

class RunWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Steps the engine: `seconds` of game time in frames of 1/60 s.
  void StepSeconds(float seconds);
  // A run in Play, as after the camera intro.
  void StartRun();
  // A run tuning with these speed rows (level, interval, speeds).
  static std::shared_ptr<game::GameConfig> Tuning(std::vector<game::RunSpeedByLv> rows);

  std::filesystem::path dir;
  std::filesystem::path previousFolder;
  engine::Engine engine;
  engine::Node* barsRoot = nullptr;
  RecordingRunHooks hooks;
};

}  // namespace runtest
