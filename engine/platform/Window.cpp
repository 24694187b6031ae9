/*
 * Owns an SDL window and its GL context and runs the work around each frame's drawing. PumpEvents
 * turns window events into pause and quit state before handing each event on; Present takes any
 * pending screenshot, swaps, then waits against lastPresentTicks_. Sizes come in two units:
 * drawable pixels for the screen info and screenshots, window units for resizing. ParseWindowSize
 * and ParseSafeArea write their outputs only after the full text has passed.
 */
#include "engine/platform/Window.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// from_chars stops at the first character it cannot use, so the end check rejects trailing text
// such as "540px". It also accepts no leading space or plus sign.
bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// `a` may already be written when `b` fails, so callers pass locals and copy them out on success.
bool ParsePair(const std::string& text, const char* separators, int& a, int& b) {
  const size_t sep = text.find_first_of(separators);
  if (sep == std::string::npos) return false;
  return ParseInt(std::string_view(text).substr(0, sep), a) && ParseInt(std::string_view(text).substr(sep + 1), b);
}

}  // namespace

const char* ScreenOrientationName(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
  }
  return "Portrait";
}

PixelRect ScreenInfo::SafeArea() const {
  // The top inset takes precedence: with height 100, safeTop 80 and safeBottom 50, the bottom is
  // clamped to 20 and the area's height is 0, not negative.
  const int top = std::clamp(safeTop, 0, height);
  const int bottom = std::clamp(safeBottom, 0, height - top);
  return {0.0f, static_cast<float>(bottom), static_cast<float>(width), static_cast<float>(height - top - bottom)};
}

ScreenOrientation ScreenInfo::Orientation() const {
  return width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  if (!ParsePair(text, "xX", w, h) || w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
}

bool ParseSafeArea(const std::string& text, int& topPx, int& bottomPx) {
  int top = 0, bottom = 0;
  if (!ParsePair(text, ",", top, bottom) || top < 0 || bottom < 0) return false;
  topPx = top;
  bottomPx = bottom;
  return true;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError(std::string("PLATFORM: cannot start SDL video: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  std::unique_ptr<Window> window(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, options.width), std::max(1, options.height), flags);
  if (!window->window_) {
    LogError(std::string("PLATFORM: cannot open the window: ") + SDL_GetError());
    // window_ is still null here, so the destructor would not release the subsystems; this branch
    // does it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  window->glContext_ = SDL_GL_CreateContext(window->window_);
  if (!window->glContext_) {
    LogError(std::string("PLATFORM: no OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(window->window_, window->glContext_);
  window->targetFrameRate_ = options.targetFrameRate;
  // The swap interval applies to the current context, so this comes after SDL_GL_MakeCurrent.
  window->SetVsync(options.vsync);
  window->lastPresentTicks_ = SDL_GetPerformanceCounter();
  LogInfo(std::string("PLATFORM: window open, GL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

// The context goes before its window. A set window_ also means this object still holds its SDL
// subsystem references, which matches the failure paths in Open.
Window::~Window() {
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

// Compares the combined state, so minimising a window that has already lost focus does not notify
// the listener again. Both flags are stored before the call, so paused() already gives the new
// value inside it.
void Window::SetPaused(bool minimised, bool focused) {
  const bool was = paused();
  minimised_ = minimised;
  focused_ = focused;
  if (paused() != was && pauseListener_) pauseListener_(paused());
}

void Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      quitRequested_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
      // Each pause case changes one flag and passes the other as it stands, so restoring a window
      // that still lacks focus leaves it paused.
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true, focused_); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false, focused_); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(minimised_, false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(minimised_, true); break;
        case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
        default: break;
      }
    }
    if (eventListener_) eventListener_(event);
  }
}

bool Window::SetVsync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
    LogWarning(std::string("PLATFORM: cannot set vsync: ") + SDL_GetError());
    return false;
  }
  return true;
}

void Window::Present() {
  // The back buffer's contents are undefined after a swap, so the capture comes first.
  if (!pendingScreenshot_.empty()) {
    SaveScreenshot(pendingScreenshot_);
    pendingScreenshot_.clear();
  }
  SDL_GL_SwapWindow(window_);
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  if (targetFrameRate_ > 0) {
    // Sleep most of the remaining frame, then spin the last millisecond for an even pace.
    const uint64_t frameTicks = frequency / static_cast<uint64_t>(targetFrameRate_);
    // The due time counts from the previous one, so small oversleeps do not add up. With a
    // 1,000,000 Hz counter and a 60 fps target, frameTicks is 16666: a frame ending 5000 ticks
    // late keeps the old schedule, while one 20000 ticks late restarts it from now.
    const uint64_t due = lastPresentTicks_ + frameTicks;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now < due) {
      // Whole milliseconds round down, and one more is held back for the loop because SDL_Delay
      // can oversleep: 9.7 ms left gives 9, so it sleeps 8.
      const uint64_t remainingMs = (due - now) * 1000 / frequency;
      if (remainingMs > 1) SDL_Delay(static_cast<Uint32>(remainingMs - 1));
      while ((now = SDL_GetPerformanceCounter()) < due) {
      }
    }
    // A long frame does not make the next ones rush to catch up.
    lastPresentTicks_ = now > due + frameTicks ? now : due;
  } else {
    lastPresentTicks_ = SDL_GetPerformanceCounter();
  }
}

bool Window::SaveScreenshot(const std::filesystem::path& path) {
  const glm::ivec2 size = drawableSize();
  if (size.x <= 0 || size.y <= 0) return false;
  std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // With an alignment of 8, a row of odd width would be padded and no longer match rowBytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom, PNG rows at the top; the alpha channel is not the picture's.
  const size_t rowBytes = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < size.y; ++y) {
    const uint8_t* src = pixels.data() + static_cast<size_t>(size.y - 1 - y) * rowBytes;
    uint8_t* dst = flipped.data() + static_cast<size_t>(y) * rowBytes;
    std::copy(src, src + rowBytes, dst);
    for (size_t x = 3; x < rowBytes; x += 4) dst[x] = 255;
  }
  // The surface borrows the memory of `flipped` instead of copying it, so the vector must outlive
  // the surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), size.x, size.y, 32, static_cast<int>(rowBytes),
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    LogError(std::string("PLATFORM: screenshot failed: ") + SDL_GetError());
    return false;
  }
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) LogError("PLATFORM: cannot write the screenshot '" + path.string() + "': " + IMG_GetError());
  return saved;
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

ScreenInfo Window::screen() const {
  const glm::ivec2 size = drawableSize();
  return ScreenInfo{size.x, size.y, safeTop_, safeBottom_};
}

void Window::SetSimulatedSafeArea(int topPx, int bottomPx) {
  safeTop_ = std::max(0, topPx);
  safeBottom_ = std::max(0, bottomPx);
}

// Left and right are not told apart: a 540x960 window asked for LandscapeRight becomes 960x540,
// and asking for LandscapeLeft next changes nothing.
void Window::RequestOrientation(ScreenOrientation wanted) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const bool wantLandscape = wanted == ScreenOrientation::LandscapeLeft || wanted == ScreenOrientation::LandscapeRight;
  if (wantLandscape != (w > h)) SDL_SetWindowSize(window_, h, w);
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height)); }

}  // namespace engine
