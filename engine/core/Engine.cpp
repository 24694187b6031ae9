#include "engine/core/Engine.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Every living engine; the last one is current. An engine leaves it when it dies,
// so current() never names a dead one, whatever order engines die in.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}

constexpr size_t kPrefetchAhead = 16;

// The per-frame hooks a component's class overrides, one bit per engine phase, found by
// comparing its virtual table entries with the base class's. Where the layout of a
// pointer to a virtual member is not known, every hook counts as overridden.
uint8_t OverriddenFrameHooks(const Component& component) {
  using Hook = void (Component::*)();
  const Hook hooks[] = {&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
  // Itanium C++ ABI on x86: a pointer to a virtual member holds 1 + its byte offset in the table.
  struct MemberPointer {
    uintptr_t ptr;
    ptrdiff_t adjust;
  };
  static_assert(sizeof(Hook) == sizeof(MemberPointer));
  static Component base;  // a plain component, for its table
  const auto table = [](const Component& c) { return *reinterpret_cast<void* const* const*>(&c); };
  uint8_t mask = 0;
  for (size_t i = 0; i < std::size(hooks); ++i) {
    MemberPointer pointer;
    std::memcpy(&pointer, &hooks[i], sizeof pointer);
    if (!(pointer.ptr & 1)) return 0xff;  // not the expected layout
    const size_t slot = (pointer.ptr - 1) / sizeof(void*);
    if (table(component)[slot] != table(base)[slot]) mask |= static_cast<uint8_t>(1u << i);
  }
  return mask;
#else
  return static_cast<uint8_t>((1u << std::size(hooks)) - 1);
#endif
}

}  // namespace

// Makes an engine current for a call (a frame, a shutdown), so that the routines,
// tasks and hooks it runs reach it; afterwards it goes back to its place in the list.
class Engine::CurrentScope {
 public:
  explicit CurrentScope(Engine* engine) : engine_(engine) {
    std::vector<Engine*>& live = LiveEngines();
    const auto it = std::find(live.begin(), live.end(), engine_);
    place_ = static_cast<size_t>(it - live.begin());
    std::rotate(it, it + 1, live.end());  // to the back, without allocating
  }
  ~CurrentScope() {
    std::vector<Engine*>& live = LiveEngines();
    const auto it = std::find(live.begin(), live.end(), engine_);
    const size_t place = std::min(place_, live.size() - 1);
    std::rotate(live.begin() + static_cast<std::ptrdiff_t>(place), it, it + 1);
  }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  Engine* engine_;
  size_t place_ = 0;
};

Engine::Engine(std::unique_ptr<WallClock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()), scheduler_(time_, *clock_) {
  LiveEngines().push_back(this);
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  active_ = std::make_unique<Scene>(*this, "Untitled");
}

Engine::~Engine() {
  Shutdown();
  for (EngineSystem* system : systems_) system->engine_ = nullptr;
  std::erase(LiveEngines(), this);
}

void Engine::Shutdown() {
  const CurrentScope scope(this);
  // Routines and tasks go first so no hook below resumes one; then every object,
  // with its disable and destroy hooks.
  scheduler_.Shutdown();
  FlushDestroyed();
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    while (!scene->roots_.empty()) {
      std::unique_ptr<Node> root = std::move(scene->roots_.back());
      scene->roots_.pop_back();
      DestroyNodeNow(std::move(root));
    }
  }
  FlushDestroyed();
}

Engine* Engine::current() {
  const std::vector<Engine*>& live = LiveEngines();
  return live.empty() ? nullptr : live.back();
}

size_t Engine::NewSlot() {
  static size_t next = 0;
  return next++;
}

void Engine::LogHookError(Component& component, const char* hookName, const char* what) {
  const std::string type(component.TypeName());
  const std::string path = component.state_.node ? component.node().Path() : std::string("?");
  LogError("CORE: " + std::string(hookName) + " of " + type + " on " + path + " threw: " + what);
}

void Engine::CallHook(Component& component, void (Component::*hook)(), const char* hookName) {
  Guard(component, hookName, [&] { (component.*hook)(); });
}

void Engine::Register(Component* component) {
  Component::State& state = component->state_;
  state.listIndex = components_.size();
  components_.push_back(component);
  state.hooks = OverriddenFrameHooks(*component);
  for (size_t phase = 0; phase < kPhaseCount; ++phase) {
    if (!(state.hooks & (1u << phase))) continue;
    state.phaseIndex[phase] = phases_[phase].size();
    phases_[phase].push_back(component);
  }
}

