// The one event type of the engine and the game: a list of listeners that one
// notice calls in the order they were added. A listener added with an owner is
// dropped as soon as that owner is destroyed, so a destroyed panel never hears
// from a widget. Adding or removing during an invoke is safe: a removed listener
// is not called again, and one added is first called by the next invoke. A
// listener may even destroy the object that owns the signal: the invoke then
// stops at once. A listener that throws is logged and the others still run.
// Invoking allocates nothing: the list is walked in place and the bookkeeping
// of a running invoke lives on the stack.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

using SignalId = uint64_t;

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    if (!invokes_) return;
    // Destroyed by one of its own listeners: every running invoke learns it, and the
    // outermost one keeps the listeners (the running ones among them) until it returns.
    Invoking* outermost = invokes_;
    for (Invoking* i = invokes_; i; i = i->outer) {
      i->signalGone = true;
      outermost = i;
    }
    outermost->orphans = std::move(entries_);
  }

  // Adds a listener; returns its id for Remove (never 0). An empty function is
  // ignored (0). With an owner, the listener lasts only as long as that object.
  SignalId Add(Listener fn, const Object* owner = nullptr) {
    if (!fn) return 0;
    // Listeners of destroyed owners must not pile up on a signal that is rarely
    // invoked; sweeping only when the list has doubled keeps adding cheap.
    if (!invokes_ && entries_.size() >= sweepAt_) {
      DropDead();
      sweepAt_ = std::max<size_t>(kFirstSweep, entries_.size() * 2);
    }
    // On the heap, so a listener that adds another keeps running from a stable place.
    entries_.push_back(std::make_unique<Entry>(Entry{++lastId_, owner ? owner->id() : ObjectId{}, std::move(fn)}));
    return lastId_;
  }

  // Removes the listener with that id; unknown ids and 0 are ignored.
  void Remove(SignalId id) {
    if (id == 0) return;
    for (auto& e : entries_)
      if (e->id == id) {
        e->id = 0;  // freed once no invoke runs, never while it may be running
        removedAny_ = true;
        break;
      }
    if (!invokes_) Compact();
  }

  void Clear() {
    for (auto& e : entries_) e->id = 0;
    removedAny_ = !entries_.empty();
    if (!invokes_) Compact();
  }

  // Calls every listener with the arguments.
  void Invoke(Args... args) {
    Invoking invoking{invokes_, false, {}};
    invokes_ = &invoking;
    const size_t count = entries_.size();  // listeners added meanwhile wait for the next invoke
    for (size_t i = 0; i < count; ++i) {
      Entry& entry = *entries_[i];
      if (!Live(entry)) {
        removedAny_ = true;
        continue;
      }
      try {
        entry.fn(args...);
      } catch (const std::exception& error) {
        LogError(std::string("CORE: a listener threw: ") + error.what());
      } catch (...) {
        LogError("CORE: a listener threw an unknown exception");
      }
      if (invoking.signalGone) return;  // this is freed; only the stack is left to touch
    }
    invokes_ = invoking.outer;
    if (!invokes_) Compact();
  }

  // The listeners that an invoke would call now.
  size_t size() const {
    size_t n = 0;
    for (const auto& e : entries_) n += Live(*e) ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    SignalId id = 0;  // 0 once removed
    ObjectId owner;   // index 0: no owner
    Listener fn;
  };

  // One running invoke, on its stack; nested invokes form a chain.
  struct Invoking {
    Invoking* outer = nullptr;
    bool signalGone = false;
    std::vector<std::unique_ptr<Entry>> orphans;
  };

  static bool Live(const Entry& e) { return e.id != 0 && (e.owner.index == 0 || ResolveObject(e.owner)); }

  void DropDead() {
    for (auto& e : entries_)
      if (e->id != 0 && !Live(*e)) {
        e->id = 0;
        removedAny_ = true;
      }
    Compact();
  }

  void Compact() {
    if (!removedAny_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !Live(*e); });
    removedAny_ = false;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  Invoking* invokes_ = nullptr;
  static constexpr size_t kFirstSweep = 16;
  size_t sweepAt_ = kFirstSweep;
  SignalId lastId_ = 0;
  bool removedAny_ = false;
};

}  // namespace engine
