/*
 * Keeps the node tree in order and calls component hooks as subtrees become active, inactive or
 * destroyed. Siblings() picks the vector that owns a node, so each move detaches the node before
 * changing its parent or scene. Activation first sets the hierarchy flags of the whole subtree,
 * then calls hooks, a node's components before its children; deactivation clears flags as it
 * walks. Destruction has two passes: one empties handles and marks the tree, the other calls the
 * hooks.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Node::Node(std::string name, Scene* scene, Node* parent) : name_(std::move(name)) {
  state_.scene = scene;
  state_.parent = parent;
  // No walk is needed here, since a new node has no components yet and activeSelf starts out true.
  state_.activeInHierarchy = parent ? parent->activeInHierarchy() : true;
  transform_ = std::make_unique<Transform>(*this);
}

Node::~Node() {
  // Children first, then components, so nothing outlives what it points at.
  children_.clear();
  components_.clear();
}

Node* Node::CreateChild(std::string name) { return state_.scene->CreateNode(std::move(name), this); }

std::vector<std::unique_ptr<Node>>& Node::Siblings() {
  return state_.parent ? state_.parent->children_ : state_.scene->roots_;
}

// Returns the owning pointer, so a caller that drops the result destroys the node. It is null when
// the owner's list does not hold this node.
std::unique_ptr<Node> Node::DetachFromParent() {
  auto& siblings = Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& n) { return n.get() == this; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  return self;
}

void Node::SetSceneRecursive(Scene* scene) {
  state_.scene = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == state_.parent) return;
  // The walk starts at the new parent itself, so parenting a node to itself is refused too.
  for (Node* p = parent; p; p = p->parent())
    if (p == this) {
      LogError("CORE: cannot make " + Path() + " a child of its own descendant");
      return;
    }
  if (state_.graveyard) return;
  // World placement is read while the old parent still applies.
  const glm::vec3 worldPos = transform_->position();
  const glm::quat worldRot = transform_->rotation();
  const glm::vec3 worldScale = transform_->lossyScale();
  const bool wasActive = activeInHierarchy();

  // Must come before state_.parent changes, because Siblings() uses it to find the list to remove
  // from.
  std::unique_ptr<Node> self = DetachFromParent();
  state_.parent = parent;
  if (parent) {
    SetSceneRecursive(parent->scene());
    parent->children_.push_back(std::move(self));
  } else {
    state_.scene->roots_.push_back(std::move(self));
  }
  transform_->MarkChanged();  // a new parent moves the node in the world even when the local placement stays
  if (worldPositionStays) {
    transform_->SetPosition(worldPos);
    transform_->SetRotation(worldRot);
    const glm::vec3 parentScale = parent ? parent->transform().lossyScale() : glm::vec3(1.0f);
    // Converts the world scale back to a local one: world 6 under a parent of 2 gives 3. The 1e-6
    // floor avoids dividing by a zero parent scale.
    transform_->SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
  }
  // Hooks run only if the move changes the effective state, as when an active node goes under an
  // inactive parent.
  const bool nowActive = (parent ? parent->activeInHierarchy() : true) && activeSelf();
  if (nowActive != wasActive) {
    if (nowActive) {
      SetHierarchyFlags(parent ? parent->activeInHierarchy() : true);
      PropagateEnabled();
    } else {
      PropagateDisabled();
    }
  }
}

size_t Node::GetSiblingIndex() const {
  auto& siblings = const_cast<Node*>(this)->Siblings();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void Node::SetSiblingIndex(size_t index) {
  auto& siblings = Siblings();
  std::unique_ptr<Node> self = DetachFromParent();
  if (!self) return;
  // Clamped after the removal, so with three siblings the largest index is 2. SetAsLastSibling
  // relies on this by passing the largest size_t.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// An empty path gives this node. The first live child with a matching name is taken at each step
// without backtracking, so later siblings of the same name are not searched.
Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  while (!path.empty() && node) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& child : node->children_)
      if (!child->IsDestroyed() && child->name_ == segment) {
        next = child.get();
        break;
      }
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(node);
}

std::string Node::Path() const {
  std::string path = name_;
  for (const Node* p = state_.parent; p; p = p->state_.parent) path = p->name_ + "/" + path;
  return path;
}

void Node::SetTransform(std::unique_ptr<Transform> transform) {
  // The placement is copied before the assignment below frees the old transform.
  transform->SetLocalPosition(transform_->localPosition());
  transform->SetLocalRotation(transform_->localRotation());
  transform->SetLocalScale(transform_->localScale());
  transform_ = std::move(transform);
}

void Node::DontDestroyOnLoad() {
  Engine& engine = state_.scene->engine();
  Scene* target = &engine.persistentScene();
  if (state_.parent) SetParent(nullptr, true);
  if (state_.scene == target) return;
  // Detaching looks in the old scene's roots, so it has to precede SetSceneRecursive.
  std::unique_ptr<Node> self = DetachFromParent();
  if (!self) return;
  SetSceneRecursive(target);
  target->roots_.push_back(std::move(self));
}

// Lifecycle walks.

void Node::SetHierarchyFlags(bool parentActive) {
  state_.activeInHierarchy = parentActive && state_.activeSelf;
  for (auto& child : children_) child->SetHierarchyFlags(state_.activeInHierarchy);
}

void Node::PropagateEnabled() {
  if (!state_.activeInHierarchy || IsDestroyed()) return;
  Engine& engine = state_.scene->engine();
  // Index loops: a hook may add components or children, which join this walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroyed()) continue;
    if (!c->state_.created) {
      // Set before the hook, so a walk started from inside OnCreated does not call it again.
      c->state_.created = true;
      Engine::CallHook(*c, &Component::OnCreated, "OnCreated");
    }
    // Checked again because OnCreated may have disabled or destroyed the component, deactivated
    // the node, or already caused the enable call.
    if (c->state_.enabled && !c->state_.enabledCalled && state_.activeInHierarchy && !c->IsDestroyed()) {
      c->state_.enabledCalled = true;
      Engine::CallHook(*c, &Component::OnEnabled, "OnEnabled");
      engine.QueueStart(c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateEnabled();
}

void Node::PropagateDisabled() {
  // Cleared before any hook, so OnDisabled sees the node as inactive.
  state_.activeInHierarchy = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->StopAllRoutines();
    // Pairs each OnDisabled with an earlier OnEnabled; a component that never got the first does
    // not get the second.
    if (c->state_.enabledCalled) {
      c->state_.enabledCalled = false;
      Engine::CallHook(*c, &Component::OnDisabled, "OnDisabled");
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->state_.activeInHierarchy) children_[i]->PropagateDisabled();
}

void Node::SetActive(bool active) {
  if (state_.activeSelf == active) return;
  state_.activeSelf = active;
  const bool parentActive = state_.parent ? state_.parent->activeInHierarchy() : true;
  const bool nowActive = parentActive && active;
  // Under an inactive parent only activeSelf changes. The new value takes effect when
  // SetHierarchyFlags next runs from an ancestor.
  if (nowActive == state_.activeInHierarchy) return;
  if (nowActive) {
    SetHierarchyFlags(parentActive);
    PropagateEnabled();
  } else {
    PropagateDisabled();
  }
}

// Empties the handles of the whole subtree but frees nothing, so the hooks can still run on these
// objects.
void Node::MarkTreeDestroyed() {
  MarkDestroyed();
  state_.graveyard = true;
  for (auto& c : components_) c->MarkDestroyed();
  for (auto& child : children_) child->MarkTreeDestroyed();
}

void Node::RunDestroyedHooks() {
  // Disabling covers the active subtree, so OnDisabled reaches its components before any
  // OnDestroyed. Children then get OnDestroyed before their parent.
  if (state_.activeInHierarchy) PropagateDisabled();
  for (auto& child : children_) child->RunDestroyedHooks();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->StopAllRoutines();
    if (c->state_.created) Engine::CallHook(*c, &Component::OnDestroyed, "OnDestroyed");
  }
}

// Components.

void Node::Attach(std::unique_ptr<Component> component, bool runHooks) {
  Component* c = component.get();
  c->state_.node = this;
  components_.push_back(std::move(component));
  state_.scene->engine().Register(c);
  // On an inactive node the component stays uncreated until PropagateEnabled reaches it.
  if (!runHooks || !state_.activeInHierarchy || IsDestroyed()) return;
  c->state_.created = true;
  Engine::CallHook(*c, &Component::OnCreated, "OnCreated");
  // OnCreated may have switched the node off and on again, in which case that walk has already
  // enabled this component.
  if (c->state_.enabled && !c->IsDestroyed() && state_.activeInHierarchy && !c->state_.enabledCalled) {
    c->state_.enabledCalled = true;
    Engine::CallHook(*c, &Component::OnEnabled, "OnEnabled");
    state_.scene->engine().QueueStart(c);
  }
}

Component* Node::AddComponent(std::unique_ptr<Component> component, bool runHooks) {
  Component* raw = component.get();
  Attach(std::move(component), runHooks);
  return raw;
}

}  // namespace engine
