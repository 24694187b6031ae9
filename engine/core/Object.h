// Base of every engine object that a handle can point at. Each object owns a
// slot in one registry; destroying an object empties its slot at once, so
// every handle to it reads as empty in the same instant.
#pragma once
#include <cstdint>

namespace engine {

struct ObjectId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // True from the moment Destroy (or DestroyImmediate) is called.
  bool IsDestroyed() const { return destroyed_; }

 protected:
  // Empties every handle to this object; the memory lives on until its owner frees it.
  void MarkDestroyed();

 private:
  ObjectId id_;
  bool destroyed_ = false;
};

// The live object behind an id, or nullptr when it was destroyed.
Object* ResolveObject(ObjectId id);

}  // namespace engine
