// Turns SDL events into input: keyboard keys (SDL's auto-repeat dropped), mouse
// and touch in window pixels with y flipped up, and game controllers through
// SDL's controller mapping (buttons and d-pad as joystick buttons, KeyCode.h).
// Owns SDL's game-controller subsystem and every controller it opened.
//
// The app forwards each event from the window's event listener:
//   window.SetEventListener([&](const SDL_Event& e) { sdlInput.HandleEvent(e); });
#pragma once
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;

class SdlInputBackend {
 public:
  // Starts SDL's game-controller subsystem; without it (one log line) keys, mouse and
  // touch still work. SDL then reports the controllers already plugged in as added.
  explicit SdlInputBackend(Input& input);
  // Closes the controllers; destroy the backend before SDL_Quit.
  ~SdlInputBackend();
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  // Pushes what the event means into the Input; events of no interest are ignored.
  void HandleEvent(const SDL_Event& event);

 private:
  struct OpenController {
    int32_t instanceId = 0;
    _SDL_GameController* controller = nullptr;
  };

  void UpdateScreenSize(uint32_t windowId);
  void AddController(int deviceIndex);
  void RemoveController(int32_t instanceId);

  Input& input_;
  bool controllersStarted_ = false;
  std::vector<OpenController> controllers_;
};

}  // namespace engine
