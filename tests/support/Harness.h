// The headless harness: boots the real content as the game does (the boot
// scene first), steps frames at a fixed dt, injects keys, taps, swipes and
// button clicks as a player would, and gives tests the game's state to read.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"
#include "engine/runtime/Runtime.h"

namespace engine {
class Node;
}

namespace test {

class Harness {
 public:
  static constexpr float kFrameSec = 1.0f / 60.0f;
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  // A fresh data folder (removed again at the end) and the runtime over the real content.
  Harness();
  ~Harness();

  // Saves a fresh record into the data folder, so the next boot finds a returning
  // player and the run is a normal one, not the tutorial; false when it cannot save.
  bool SaveReturningPlayer();

  // Loads a scene as the game's start does; false when it cannot load.
  bool Boot(const std::string& scene = "Boot");

  void Step(int frames = 1);
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrameSec + 0.5f)); }
  // Steps until `done` holds or `maxFrames` pass; whether it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);

  // Input, applied at the next frame's poll.
  void PressKey(engine::KeyCode key);    // down this frame, up the next
  void Tap(glm::vec2 positionPx);        // window pixels, y up
  void Swipe(glm::vec2 fromPx, glm::vec2 toPx, int frames = 4);
  // Taps the centre of a UI node found by scene path; false when it is not on screen.
  bool Click(const std::string& path);

  engine::Node* Find(const std::string& path) const;
  engine::Runtime& runtime() { return *runtime_; }
  engine::Engine& engine() { return runtime_->engine(); }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

 private:
  std::filesystem::path dataFolder_;
  std::filesystem::path previousDataFolder_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace test
