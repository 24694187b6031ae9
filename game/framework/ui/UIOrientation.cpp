/*
 * Polls the screen's orientation in Update and writes the scaler's match value only when the
 * orientation differs from the one last seen. OnStarted has to run first, since it finds the
 * scaler and sets the starting match.
 */
#include "game/framework/ui/UIOrientation.h"

#include "engine/core/Log.h"
#include "game/framework/AppScreen.h"

namespace game {
namespace {

bool IsLandscape(engine::ScreenOrientation o) {
  return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
}

}  // namespace

void UIOrientation::OnStarted() {
  // A scaler assigned in the scene wins; the one on this node is only the fallback.
  if (!canvasScaler.get()) {
    canvasScaler = engine::Handle<engine::CanvasScaler>(node().GetComponent<engine::CanvasScaler>());
    if (!canvasScaler.get()) engine::LogWarning("UIOrientation: " + node().Path() + " has no canvas scaler to adjust");
  }
  AppScreen::RequestOrientation(engine::ScreenOrientation::Portrait);
  SetMatch(kPortraitMatch);
  lastOrientation = AppScreen::orientation();
}

void UIOrientation::Update() {
  const engine::ScreenOrientation now = AppScreen::orientation();
  // Any change passes, so a turn from LandscapeLeft to LandscapeRight just writes 0.65 again.
  if (now == lastOrientation) return;
  lastOrientation = now;
  SetMatch(IsLandscape(now) ? kLandscapeMatch : kPortraitMatch);
}

void UIOrientation::SetMatch(float match) {
  if (engine::CanvasScaler* scaler = canvasScaler.get()) scaler->matchWidthOrHeight = match;
}

}  // namespace game
