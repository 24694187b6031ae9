// The engine: owns the scenes, every node and component, game time, the
// scheduler and the systems that modules add (input, collisions, animation,
// tweens, rendering). Step(dt) runs one frame; see the phase list there.
#pragma once
#include <functional>
#include <memory>
#include <string>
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
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput() {}
  virtual void AfterFixedStep() {}   // the collision pass
  virtual void ResumeLoads() {}       // asset loads that completed
  virtual void Animate(float dtSec) {}  // animators, then tweens
  virtual void Render() {}
  virtual void EndFrame() {}
};

class Engine {
 public:
  explicit Engine(std::unique_ptr<WallClock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running (the most recently created one that still lives).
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

  // Systems.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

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

 private:
  friend class Node;
  friend class Component;
  friend class Scene;
  friend void Destroy(Object* object);
  friend void DestroyImmediate(Object* object);

  void Register(Component* component);
  void Unregister(Component* component);
  void QueueStart(Component* component);
  void RunPendingStarts();
  template <class Fn>
  void ForEachLive(Fn&& fn);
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
  bool componentsFreed_ = false;        // components_ has empty entries to compact
  std::vector<Component*> pendingStarts_;
  std::vector<std::unique_ptr<Node>> graveyard_;
  std::vector<Component*> destroyedComponents_;
  std::vector<Component*> flushingComponents_;
  std::vector<std::unique_ptr<Node>> flushingNodes_;
  std::vector<EngineSystem*> systems_;
  std::function<bool(Engine&, const std::string&)> sceneLoader_;
  std::string requestedScene_;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  Engine* previous_ = nullptr;
};

// Destroys a node (with its children) or a component at the end of the frame;
// handles to it read as empty at once.
void Destroy(Object* object);
// Destroys at once. Prefer Destroy(), which is safe in the middle of a phase.
void DestroyImmediate(Object* object);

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
