/*
 * Runs the game without a window for tests, on a data folder of its own. The constructor points
 * the process-wide data folder, preferences and random source at a fresh state before it builds
 * the runtime, and the destructor undoes the folder change in reverse order. Input methods push
 * events and step frames so that the game polls them; a release is pushed last and takes effect at
 * the caller's next step. Because of the shared globals, two harnesses should not be alive at
 * once.
 */
#include "tests/support/Harness.h"

#include <unistd.h>

#include <array>
#include <atomic>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/GameContent.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/run/GameConfig.h"

namespace test {
namespace {

// The process id keeps parallel test processes apart and the counter keeps harnesses within one
// process apart, as in 4711-0 and 4711-1. Ids are reused by the system, so a leftover folder of
// that name is emptied first.
std::filesystem::path FreshFolder() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("lanerun-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

// The previous folder is read here, before the body replaces it, so the destructor can put it
// back.
Harness::Harness() : dataFolder_(FreshFolder()), previousDataFolder_(engine::DataFolder()) {
  engine::SetDataFolder(dataFolder_);
  engine::Prefs::ResetShared(dataFolder_ / "prefs.json");
  // The shared random source starts as in a fresh process, whatever earlier tests drew from it.
  engine::Random::Shared() = engine::Random();
  game::RegisterGameContent(engine::ComponentRegistry::Instance());
  engine::RuntimeOptions options;
  options.headless = true;
  options.windowWidth = kWidth;
  options.windowHeight = kHeight;
  runtime_ = std::make_unique<engine::Runtime>(options);
}

Harness::~Harness() {
  // The runtime goes first, while the test folder is still in place, so anything it writes on the
  // way out lands there.
  runtime_.reset();
  engine::SetDataFolder(previousDataFolder_);
  // With an error code remove_all reports failure instead of throwing; an exception leaving a
  // destructor would end the process.
  std::error_code ec;
  std::filesystem::remove_all(dataFolder_, ec);
}

// Call it before Boot. It fills the global player data just long enough to save it, then clears
// both globals so that the boot has to read the record from disk.
bool Harness::SaveReturningPlayer() {
  game::GameManager::playerData = std::make_shared<game::PlayerData>();
  game::GameManager::playerData->Reset(game::GameConfig{});
  const bool saved = game::RecordManager::SaveRecord();
  game::GameManager::playerData.reset();
  game::RecordManager::NowRecord.reset();
  return saved;
}

bool Harness::Boot(const std::string& scene) { return engine::LoadScene(engine(), runtime_->store(), scene); }

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Frame(kFrameSec);
}

// The condition is tested before each step, so one that already holds costs no frame, and once
// more after the last step. A limit of 0 just tests it.
bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

void Harness::PressKey(engine::KeyCode key) {
  runtime_->input().PushKey(key, true);
  Step();
  runtime_->input().PushKey(key, false);
}

void Harness::Tap(glm::vec2 positionPx) {
  engine::Input& input = runtime_->input();
  input.PushMouseMove(positionPx);
  input.PushMouseButton(0, true);
  Step();
  input.PushMouseButton(0, false);
}

// Takes frames + 1 steps. From x 100 to 300 in 4 frames the pointer is seen at 100, 150, 200, 250
// and 300; the extra step shows the end point with the button still down, before the release.
void Harness::Swipe(glm::vec2 fromPx, glm::vec2 toPx, int frames) {
  engine::Input& input = runtime_->input();
  input.PushMouseMove(fromPx);
  input.PushMouseButton(0, true);
  for (int i = 1; i <= frames; ++i) {
    Step();
    input.PushMouseMove(fromPx + (toPx - fromPx) * (static_cast<float>(i) / static_cast<float>(frames)));
  }
  Step();
  input.PushMouseButton(0, false);
}

// The active scene wins when both scenes hold the path.
engine::Node* Harness::Find(const std::string& path) const {
  engine::Engine& e = runtime_->engine();
  if (engine::Node* n = e.activeScene().Find(path)) return n;
  return e.persistentScene().Find(path);
}

// True means that the tap was sent, not that the button reacted: something drawn over the node may
// still take it.
bool Harness::Click(const std::string& path) {
  engine::Node* node = Find(path);
  if (!node || !node->activeInHierarchy() || !node->transform().IsRect()) return false;
  auto& rect = static_cast<engine::RectTransform&>(node->transform());
  std::array<glm::vec3, 4> corners;
  rect.GetWorldCorners(corners);
  // Corners 0 and 2 lie opposite each other, so their midpoint is the centre: (100, 200) and (300,
  // 260) give (200, 230).
  Tap(glm::vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
  return true;
}

}  // namespace test
