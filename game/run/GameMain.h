// The game scene's driver: finishes the start-up the boot scene began (settings, run
// tuning, the power-up objects, the track preload, the player record, the main menu),
// turns swipes and double taps into the runner's moves, advances the run clock, takes
// the input hub's commands while the run screen is on top and pauses a run in the background.
#pragma once
#include <glm/glm.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/device/ISimulatorInputHandler.h"

namespace engine {
class Asset;
}

namespace game {

class GamePlayer;

// What one frame of the touch check asks for.
enum class TouchCommand { None, Right, Left, Jump, Roll, Board };

// The swipe cones: `d` in screen pixels (y up), `angleLeftRight` the half-width of the
// horizontal cones in degrees; a locked direction is refused without trying another.
TouchCommand ClassifySwipe(glm::vec2 d, float angleLeftRight, bool lockLeft, bool lockRight);

class GameMain : public engine::Component, public ISimulatorInputHandler {
 public:
  // What the touch check reads of the pointer in one frame.
  struct PointerSample {
    bool down = false;    // went down this frame
    bool held = false;    // is down (also in the frame it went down)
    glm::vec2 position{};  // screen pixels
    bool overUI = false;
  };

  engine::AssetRef<engine::JsonAsset> gameConfig;
  bool IsTestScene = false;
  engine::Handle<GamePlayer> player;
  engine::AssetRef<engine::Asset> magnetAsset;
  engine::AssetRef<engine::Asset> pogostickAsset;
  engine::AssetRef<engine::Asset> jetpackAsset;
  float inputAngleLeftRight = 40.0f;
  float slideDistance = 15.0f;
  glm::vec3 beginPos{0.0f};
  glm::vec3 lastPos{0.0f};
  bool checkOperateEnabled = false;
  float clickDeltaTime = 0.0f;
  int clickCount = 0;

  bool IsPointerOverUIObject() const;

  // One frame of the touch state machine; `onBoard` and `lockDoubleClick` (the tutorial
  // lock or a jetpack flight) come from the run. Changes only the touch fields above.
  TouchCommand TouchCheck(float dtSec, const PointerSample& pointer, bool onBoard, bool lockDoubleClick);

  void OnUpClick() override;
  void OnDownClick() override;
  void OnLeftClick() override;
  void OnRightClick() override;
  void OnLastClick() override;
  void OnNextClick() override;
  bool OnCancelClick() override;
  bool OnSubmitClick() override;
  bool OnButtonStartClick() override;
  bool OnButtonPowerClick() override;

  void OnStarted() override;
  void Update() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnAppPause(bool paused) override;

 private:
  engine::Task<> LoadFinish();
  void ApplyTouch(TouchCommand command);
};

}  // namespace game
