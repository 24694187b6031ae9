// Makes visual effects by name and pools them per name: an effect taken back is kept
// inactive under the pool root "Effects" and handed out again, oldest first, before a
// template is loaded and instanced anew. Also binds effects to moving parent objects.
// A name whose template cannot be loaded gives nothing (nullptr) and one error line.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/framework/effects/EffectBase.h"
#include "game/framework/Singleton.h"

namespace game {

class EffectManager : public SceneSingleton<EffectManager> {
 public:
  // The pool root, made in the active scene when first needed.
  static inline engine::Handle<engine::Node> root;

  // An effect object by name, pooled or new, with its T component (added when it has none).
  template <class T>
  T* MakeEffect(const std::string& effectName) {
    engine::Node* effect = GetEffectObject(effectName);
    return effect ? HandOut<T>(*effect, effectName) : nullptr;
  }
  // The same, placed under `parent` at its origin, unrotated.
  template <class T>
  T* MakeEffect(const std::string& effectName, engine::Node* parent) {
    T* effect = MakeEffect<T>(effectName);
    if (effect) effect->SetParent(parent, false);
    return effect;
  }
  // The same from a template given directly; its key is the pool key.
  template <class T>
  T* MakeEffect(const std::shared_ptr<engine::JsonAsset>& prefab, engine::Node* parent) {
    engine::Node* effect = GetEffectObject(prefab, parent);
    return effect ? HandOut<T>(*effect, prefab->key) : nullptr;
  }
  // An effect by name bound to `bindObj`: it follows that object's position (put there at
  // once with SetPos) and is removed when that object is destroyed.
  template <class T>
  T* MakeEffect(const std::string& effectName, engine::Node* bindObj, bool SetPos, engine::Object* maker) {
    if (!bindObj) {
      engine::LogError("EffectManager: no object to bind effect '" + effectName + "' to");
      return nullptr;
    }
    engine::Node* effect = GetEffectObject(effectName);
    if (!effect) return nullptr;
    BindEffect(effect, bindObj);
    if (SetPos) effect->transform().SetPosition(bindObj->transform().position());
    T* component = HandOut<T>(*effect, effectName);
    component->Maker = maker;
    return component;
  }

  // Binds an effect object to `bindObj` through a binding component of its own.
  void BindEffect(engine::Node* effect, engine::Node* bindObj);
  // Removes, newest binding first, the effects bound to parentObj whose first effect
  // component was made for exactly `maker`.
  void RemoveParentEffectWithMaker(engine::Node* parentObj, const engine::Object* maker);
  // Forgets the pool and the bindings; pooled objects stay in the scene, inactive, unused.
  void Clear();

  // How many objects of a name wait in the pool.
  size_t PooledCount(const std::string& effectName) const;

  // Called by the effect components and the parent watcher.
  void Recover(EffectBase& effect);
  void OnEffectDestory(EffectBase& effect);
  void OnEffectParentPosChange(engine::Node& parentObj);
  void OnEffectParentDestory(engine::Node& parentObj);

 private:
  using NodeList = std::vector<engine::Handle<engine::Node>>;

  engine::Node* GetEffectObject(const std::string& effectName);
  engine::Node* GetEffectObject(const std::shared_ptr<engine::JsonAsset>& prefab, engine::Node* parent);
  engine::Node* TakePooled(const std::string& key);
  void EndHandOut(engine::Node& object, EffectBase& recovered);
  static engine::Node* Root();
  static engine::Node* Instantiate(const engine::JsonAsset& prefab, engine::Node& parent);
  static uint64_t Key(const engine::Object& object) {
    return (static_cast<uint64_t>(object.id().index) << 32) | object.id().generation;
  }

  template <class T>
  static T* HandOut(engine::Node& effect, const std::string& name) {
    T* component = effect.GetComponent<T>();
    if (!component) component = effect.AddComponent<T>();
    component->EffectName = name;
    component->MakeByManager = true;
    return component;
  }

  std::unordered_map<std::string, std::deque<engine::Handle<engine::Node>>> _recoverLists;
  std::unordered_map<uint64_t, NodeList> _parentEffects;
};

}  // namespace game