void Engine::Unregister(Component* component) {
  const Component::State& state = component->state_;
  components_[state.listIndex] = nullptr;
  for (size_t phase = 0; phase < kPhaseCount; ++phase)
    if (state.hooks & (1u << phase)) phases_[phase][state.phaseIndex[phase]] = nullptr;
  componentsFreed_ = true;
  // The queued start stays in its place as an empty entry, so starts keep their order.
  if (component->state_.startQueued) pendingStarts_[component->state_.startIndex] = nullptr;
}

void Engine::QueueStart(Component* component) {
  if (component->state_.started || component->state_.startQueued) return;
  component->state_.startQueued = true;
  component->state_.startIndex = pendingStarts_.size();
  pendingStarts_.push_back(component);
}

void Engine::RunPendingStarts() {
  // Starts may create components that queue starts of their own; they run in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c) continue;
    c->state_.startQueued = false;
    if (c->state_.started || !c->isActiveAndEnabled() || !c->state_.enabledCalled) continue;
    c->state_.started = true;
    CallHook(*c, &Component::OnStarted, "OnStarted");
  }
  pendingStarts_.clear();
}

template <class Fn>
void Engine::ForEachLive(const std::vector<Component*>& list, Fn&& fn) {
  const size_t count = list.size();  // components added during the phase wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    // Components lie apart in memory: ask for one well ahead, so that a large scene
    // does not wait on memory for each.
    if (i + kPrefetchAhead < count) {
      if (const char* ahead = reinterpret_cast<const char*>(list[i + kPrefetchAhead])) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);  // the engine's state and the first fields of the type
      }
    }
    Component* c = list[i];
    if (c && c->state_.started && c->state_.enabledCalled && !c->IsDestroyed() && c->state_.enabled) fn(*c);
  }
}

void Engine::Step(float dtSec) {
  const CurrentScope scope(this);
  inFrame_ = true;
  dtSec = std::clamp(dtSec, 0.0f, time_.maxDeltaSec);
  time_.deltaTimeSec = dtSec;
  time_.timeSec += dtSec;
  ++time_.frameCount;

  for (EngineSystem* s : systems_) s->PollInput();

  RunPendingStarts();
  fixedAccumulator_ += dtSec;
  while (fixedAccumulator_ + 1e-6 >= Time::kFixedDeltaSec) {
    fixedAccumulator_ -= Time::kFixedDeltaSec;
    time_.fixedTimeSec += Time::kFixedDeltaSec;
    ForEachLive(phases_[kFixedUpdatePhase], [](Component& c) { CallHook(c, &Component::FixedUpdate, "FixedUpdate"); });
    for (EngineSystem* s : systems_) s->AfterFixedStep();
    scheduler_.ResumeFixedStep();
  }

  RunPendingStarts();
  ForEachLive(phases_[kUpdatePhase], [](Component& c) { CallHook(c, &Component::Update, "Update"); });

  scheduler_.ResumeDue();
  for (EngineSystem* s : systems_) s->ResumeLoads();

  for (EngineSystem* s : systems_) s->Animate(dtSec);

  ForEachLive(phases_[kLateUpdatePhase], [](Component& c) { CallHook(c, &Component::LateUpdate, "LateUpdate"); });

  for (EngineSystem* s : systems_) s->Render();

  FlushDestroyed();
  for (EngineSystem* s : systems_) s->EndFrame();
  inFrame_ = false;

  if (!requestedScene_.empty()) {
    const std::string key = std::exchange(requestedScene_, {});
    if (!sceneLoader_)
      LogError("CORE: no scene loader for '" + key + "'");
    else
      sceneLoader_(*this, key);
  }
}

Scene& Engine::ReplaceActiveScene(const std::string& name) {
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::make_unique<Scene>(*this, name);
  while (!old->roots_.empty()) {
    std::unique_ptr<Node> root = std::move(old->roots_.back());
    old->roots_.pop_back();
    root->MarkTreeDestroyed();
    DestroyNodeNow(std::move(root));
  }
  return *active_;
}

void Engine::RequestSceneLoad(const std::string& key) { requestedScene_ = key; }

EngineSystem::~EngineSystem() {
  if (engine_) engine_->ForgetSystem(this);
}

void Engine::AddSystemAt(size_t slot, EngineSystem* system) {
  if (!system) return;
  if (system->engine_ && system->engine_ != this) system->engine_->ForgetSystem(system);
  system->engine_ = this;
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
  if (slots_.size() <= slot) slots_.resize(slot + 1, nullptr);
  slots_[slot] = system;
  system->Added();
}

void Engine::RemoveSystemAt(size_t slot, EngineSystem* system) {
  if (!system || system->engine_ != this) return;
  std::erase(systems_, system);
  if (slot < slots_.size() && slots_[slot] == system) slots_[slot] = nullptr;
  system->engine_ = nullptr;
}

