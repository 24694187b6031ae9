// The engine: owns the scenes, every node and component, game time, the
// scheduler and the systems that modules add (input, collisions, animation,
// tweens, rendering). Step(dt) runs one frame; see the phase list there.
//
// Engine::current() is the one process-wide pointer to a running engine; every
// system is reached through its engine (engine.Get<TweenSystem>()) or through a
// component (engine(), time()). What stays process-wide, and why:
//   - the component field registry (ComponentRegistry): types register once, at start-up;
//   - the preference store (Prefs::Shared()): one file per player, whatever engine runs;
//   - the random source (Random::Shared()): one seed, so a run replays;
//   - the data folder (DataFolder()) and the content folder (ContentRoot()): chosen once
//     from the command line;
//   - the listener volume (AudioListener): the player's setting, kept across audio systems.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class Node;
class Object;
class Scene;

// A module's hook into the frame. Each phase runs the systems in the order they were added.
// A system leaves its engine when it is destroyed, so Get<T>() never hands out a dead one.
class EngineSystem {
 public:
  EngineSystem() = default;
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;
  virtual ~EngineSystem();
  // The engine it was added to, or nullptr.
  Engine* engine() const { return engine_; }

  virtual void PollInput() {}
  virtual void AfterFixedStep() {}   // the collision pass
  virtual void ResumeLoads() {}       // asset loads that completed
  virtual void Animate(float dtSec) {}  // animators, then tweens
  virtual void Render() {}
  virtual void EndFrame() {}
  // Called each time it is added to an engine, so that it takes in the components that
  // were enabled before it came (once, not per frame).
  virtual void Added() {}

 private:
  friend class Engine;
  Engine* engine_ = nullptr;
};

class Engine {
 public:
  explicit Engine(std::unique_ptr<WallClock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running: the one inside Step or Shutdown, else the most recently
  // created one that still lives. Never one that was destroyed, in whatever order engines die.
  static Engine* current();

  // One frame, in this order:
  //   1. input poll
  //   2. pending starts; fixed steps of 0.02 s from the accumulator (FixedUpdate,
  //      then the collision pass and its contact events, then NextFixedStep waits)
  //   3. pending starts; Update
  //   4. routines and tasks that are due; completed asset loads
  //   5. animators and tweens
  //   6. LateUpdate
  //   7. render
  //   8. end-of-frame destruction (last, so that nothing freed is still being walked),
  //      then a requested scene load
  void Step(float dtSec);

  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  WallClock& clock() { return *clock_; }

  // Scenes.
  Scene& persistentScene() { return *persistent_; }
  Scene& activeScene() { return *active_; }
  // Replaces the active scene with a new empty one; its old nodes are destroyed at once.
  Scene& ReplaceActiveScene(const std::string& name);
  // Asks for a scene load at the end of this frame, through the loader set below.
  void RequestSceneLoad(const std::string& key);
  void SetSceneLoader(std::function<bool(Engine&, const std::string& key)> loader) { sceneLoader_ = std::move(loader); }

  // Systems. Each phase runs them in the order they were added. Get<T>() finds the
  // system added as a T (or nullptr) by a slot per type, not by name; a caller that needs
  // one every frame looks it up once and keeps it.
  template <class T>
  void AddSystem(T* system) {
    static_assert(std::is_base_of_v<EngineSystem, T>);
    AddSystemAt(SlotOf<T>(), system);
  }
  template <class T>
  void RemoveSystem(T* system) {
    RemoveSystemAt(SlotOf<T>(), system);
  }
  template <class T>
  T* Get() const {
    const size_t slot = SlotOf<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
  }

  // Frees every routine, task and object (with their disable and destroy hooks) while
  // the systems still live; the destructor does it too when nobody called it.
  void Shutdown();

  // Sends the app pause notice to every active component.
  void NotifyAppPause(bool paused);

  // Quit request, read by the main loop.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Calls a hook of a component, catching and logging what it throws.
  static void CallHook(Component& component, void (Component::*hook)(), const char* hookName);
  template <class Fn>
  static void Guard(Component& component, const char* hookName, Fn&& fn);

  size_t liveComponentCount() const;
  // Calls fn(component) for every component whose OnEnabled ran and whose OnDisabled has
  // not since, in creation order: how a system takes in what was enabled before it came.
  template <class Fn>
  void ForEachEnabled(Fn&& fn) const {
    for (Component* c : components_)
      if (c && c->state_.enabledCalled && !c->IsDestroyed()) fn(*c);
  }
  // True while Step runs a phase; DestroyImmediate of a node is refused then.
  bool inFrame() const { return inFrame_; }

 private:
  friend class Node;
  friend class Component;
  friend class Scene;
  friend void Destroy(Object* object);
  friend void DestroyImmediate(Object* object);
  friend void DestroyUnbuiltTree(Node* root);
  friend class EngineSystem;

  class CurrentScope;
  static size_t NewSlot();
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NewSlot();
    return slot;
  }
  void AddSystemAt(size_t slot, EngineSystem* system);
  void RemoveSystemAt(size_t slot, EngineSystem* system);
  void ForgetSystem(EngineSystem* system);

  void Register(Component* component);
  void Unregister(Component* component);
  void QueueStart(Component* component);
  void RunPendingStarts();
  template <class Fn>
  void ForEachLive(const std::vector<Component*>& list, Fn&& fn);
  template <class Index>
  static void CompactList(std::vector<Component*>& list, Index index);
  enum Phase : size_t { kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase, kPhaseCount };
  void DestroyNodeNow(std::unique_ptr<Node> node);
  void FlushDestroyed();
  static void LogHookError(Component& component, const char* hookName, const char* what);

  std::unique_ptr<WallClock> clock_;
  Time time_;
  double fixedAccumulator_ = 0.0;
  Scheduler scheduler_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<Component*> components_;  // creation order; nullptr where one was freed
  // Per frame hook (fixed update, update, late update): only the components whose class
  // overrides it, in creation order, so a frame walks no component that has nothing to do.
  std::vector<Component*> phases_[kPhaseCount];
  bool componentsFreed_ = false;        // components_ has empty entries to compact
  std::vector<Component*> pendingStarts_;
  std::vector<std::unique_ptr<Node>> graveyard_;
  std::vector<Component*> destroyedComponents_;
  std::vector<Component*> flushingComponents_;
  std::vector<std::unique_ptr<Node>> flushingNodes_;
  std::vector<EngineSystem*> systems_;
  std::vector<EngineSystem*> slots_;  // by SlotOf<T>(); nullptr where none was added
  std::function<bool(Engine&, const std::string&)> sceneLoader_;
  std::string requestedScene_;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

// Destroys a node (with its children) or a component at the end of the frame;
// handles to it read as empty at once.
void Destroy(Object* object);
// Destroys at once. For a node, refused in the middle of a phase (one log line; the
// node goes at the end of the frame, as with Destroy(), which is the call to use there).
void DestroyImmediate(Object* object);
// Frees a tree whose hooks never ran (a template that failed to build), at any time.
void DestroyUnbuiltTree(Node* root);

template <class Fn>
void Engine::Guard(Component& component, const char* hookName, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogHookError(component, hookName, e.what());
  } catch (...) {
    LogHookError(component, hookName, "unknown exception");
  }
}

}  // namespace engine
