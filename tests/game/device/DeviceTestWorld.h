// A small world for the device tests: an engine on a hand-moved wall clock, the
// input service polled by the engine's frame, and handler components that write
// every command they get into one shared log.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/device/ISimulatorInputHandler.h"
#include "game/device/SimulatorUI.h"

namespace devicetest {

// Hands every command to Note by name; what Note returns answers the four offered ones.
class NamingHandler : public game::ISimulatorInputHandler {
 public:
  void OnUpClick() override { Note("Up"); }
  void OnDownClick() override { Note("Down"); }
  void OnLeftClick() override { Note("Left"); }
  void OnRightClick() override { Note("Right"); }
  void OnLastClick() override { Note("Last"); }
  void OnNextClick() override { Note("Next"); }
  bool OnCancelClick() override { return Note("Cancel"); }
  bool OnSubmitClick() override { return Note("Submit"); }
  bool OnButtonStartClick() override { return Note("Start"); }
  bool OnButtonPowerClick() override { return Note("Power"); }

 protected:
  virtual bool Note(const char* command) = 0;
};

// Answers the four offered commands with `accept`; runs `onCommand` (when set) before answering.
class RecordingHandler : public engine::Component, public NamingHandler {
 public:
  std::string name;
  std::vector<std::string>* log = nullptr;
  bool accept = false;
  std::function<void()> onCommand;

  void OnEnabled() override { game::SimulatorUI::AddInputHandler(this); }
  void OnDisabled() override { game::SimulatorUI::RemoveInputHandler(this); }

 private:
  bool Note(const char* command) override {
    if (log) log->push_back(name + ":" + command);
    if (onCommand) onCommand();
    return accept;
  }
};

// The same, as a plain object that is no component.
class PlainHandler : public NamingHandler {
 public:
  PlainHandler(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

 private:
  bool Note(const char* command) override {
    log_.push_back(name_ + ":" + command);
    return false;
  }
  std::string name_;
  std::vector<std::string>& log_;
};

class DeviceWorld : public ::testing::Test {
 protected:
  DeviceWorld() : clock(new engine::ManualClock), engine(std::unique_ptr<engine::WallClock>(clock)), inputSystem(input, engine.time()) {
    engine.AddSystem(&inputSystem);
  }
  ~DeviceWorld() override { engine.RemoveSystem(&inputSystem); }

  void Frame() { engine.Step(1.0f / 60.0f); }

  // A hub on its own node; `configure` runs before the hub is created.
  game::SimulatorUI* MakeHub(const std::function<void(game::SimulatorUI&)>& configure = {}) {
    engine::Node* node = engine.activeScene().CreateNode("SimulatorUI");
    node->SetActive(false);
    auto* hub = node->AddComponent<game::SimulatorUI>();
    if (configure) configure(*hub);
    node->SetActive(true);
    return hub;
  }

  // An active handler, the newest on the stack.
  RecordingHandler* MakeHandler(const std::string& name, bool accept = false) {
    engine::Node* node = engine.activeScene().CreateNode(name);
    node->SetActive(false);
    auto* handler = node->AddComponent<RecordingHandler>();
    handler->name = name;
    handler->log = &log;
    handler->accept = accept;
    node->SetActive(true);
    return handler;
  }

  // Before the engine, so they outlive every component.
  engine::Input input;
  std::vector<std::string> log;
  engine::ManualClock* clock;
  engine::Engine engine;
  engine::InputSystem inputSystem;
};

}  // namespace devicetest