void Engine::ForgetSystem(EngineSystem* system) {
  std::erase(systems_, system);
  std::replace(slots_.begin(), slots_.end(), system, static_cast<EngineSystem*>(nullptr));
  system->engine_ = nullptr;
}

void Engine::NotifyAppPause(bool paused) {
  ForEachLive(components_, [paused](Component& c) { Guard(c, "OnAppPause", [&] { c.OnAppPause(paused); }); });
}

size_t Engine::liveComponentCount() const {
  return static_cast<size_t>(std::count_if(components_.begin(), components_.end(),
                                           [](Component* c) { return c && !c->IsDestroyed(); }));
}

void Engine::DestroyNodeNow(std::unique_ptr<Node> node) {
  node->RunDestroyedHooks();
  node.reset();
}

void Engine::FlushDestroyed() {
  // Hooks of destroyed objects may destroy more; loop until nothing is left.
  while (!destroyedComponents_.empty() || !graveyard_.empty()) {
    // Member scratch lists keep their storage, so a frame that destroys things does not allocate.
    flushingComponents_.swap(destroyedComponents_);
    for (Component* c : flushingComponents_) {
      c->StopAllRoutines();
      if (c->state_.enabledCalled) {
        c->state_.enabledCalled = false;
        CallHook(*c, &Component::OnDisabled, "OnDisabled");
      }
      if (c->state_.created) CallHook(*c, &Component::OnDestroyed, "OnDestroyed");
      auto& list = c->node().components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    flushingComponents_.clear();
    flushingNodes_.swap(graveyard_);
    for (auto& n : flushingNodes_) DestroyNodeNow(std::move(n));
    flushingNodes_.clear();
  }
  // Compact the creation-order lists now that nothing walks them (only when something left them).
  if (!componentsFreed_) return;
  componentsFreed_ = false;
  CompactList(components_, [](Component::State& s) -> size_t& { return s.listIndex; });
  for (size_t phase = 0; phase < kPhaseCount; ++phase)
    CompactList(phases_[phase], [phase](Component::State& s) -> size_t& { return s.phaseIndex[phase]; });
}

template <class Index>
void Engine::CompactList(std::vector<Component*>& list, Index index) {
  size_t out = 0;
  for (Component* c : list) {
    if (!c) continue;
    index(c->state_) = out;
    list[out++] = c;
  }
  list.resize(out);
}

void Destroy(Object* object) {
  if (!object || object->IsDestroyed()) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    Engine& engine = node->scene()->engine();
    node->MarkTreeDestroyed();
    if (std::unique_ptr<Node> owned = node->DetachFromParent()) engine.graveyard_.push_back(std::move(owned));
    return;
  }
  if (auto* component = dynamic_cast<Component*>(object)) {
    if (component->node().IsDestroyed()) return;  // goes with its node
    component->MarkDestroyed();
    component->node().scene()->engine().destroyedComponents_.push_back(component);
  }
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    if (node->scene()->engine().inFrame_) {
      // A hook up the stack may still be walking this node or running one of its components.
      LogError("CORE: DestroyImmediate of '" + node->Path() +
               "' in the middle of a frame is refused; use Destroy(), which takes effect at the end of the frame");
      Destroy(node);
      return;
    }
    if (node->state_.graveyard) {
      // Already waiting in the graveyard: take it out and free it now.
      Engine& engine = node->scene()->engine();
      for (auto& n : engine.graveyard_)
        if (n.get() == node) {
          std::unique_ptr<Node> owned = std::move(n);
          std::erase(engine.graveyard_, nullptr);
          engine.DestroyNodeNow(std::move(owned));
          return;
        }
      return;  // a descendant of a destroyed node goes with it
    }
    Engine& engine = node->scene()->engine();
    node->MarkTreeDestroyed();
    if (std::unique_ptr<Node> owned = node->DetachFromParent()) engine.DestroyNodeNow(std::move(owned));
    return;
  }
  if (auto* component = dynamic_cast<Component*>(object)) {
    Engine& engine = component->node().scene()->engine();
    std::erase(engine.destroyedComponents_, component);
    component->MarkDestroyed();
    component->StopAllRoutines();
    if (component->state_.enabledCalled) {
      component->state_.enabledCalled = false;
      Engine::CallHook(*component, &Component::OnDisabled, "OnDisabled");
    }
    if (component->state_.created) Engine::CallHook(*component, &Component::OnDestroyed, "OnDestroyed");
    auto& list = component->node().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
  }
}

void DestroyUnbuiltTree(Node* root) {
  if (!root) return;
  // No hook of the tree ran, so nothing up the stack can be inside it.
  Engine& engine = root->scene()->engine();
  const bool inFrame = std::exchange(engine.inFrame_, false);
  DestroyImmediate(root);
  engine.inFrame_ = inFrame;
}

}  // namespace engine
