/*
 * Maps ids to live objects through a process-wide slot table whose freed entries are reused.
 * Constructing an object claims a slot, and MarkDestroyed or the destructor gives it back.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 is reserved so that a default ObjectId never resolves.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}

std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

void ReleaseSlot(ObjectId id) {
  Slot& slot = Slots()[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  // Makes old ids stale: after {5, 1} is released, the next object in slot 5 gets {5, 2}, and {5,
  // 1} resolves to null.
  ++slot.generation;
  FreeSlots().push_back(id.index);
}

}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = this;
  id_ = {index, slots[index].generation};
}

Object::~Object() {
  // A marked object has already given up its slot, which may now belong to another.
  if (!destroyed_) ReleaseSlot(id_);
}

void Object::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  ReleaseSlot(id_);
}

Object* ResolveObject(ObjectId id) {
  const auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
