// Internal to the render module: the lists of enabled render components that
// each render system keeps for its own engine and walks each frame, and the queue of freed meshes and
// textures whose GPU copies the backend deletes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class MeshRenderer;
class Camera;
class DirectionalLight;
class LineRenderer;
class SpriteRenderer;
class ParticleSystem;

namespace detail {
template <class T>
class ComponentList;
}

// Base of the render module's components: each joins its list in its engine's render
// system when enabled and leaves it when disabled (which the engine always runs before
// destruction); a render system added later takes in the ones already enabled.
class RenderComponent : public Component {
 private:
  template <class T>
  friend class detail::ComponentList;
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  size_t registrySlot_ = kNoSlot;
};

namespace detail {

template <class T>
class ComponentList {
 public:
  void Add(T* c) {
    if (c->registrySlot_ != RenderComponent::kNoSlot) return;
    c->registrySlot_ = items_.size();
    items_.push_back(c);
  }
  // Swap-remove: the order is not kept; the render system sorts what it needs sorted.
  void Remove(T* c) {
    const size_t slot = c->registrySlot_;
    if (slot >= items_.size() || items_[slot] != c) return;
    items_[slot] = items_.back();
    items_[slot]->registrySlot_ = slot;
    items_.pop_back();
    c->registrySlot_ = RenderComponent::kNoSlot;
  }
  const std::vector<T*>& items() const { return items_; }
  // Drops every entry (the render system going away before its components).
  void Clear() {
    for (T* c : items_) c->registrySlot_ = RenderComponent::kNoSlot;
    items_.clear();
  }

 private:
  std::vector<T*> items_;
};

struct RenderRegistry {
  ComponentList<MeshRenderer> meshRenderers;
  ComponentList<Camera> cameras;
  ComponentList<DirectionalLight> lights;
  ComponentList<LineRenderer> lines;
  ComponentList<SpriteRenderer> sprites;
  ComponentList<ParticleSystem> particles;
};

// The lists of the render system of the component's engine, or nullptr when it has none.
RenderRegistry* ListsOf(const Component& component);

// Freed meshes and textures, by uid and GPU slot, queued while a GPU backend lives; it drains them each frame.
struct GpuRelease {
  uint64_t uid;
  uint32_t slot;
};
void SetGpuTracking(bool on);
void ReleaseGpuMesh(GpuRelease freed);
void ReleaseGpuTexture(GpuRelease freed);
std::vector<GpuRelease>& ReleasedMeshes();
std::vector<GpuRelease>& ReleasedTextures();

}  // namespace detail
}  // namespace engine
