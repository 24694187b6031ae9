// What the run core does when start-up cannot go on (a game scene or run tuning that
// cannot load): one error line and the system dialog with the reason, so the player
// is not left on the loading screen without a word. Also the guard of each step of
// the asynchronous sequences: a throwing step is logged with its sequence and step.
#pragma once
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace game {

void ShowRunFailure(const std::string& what);

// Runs one step; false (with one error line naming the sequence and the step) when it throws.
template <class Fn>
bool RunStep(const char* sequence, const char* step, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    engine::LogError(std::string(sequence) + ": step '" + step + "' failed: " + e.what());
  } catch (...) {
    engine::LogError(std::string(sequence) + ": step '" + step + "' failed");
  }
  return false;
}

}  // namespace game
