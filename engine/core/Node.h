// A scene object: name, active flag, layer, parent and ordered children, a
// transform and a list of components. A node owns its children and components;
// a scene owns its root nodes. Destroy() takes effect at the end of the frame.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;

class Node final : public Object {
 public:
  ~Node() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return state_.activeSelf; }
  bool activeInHierarchy() const { return state_.activeInHierarchy; }
  // Runs the enable or disable walk over this node and its children (see Component.h).
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Scene* scene() const { return state_.scene; }
  Node* parent() const { return state_.parent; }
  size_t childCount() const { return children_.size(); }
  Node* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

  // Makes this node a child of `parent` (a scene root of the parent's scene when nullptr,
  // keeping its scene). With worldPositionStays the world placement is kept.
  void SetParent(Node* parent, bool worldPositionStays = true);
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

  // Creates a child node; it is active unless SetActive(false) follows.
  Node* CreateChild(std::string name);

  // The descendant at a "a/b/c" path relative to this node, or nullptr.
  Node* Find(std::string_view path) const;
  // "Root/Child/Leaf" from the scene root, for log lines.
  std::string Path() const;

  Transform& transform() const { return *transform_; }
  // Replaces the transform with another kind (the UI's rect transform), keeping the local placement.
  void SetTransform(std::unique_ptr<Transform> transform);

  // Adds a component of type T constructed with the arguments; see Component.h for the hooks it gets.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Adds an already constructed component (used by template instancing).
  Component* AddComponent(std::unique_ptr<Component> component, bool runHooks = true);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = Cast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = Cast<T>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (!child->IsDestroyed())
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (const auto& child : children_)
      if (!child->IsDestroyed()) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent())
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Moves this node (made a root first) into the scene that survives scene loads.
  void DontDestroyOnLoad();

  // The enable walk over a subtree that was built without hooks (template
  // instancing): creation and enable hooks for every component that needs them.
  void PropagateEnabled();

 private:
  friend class Scene;
  friend class Engine;
  friend void Destroy(Object* object);
  friend void DestroyImmediate(Object* object);

  Node(std::string name, Scene* scene, Node* parent);

  template <class T>
  static T* Cast(Component* c) {
    if (typeid(*c) == typeid(T)) return static_cast<T*>(c);
    return dynamic_cast<T*>(c);
  }
  void Attach(std::unique_ptr<Component> component, bool runHooks = true);
  std::unique_ptr<Node> DetachFromParent();
  void SetSceneRecursive(Scene* scene);
  void SetHierarchyFlags(bool parentActive);
  void PropagateDisabled();
  void MarkTreeDestroyed();
  void RunDestroyedHooks();
  std::vector<std::unique_ptr<Node>>& Siblings();

  // Engine bookkeeping, kept apart so nothing else writes it.
  struct State {
    Scene* scene = nullptr;
    Node* parent = nullptr;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool graveyard = false;  // destroyed, waiting for the end of the frame
  };
  State state_;
  std::string name_;
  int layer_ = 0;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return node().GetComponent<T>();
}

}  // namespace engine
