// What scene components reach of the app's screen: the window (screen capture
// and orientation) and the render system (the overlay's batch and fonts). The
// app installs both with a Scope around its runtime. Without a window (headless,
// or no scope) captures fail with one log line, the orientation follows the
// canvas screen size and orientation requests change nothing.
#pragma once
#include <filesystem>

#include "engine/platform/Window.h"

namespace engine {
class RenderSystem;
}

namespace game {

class AppScreen {
 public:
  // Installs a window and a render system (either may be nullptr) while it lives;
  // the previous ones come back when it ends.
  class Scope {
   public:
    Scope(engine::Window* window, engine::RenderSystem* render);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    engine::Window* previousWindow_;
    engine::RenderSystem* previousRender_;
  };

  static engine::Window* window();
  static engine::RenderSystem* render();

  // The window's orientation; headless, that of the canvas screen size.
  static engine::ScreenOrientation orientation();
  // Turns the window; nothing without one.
  static void RequestOrientation(engine::ScreenOrientation orientation);
  // Asks for the frame being drawn to be saved as a PNG file at `path` when it is
  // presented. False, with one log line, when there is no window to capture.
  static bool RequestCapture(const std::filesystem::path& path);
};

}  // namespace game
