/*
 * Turns a key press into a saved image through a routine spread over several frames. Update starts
 * the routine, which switches the listed nodes off and records their earlier flags in hidden_,
 * waits a frame, requests the capture, waits again and checks for the file. hidden_ and
 * isTakingScreenshot are shared with OnDisabled, which undoes both when the routine is cut short.
 */
#include "game/framework/ScreenshotManager.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/framework/AppScreen.h"
#include "game/framework/DevMode.h"

namespace game {
namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Whether `inner` is `outer` or below it.
bool Contains(const engine::Node& outer, const engine::Node& inner) {
  // The walk starts at `inner` itself, so a node counts as containing itself.
  for (const engine::Node* n = &inner; n; n = n->parent())
    if (n == &outer) return true;
  return false;
}

}  // namespace

std::string ScreenshotManager::FileName(const std::string& prefix, const std::tm& local) {
  char stamp[32];
  // strftime returns the number of characters written, here 19 for a four-digit year, which fits
  // the buffer. Prefix "Shot" at 09:07:03 on 5 January 2024 gives "Shot_2024-01-05-09-07-03.png".
  const size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
  return prefix + "_" + std::string(stamp, length) + ".png";
}

void ScreenshotManager::OnCreated() {
  // Without an input system input_ stays null, and Update then returns at once.
  if (const engine::InputSystem* system = engine().Get<engine::InputSystem>()) input_ = &system->input();
  // Content decides whether it runs; development mode (--dev) switches it on.
  if (DevMode::enabled && !enabled()) SetEnabled(true);
}

void ScreenshotManager::Update() {
  const engine::Input* input = input_;
  if (!input || !input->GetKeyDown(screenshotKey)) return;
  if (needCtrl && !input->GetKeyHeld(engine::KeyCode::LeftControl) && !input->GetKeyHeld(engine::KeyCode::RightControl)) return;
  StartRoutine(TakeScreenshot());
}

void ScreenshotManager::OnDisabled() {
  RestoreHidden();
  isTakingScreenshot = false;
}

engine::Routine ScreenshotManager::TakeScreenshot() {
  if (isTakingScreenshot) co_return;
  isTakingScreenshot = true;

  if (hideUI && !elementsToHide.empty()) {
    for (const engine::Handle<engine::Node>& element : elementsToHide) {
      engine::Node* node = element.get();
      if (!node) continue;
      // Switching off a node at or above this one would disable the manager and stop this very
      // routine before the capture.
      if (Contains(*node, this->node())) {
        engine::LogWarning("ScreenshotManager: " + node->Path() + " holds the screenshot manager itself; it stays shown");
        continue;
      }
      // Stores the node's own flag, so an element that was already hidden is not switched on by
      // the restore.
      hidden_.emplace_back(element, node->activeSelf());
      node->SetActive(false);
    }
    co_await engine::WaitFrame{};
  }

  const std::filesystem::path folder(screenshotFolder);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) engine::LogError("ScreenshotManager: cannot create the folder '" + folder.string() + "': " + error.message());
  const std::filesystem::path path = folder / FileName(filenamePrefix, LocalNow());
  // When the folder could not be made no capture is requested, but the routine still runs on to
  // restore the UI.
  const bool requested = !error && AppScreen::RequestCapture(path);

  // The window saves the frame when it presents it, so the file is there one frame on.
  co_await engine::WaitFrame{};
  if (requested) {
    // The error_code overload does not throw; a failed check returns false and is logged as not
    // saved.
    if (std::filesystem::exists(path, error))
      engine::LogInfo("截图已保存: " + path.string());
    else
      engine::LogError("ScreenshotManager: the screenshot '" + path.string() + "' was not saved");
  }
  RestoreHidden();
  isTakingScreenshot = false;
}

void ScreenshotManager::RestoreHidden() {
  for (const auto& [element, wasActive] : hidden_)
    if (engine::Node* node = element.get()) node->SetActive(wasActive);
  hidden_.clear();
}

}  // namespace game
