// The app's version text, from the build ("0.1.0").
#pragma once

namespace engine {

constexpr const char* AppVersion() { return LANERUN_VERSION; }

}  // namespace engine
