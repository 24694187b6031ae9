// A weak reference to a node or component that reads as empty once the object
// is destroyed. Game code keeps these, never raw pointers, across frames.
#pragma once
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT: implicit on purpose

  // The object, or nullptr once it is destroyed.
  T* get() const { return static_cast<T*>(ResolveObject(id_)); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset() { id_ = {}; }

  bool operator==(const Handle& other) const { return id_ == other.id_; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
