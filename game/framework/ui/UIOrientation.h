// Keeps the UI scaled for the screen's orientation: asks for portrait when it
// starts, and has the canvas scaler match the width in portrait and lean
// towards the height (0.65) in landscape, following every turn of the screen.
#pragma once
#include "engine/core/Handle.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "game/framework/Singleton.h"

namespace game {

class UIOrientation : public SceneSingleton<UIOrientation> {
 public:
  static constexpr float kPortraitMatch = 0.0f;
  static constexpr float kLandscapeMatch = 0.65f;

  engine::Handle<engine::CanvasScaler> canvasScaler;  // none: the scaler on this node
  engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Portrait;

  void OnStarted() override;
  void Update() override;

 private:
  void SetMatch(float match);
};

}  // namespace game
