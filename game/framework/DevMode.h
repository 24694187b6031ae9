// Whether the development aids are on (the frame-rate readout, the screenshot
// key): always in development builds, in release builds when the app is
// started with --dev. It switches on the aids that content leaves off; the app
// sets it before loading its first scene.
#pragma once

namespace game {

struct DevMode {
#ifdef NDEBUG
  static constexpr bool kDevelopmentBuild = false;
#else
  static constexpr bool kDevelopmentBuild = true;
#endif
  static inline bool enabled = kDevelopmentBuild;
};

}  // namespace game
