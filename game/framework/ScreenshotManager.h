// Saves a screenshot when the screenshot key goes down
// (with a Control key held, when needCtrl is set): hides the listed UI for the
// captured frame, saves "Prefix_yyyy-MM-dd-HH-mm-ss.png" in the screenshot
// folder (relative to the working folder), then shows the UI again. One at a time.
#pragma once
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Input;
}

namespace game {

class ScreenshotManager : public engine::Component {
 public:
  engine::KeyCode screenshotKey = engine::KeyCode::P;
  bool needCtrl = false;
  std::string screenshotFolder = "Screenshots";
  std::string filenamePrefix = "Screenshot";
  bool hideUI = true;
  std::vector<engine::Handle<engine::Node>> elementsToHide;

  // The file name for a screenshot taken at local time `local`.
  static std::string FileName(const std::string& prefix, const std::tm& local);
  bool isTaking() const { return isTakingScreenshot; }

  void OnCreated() override;
  void Update() override;
  // A stopped routine (its node switched off) must not leave the UI hidden or the manager busy.
  void OnDisabled() override;

 private:
  engine::Routine TakeScreenshot();
  void RestoreHidden();

  const engine::Input* input_ = nullptr;  // the engine's input, looked up once at creation

  bool isTakingScreenshot = false;
  std::vector<std::pair<engine::Handle<engine::Node>, bool>> hidden_;  // element, its active flag before
};

}  // namespace game
