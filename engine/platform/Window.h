// The desktop window: an SDL2 window with an OpenGL 3.3 core context (through
// libepoxy), the event pump, vsync and the frame-rate cap, the app pause notice,
// quit requests, screenshots, and the simulated safe area and orientation.
//
// The main loop, once per frame:
//   window.PumpEvents();      // SDL events: quit, pause, resize, then the event listener
//   engine.Step(dtSec);       // the render system draws into the back buffer
//   window.Present();         // a requested screenshot, the swap, then the frame-rate cap
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;
struct SDL_Window;

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

const char* ScreenOrientationName(ScreenOrientation orientation);

// A rectangle in pixels, origin at the bottom-left of the screen, y up.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// What the game knows of its screen; the window fills it, a headless run makes its own.
struct ScreenInfo {
  int width = 540;
  int height = 960;
  int safeTop = 0;     // pixels cut off at the top (a simulated notch)
  int safeBottom = 0;  // pixels cut off at the bottom
  // The part of the screen not covered by the simulated notch and bar.
  PixelRect SafeArea() const;
  // Portrait when the screen is at least as tall as it is wide, else LandscapeLeft.
  ScreenOrientation Orientation() const;
};

struct WindowOptions {
  std::string title = "lanerun";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  int targetFrameRate = 60;  // 0 for no cap
  bool hidden = false;       // benchmarks and tests that never show the window
};

class Window {
 public:
  // Opens the window and its GL context and makes the context current. On failure:
  // nullptr and one "PLATFORM:" log line (no display, no GL 3.3 core).
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Events.
  // Reads every pending SDL event: handles quit, minimise, focus and resize, then passes
  // each event to the listener (the input module takes keys, mouse, touch and controllers).
  void PumpEvents();
  // The listener sees every SDL event PumpEvents reads, in order; an empty function removes it.
  void SetEventListener(std::function<void(const SDL_Event&)> listener) { eventListener_ = std::move(listener); }
  // Called with true when the window is minimised or loses focus, with false when it is
  // back; the app passes it on to Engine::NotifyAppPause.
  void SetPauseListener(std::function<void(bool paused)> listener) { pauseListener_ = std::move(listener); }
  bool paused() const { return minimised_ || !focused_; }
  // True once the window was closed (or RequestQuit called); the main loop then ends.
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Frames.
  // Saves a requested screenshot, swaps the buffers and waits out the frame-rate cap.
  void Present();
  // Caps the frame rate (frames per second); 0 or less removes the cap. Vsync stays as opened.
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int targetFrameRate() const { return targetFrameRate_; }
  // Turns vsync on or off; false when the driver refuses (one log line).
  bool SetVsync(bool on);

  // Screenshots.
  // Saves the back buffer as a PNG file now (call it after the frame is drawn and before
  // Present). False with one log line when the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path);
  // Asks for a screenshot of the frame being drawn; Present saves it before the swap.
  void RequestScreenshot(const std::filesystem::path& path) { pendingScreenshot_ = path; }

  // Size, safe area and orientation.
  // The drawable size in pixels (what the renderer draws into).
  glm::ivec2 drawableSize() const;
  ScreenInfo screen() const;
  // Simulates a notch and a bottom bar of the given heights in pixels (negative counts as 0).
  void SetSimulatedSafeArea(int topPx, int bottomPx);
  ScreenOrientation orientation() const { return screen().Orientation(); }
  // Turns the window to the requested orientation by swapping its width and height when needed.
  void RequestOrientation(ScreenOrientation orientation);
  void SetSize(int width, int height);

  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;
  void SetPaused(bool minimised, bool focused);

  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  std::function<void(const SDL_Event&)> eventListener_;
  std::function<void(bool)> pauseListener_;
  std::filesystem::path pendingScreenshot_;
  int targetFrameRate_ = 60;
  int safeTop_ = 0;
  int safeBottom_ = 0;
  bool minimised_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
  uint64_t lastPresentTicks_ = 0;
};

// Parses "540x960" (or "540X960"); false when the text is not two positive integers.
bool ParseWindowSize(const std::string& text, int& width, int& height);
// Parses "TOP,BOTTOM" in pixels; false when the text is not two non-negative integers.
bool ParseSafeArea(const std::string& text, int& topPx, int& bottomPx);

}  // namespace engine
