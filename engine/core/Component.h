// A piece of behaviour attached to a node. The engine calls the hooks below;
// the node owns the component and frees it at the end of the frame it is destroyed in.
//
// Lifecycle, for a component C on node N (the order is the same for every component):
//   OnCreated   once: at once when C is added to an active N, or when the template or
//               scene holding C is instanced active (after every node and field of it
//               exists); otherwise deferred until N first becomes active in the hierarchy.
//   OnEnabled   after OnCreated, and each time C or N becomes enabled/active again.
//   OnStarted   once, before C's first FixedUpdate or Update; never in the call that
//               created C, so all objects of a loaded scene exist before any start runs.
//   FixedUpdate / Update / LateUpdate   each frame while C is enabled and N active,
//               in creation order (see Engine::Step for the phases).
//   OnDisabled  when C or N stops being active and enabled; always before destruction.
//   OnDestroyed once, at the end of the frame C (or N) was destroyed in.
// Activation walks parent first, then children in sibling order; deactivation too.
// Deactivating N stops every routine of its components without resuming them.
// An exception thrown from any hook is caught by the engine, logged with C's type
// and N's path, and the frame goes on.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Node;
class Transform;
class Collider;
struct Collision;
class Routine;
class Engine;
struct Time;

using RoutineId = uint64_t;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node& node() const { return *state_.node; }
  Transform& transform() const;
  // The engine of the node's scene, and its game time.
  Engine& engine() const;
  const Time& time() const;

  bool enabled() const { return state_.enabled; }
  // Enabling runs OnEnabled (and queues OnStarted) when the node is active; disabling runs OnDisabled.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component: it runs at once up to its first wait and
  // is stopped, without running further, when the node is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // The compiler's name for the dynamic type ("game::AudioManager"), for log lines.
  // The text is kept per type for the life of the process, so the view stays valid.
  virtual std::string_view TypeName() const;

  // Hooks; see the lifecycle above.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStarted() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnAnimationEvent(const std::string& name) {}
  virtual void OnAppPause(bool paused) {}

 private:
  friend class Node;
  friend class Engine;
  friend void Destroy(Object* object);
  friend void DestroyImmediate(Object* object);

  // Engine bookkeeping, kept apart so game components cannot shadow it.
  struct State {
    Node* node = nullptr;
    bool enabled = true;
    bool created = false;
    bool enabledCalled = false;  // OnEnabled ran and OnDisabled has not since
    bool started = false;
    bool startQueued = false;
    uint8_t hooks = 0;      // a bit per frame hook the class overrides (fixed update, update, late update)
    size_t listIndex = 0;   // position in the engine's creation-order list
    size_t phaseIndex[3] = {};  // position in each per-frame hook list the class is on
    size_t startIndex = 0;  // position in the engine's pending-start list while startQueued
    std::vector<RoutineId> routines;
  };
  State state_;
};

}  // namespace engine
