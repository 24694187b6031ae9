#include "game/device/VibrationBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "game/framework/ServiceSlot.h"

namespace game {

VibrationBackend& VibrationBackend::Current() { return ServiceSlot<VibrationBackend, GamepadRumble>::Current(); }

VibrationBackend* VibrationBackend::Set(VibrationBackend* backend) {
  return ServiceSlot<VibrationBackend, GamepadRumble>::Set(backend);
}

void GamepadRumble::Vibrate(int64_t milliseconds, int amplitude) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || milliseconds <= 0) return;
  // 1 to 255 on the phone's scale; 255 x 257 is SDL's full strength, 0xFFFF.
  const auto strength = static_cast<Uint16>(std::clamp(amplitude, 0, 255) * 257);
  const auto durationMs = static_cast<Uint32>(std::min<int64_t>(milliseconds, SDL_MAX_UINT32));
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Only the controllers the input backend opened; nothing is opened here.
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
      SDL_GameControllerRumble(pad, strength, strength, durationMs);
  }
}

}  // namespace game
