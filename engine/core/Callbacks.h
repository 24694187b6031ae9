// A list of callbacks that one notice invokes in the order they were added.
// Adding or removing during an invoke is safe: a removed callback is not called
// again, and one added is first called by the next invoke. A callback may even
// destroy the object that owns the list: the invoke then stops at once. A
// callback that throws is logged and the others still run, as with component hooks.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

using CallbackId = uint32_t;

template <class... Args>
class Callbacks {
 public:
  Callbacks() = default;
  Callbacks(const Callbacks&) = delete;
  Callbacks& operator=(const Callbacks&) = delete;
  ~Callbacks() { *alive_ = false; }

  // Adds a callback; returns its id for Remove (never 0). An empty function is ignored (0).
  CallbackId Add(std::function<void(Args...)> fn) {
    if (!fn) return 0;
    // Entries live on the heap so a callback that adds another keeps running from a stable place.
    entries_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(fn)}));
    return lastId_;
  }

  // Removes the callback with that id; unknown ids are ignored.
  void Remove(CallbackId id) {
    if (id == 0) return;
    for (auto& e : entries_)
      if (e->id == id) {
        e->id = 0;  // freed by Compact, never while it may be running
        removedAny_ = true;
      }
    if (invoking_ == 0) Compact();
  }

  void Clear() {
    for (auto& e : entries_) e->id = 0;
    removedAny_ = true;
    if (invoking_ == 0) Compact();
  }

  // Calls every callback with the arguments.
  void Invoke(Args... args) {
    // Held for the call, so a callback that destroys this list neither frees the
    // running function nor lets the loop touch the list afterwards.
    const std::shared_ptr<bool> alive = alive_;
    ++invoking_;
    const size_t count = entries_.size();  // callbacks added meanwhile wait for the next invoke
    for (size_t i = 0; i < count; ++i) {
      const std::shared_ptr<Entry> entry = entries_[i];
      if (entry->id == 0) continue;
      try {
        entry->fn(args...);
      } catch (const std::exception& error) {
        LogError(std::string("CORE: a callback threw: ") + error.what());
      } catch (...) {
        LogError("CORE: a callback threw an unknown exception");
      }
      if (!*alive) return;
    }
    if (--invoking_ == 0) Compact();
  }

  bool empty() const {
    for (const auto& e : entries_)
      if (e->id != 0) return false;
    return true;
  }

 private:
  struct Entry {
    CallbackId id = 0;
    std::function<void(Args...)> fn;
  };

  void Compact() {
    if (!removedAny_) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->id == 0; });
    removedAny_ = false;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  CallbackId lastId_ = 0;
  int invoking_ = 0;
  bool removedAny_ = false;
};

}  // namespace engine
