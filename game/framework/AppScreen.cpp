/*
 * Keeps the app's current window and render system in two file-wide pointers that the static
 * functions read. A Scope swaps a new pair in and puts the earlier pair back, so nested scopes
 * must end in the reverse order of their start. The pointers are borrowed: what they point at has
 * to outlive the scope.
 */
#include "game/framework/AppScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

engine::Window* installedWindow = nullptr;
engine::RenderSystem* installedRender = nullptr;

}  // namespace

// The initialisers save the old pair before the body overwrites it. A nullptr given to an inner
// scope hides the outer window; nothing falls back to it.
AppScreen::Scope::Scope(engine::Window* window, engine::RenderSystem* render)
    : previousWindow_(installedWindow), previousRender_(installedRender) {
  installedWindow = window;
  installedRender = render;
}

AppScreen::Scope::~Scope() {
  installedWindow = previousWindow_;
  installedRender = previousRender_;
}

engine::Window* AppScreen::window() { return installedWindow; }
engine::RenderSystem* AppScreen::render() { return installedRender; }

engine::ScreenOrientation AppScreen::orientation() {
  if (installedWindow) return installedWindow->orientation();
  const glm::ivec2 size = engine::Canvas::screenSize();
  return engine::ScreenInfo{.width = size.x, .height = size.y}.Orientation();
}

void AppScreen::RequestOrientation(engine::ScreenOrientation orientation) {
  if (installedWindow) installedWindow->RequestOrientation(orientation);
}

bool AppScreen::RequestCapture(const std::filesystem::path& path) {
  if (!installedWindow) {
    engine::LogError("AppScreen: no window to capture '" + path.string() + "' from");
    return false;
  }
  installedWindow->RequestScreenshot(path);
  return true;
}

}  // namespace game
