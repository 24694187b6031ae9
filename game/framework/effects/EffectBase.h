// The component every managed visual effect carries: its pool key, whether the effect
// manager handed it out, its binding to a moving parent, and its removal (hidden where
// it stands, taken back into the pool, or destroyed). EffectHandle is how callers keep
// an effect across frames: it reads empty once the effect is pooled or destroyed.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class EffectParent;

class EffectBase : public engine::Component {
 public:
  // Taken back into the pool, this component is destroyed (the object stays pooled); false keeps it.
  bool AutoRemove = true;
  // The moving parent this effect is bound to, if any.
  engine::Handle<EffectParent> Parent;
  // The pool key; set by the manager.
  std::string EffectName;
  // Set while the manager has it handed out.
  bool MakeByManager = false;
  // Who asked for a bound effect.
  engine::Handle<engine::Object> Maker;

  // Once per activation. destroy false: only deactivates the effect where it stands.
  // destroy true: back into the pool when the manager made it and still exists; else destroyed.
  void Remove(bool destroy);
  // Moves the effect under `parent`; without worldPositionStays it sits at the parent's origin, unrotated.
  void SetParent(engine::Node* parent, bool worldPositionStays);

  // Bumped each time the pool takes the effect back, so that old EffectHandles read empty.
  uint32_t lendCount() const { return _lendCount; }

  void OnEnabled() override { _isRemoved = false; }
  void OnDestroyed() override { OnDestruct(); }

 protected:
  // Runs when the component is destroyed: the manager forgets it.
  virtual void OnDestruct();

 private:
  friend class EffectManager;
  bool _isRemoved = false;
  bool _binding = false;  // added by EffectManager::BindEffect to carry a binding
  uint32_t _lendCount = 0;
};

// A weak reference to an effect for as long as one hand-out of it lasts.
template <class T>
class EffectHandle {
 public:
  EffectHandle() = default;
  EffectHandle(T* effect) : handle_(effect), lend_(effect ? effect->lendCount() : 0) {}  // NOLINT: implicit on purpose

  // The effect, or nullptr once it is pooled or destroyed.
  T* get() const {
    T* effect = handle_.get();
    return effect && effect->lendCount() == lend_ ? effect : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset() { handle_.Reset(); }

 private:
  engine::Handle<T> handle_;
  uint32_t lend_ = 0;
};

}  // namespace game
