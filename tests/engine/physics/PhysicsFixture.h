// A headless engine with a physics system, its own layer table, and a component
// that writes every contact event it gets into a shared journal.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace physics_test {

// Put on a node to see what that node is told. Tests compare the journal for order and count, and
// read lastCollision for the contact details.
class ContactRecorder : public engine::Component {
 public:
  // The journal is kept by reference so that several recorders share one order of events; the
  // vector has to outlive them.
  ContactRecorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  void OnTriggerEnter(engine::Collider& other) override {
    journal_.push_back(tag_ + " enter " + other.node().name());
    // The hook is optional, and calling an empty std::function would throw. It runs after the line
    // is written.
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(engine::Collider& other) override { journal_.push_back(tag_ + " exit " + other.node().name()); }
  void OnCollisionEnter(const engine::Collision& collision) override {
    journal_.push_back(tag_ + " collision " + collision.collider->node().name());
    // Kept as a copy so a test can read it after the frame, and stored before the hook runs.
    lastCollision = collision;
    if (onCollisionEnter) onCollisionEnter(collision);
  }

  std::function<void(engine::Collider&)> onTriggerEnter;
  std::function<void(const engine::Collision&)> onCollisionEnter;
  engine::Collision lastCollision;

 private:
  std::vector<std::string>& journal_;
  std::string tag_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    // The layer table is shared by the whole process, so each test starts from a default one,
    // where all layers collide, and the old one is put back afterwards.
    savedLayers_ = engine::PhysicsLayers();
    engine::PhysicsLayers() = engine::LayerTable();
    engine.AddSystem(&physics);
  }
  ~PhysicsTest() override {
    // The engine holds the system's address, so it must let go before the member is destroyed.
    engine.RemoveSystem(&physics);
    engine::PhysicsLayers() = savedLayers_;
  }

  // One frame with exactly one fixed step (and so one collision pass).
  void Frame() { engine.Step(engine::Time::kFixedDeltaSec); }

  // `position` is local to the parent.
  engine::Node* MakeNode(const std::string& name, glm::vec3 position, engine::Node* parent = nullptr) {
    engine::Node* node = engine.activeScene().CreateNode(name, parent);
    node->transform().SetLocalPosition(position);
    return node;
  }
  template <class T>
  T* MakeCollider(const std::string& name, glm::vec3 position, engine::Node* parent = nullptr) {
    return MakeNode(name, position, parent)->AddComponent<T>();
  }
  // The tag is the node's name at this moment; a later rename does not change it.
  ContactRecorder* Record(engine::Node* node) { return node->AddComponent<ContactRecorder>(journal, node->name()); }

  // Declared before physics, whose constructor takes the engine.
  engine::Engine engine;
  engine::PhysicsSystem physics{engine};
  std::vector<std::string> journal;

 private:
  engine::LayerTable savedLayers_;
};

}  // namespace physics_test
