// Hooks the input service into the engine's frame: the input poll, first phase
// of every Engine::Step, applies what the backends pushed since the last frame.
//   engine::Input input;
//   engine::InputSystem inputSystem(input, engine.time());
//   engine.AddSystem(&inputSystem);
#pragma once
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

class InputSystem final : public EngineSystem {
 public:
  InputSystem(Input& input, const Time& time) : input_(input), time_(time) {}

  void PollInput() override { input_.Poll(time_.timeSec); }

  Input& input() const { return input_; }

 private:
  Input& input_;
  const Time& time_;
};

}  // namespace engine
