// A list of listeners that a widget raises (a button's click, a toggle's new
// state). Listeners added while it is raised wait for the next time; removed
// ones are skipped at once. A listener given an owner is dropped as soon as
// that owner is destroyed, so a destroyed panel never hears from a widget.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a listener; returns the id for RemoveListener.
  ListenerId AddListener(Listener listener, const Object* owner = nullptr) {
    entries_.push_back({std::make_shared<Listener>(std::move(listener)), owner ? owner->id() : ObjectId{}, owner != nullptr, ++lastId_});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    for (Entry& e : entries_)
      if (e.id == id) e.listener = nullptr;
    Compact();
  }
  void RemoveAllListeners() {
    for (Entry& e : entries_) e.listener = nullptr;
    Compact();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += Live(e) ? 1 : 0;
    return n;
  }

  // Calls every listener in the order they were added. A listener may destroy the
  // object that owns this event (DestroyImmediate); the call then ends there.
  void Invoke(Args... args) {
    const std::shared_ptr<bool> alive = alive_;
    // Counted in a guard so that a listener that throws leaves the list usable.
    struct Raising {
      UIEvent& event;
      const std::shared_ptr<bool>& alive;
      Raising(UIEvent& e, const std::shared_ptr<bool>& a) : event(e), alive(a) { ++event.invoking_; }
      ~Raising() {
        if (!*alive) return;
        --event.invoking_;
        event.Compact();
      }
    } raising(*this, alive);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (!Live(entries_[i])) continue;
      // Held by a second reference: the listener may remove itself, or add others, while it runs.
      const std::shared_ptr<Listener> call = entries_[i].listener;
      (*call)(args...);
      if (!*alive) return;
    }
  }

  UIEvent() = default;
  UIEvent(const UIEvent&) = delete;
  UIEvent& operator=(const UIEvent&) = delete;
  ~UIEvent() { *alive_ = false; }

 private:
  struct Entry {
    std::shared_ptr<Listener> listener;
    ObjectId owner;
    bool owned = false;
    ListenerId id = 0;
  };

  static bool Live(const Entry& e) { return e.listener && *e.listener && (!e.owned || ResolveObject(e.owner)); }
  void Compact() {
    if (invoking_ == 0) std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
  }

  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
  int invoking_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
