/*
 * Creates nodes directly into the list that owns them and resolves slash-separated paths, matching
 * the first segment against the roots and leaving the rest to Node::Find.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() = default;

Node* Scene::CreateNode(std::string name, Node* parent) {
  // Uses new because Node's constructor is private and make_unique is not a friend.
  std::unique_ptr<Node> node(new Node(std::move(name), this, parent));
  Node* raw = node.get();
  if (parent)
    parent->children_.push_back(std::move(node));
  else
    roots_.push_back(std::move(node));
  return raw;
}

Node* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_)
    if (!root->IsDestroyed() && root->name() == first)
      return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
  return nullptr;
}

}  // namespace engine
