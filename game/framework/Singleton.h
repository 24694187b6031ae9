// The game's three ways of having exactly one of something:
//   SceneSingleton<T>      a scene component that registers itself while it lives;
//                          asking for it never creates it.
//   Singleton<T>           a plain object made on first use.
//   LazySceneSingleton<T>  a scene component made on first use under a persistent root.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace game {

template <class T>
class SceneSingleton : public engine::Component {
 public:
  // The registered instance; when none is registered, one error line and nullptr.
  static T* Instance() {
    T* instance = _Instance.get();
    if (!instance)
      engine::LogError("SceneSingleton is null. Name:" + std::string(engine::TypeName<T>()));
    return instance;
  }
  // Whether an instance is registered; logs nothing.
  static bool haveInstance() { return _Instance.get() != nullptr; }

  // Creates a node named after T under `parent` (keeping its world position) with a T on it;
  // the new instance is registered when this returns.
  static T* Init(engine::Node* parent = nullptr) {
    engine::Engine* engine = engine::Engine::current();
    engine::Node* node = engine->activeScene().CreateNode(std::string(engine::TypeName<T>()));
    if (parent) node->SetParent(parent, true);
    return node->AddComponent<T>();
  }

  void OnCreated() override { OnCreate(); }

 protected:
  // Registers this component. Subclasses that override it call the base first.
  virtual void OnCreate() { _Instance = engine::Handle<T>(static_cast<T*>(this)); }

 private:
  // A handle: it empties when its own instance is destroyed, so destroying an
  // older, replaced instance leaves the live one registered.
  static inline engine::Handle<T> _Instance;
};

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!_Instance) _Instance = std::make_unique<T>();
    return *_Instance;
  }
  static T& GetInstance() { return Instance(); }
  // Drops the instance; the next Instance() makes a fresh one.
  static void DestroyInstance() { _Instance.reset(); }

 private:
  static inline std::unique_ptr<T> _Instance;
};

template <class T>
class LazySceneSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* instance = _Instance.get()) return instance;
    engine::Engine* engine = engine::Engine::current();
    engine::Scene& persistent = engine->persistentScene();
    engine::Node* root = persistent.Find(kRootName);
    if (!root) {
      root = engine->activeScene().CreateNode(kRootName);
      root->DontDestroyOnLoad();
    }
    engine::Node* node = root->CreateChild(std::string(engine::TypeName<T>()));
    T* instance = node->AddComponent<T>();
    _Instance = engine::Handle<T>(instance);
    return instance;
  }
  static T* GetInstance() { return Instance(); }

  // False without the root; otherwise whether the root has a child named after T.
  static bool haveInstance() {
    engine::Engine* engine = engine::Engine::current();
    engine::Node* root = engine ? engine->persistentScene().Find(kRootName) : nullptr;
    if (!root) return false;
    const std::string name(engine::TypeName<T>());
    for (const auto& child : root->children())
      if (!child->IsDestroyed() && child->name() == name) return true;
    return false;
  }

 private:
  static constexpr const char* kRootName = "LazySceneSingleton";
  static inline engine::Handle<T> _Instance;
};

// Returns the node's component of type T, adding one when it has none.
struct ComponentEx {
  template <class T>
  static T* GetOrAddComponent(engine::Node& node) {
    if (T* existing = node.GetComponent<T>()) return existing;
    return node.AddComponent<T>();
  }
};

}  // namespace game
