// A scene: a named set of root nodes. The engine keeps one persistent scene
// (objects kept alive across scene loads) and the active scene.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Node;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }

  // Creates an active node, a root of this scene or a child of `parent`.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  // The node at "Root/Child" (first segment names a root), or nullptr.
  Node* Find(std::string_view path) const;

 private:
  friend class Node;
  friend class Engine;
  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
