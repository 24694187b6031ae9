/*
 * Hands out effect objects by name and takes them back, using two shared tables: waiting objects
 * per name, and bound effects per parent. A request tries the pool first and instances a prefab
 * when nothing live is waiting there. A recovered effect leaves its parents' lists, then goes
 * inactive to the back of its queue. Parent moves and parent destruction come in as calls that
 * look up the same binding table, so bindings must end before an object is pooled.
 */
#include "game/framework/effects/EffectManager.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/effects/EffectParent.h"

namespace game {
namespace {

constexpr const char* kRootName = "Effects";

bool IsWithin(const engine::Node& node, const engine::Node& ancestor) {
  for (const engine::Node* n = &node; n; n = n->parent())
    if (n == &ancestor) return true;
  return false;
}

}  // namespace

engine::Node* EffectManager::Root() {
  // The handle is static and reads null once its node has gone with its scene, so the next request
  // makes a new root in whichever scene is active then.
  if (engine::Node* existing = root.get()) return existing;
  engine::Node* created = engine::Engine::current()->activeScene().CreateNode(kRootName);
  root = created;
  return created;
}

engine::Node* EffectManager::Instantiate(const engine::JsonAsset& prefab, engine::Node& parent) {
  return engine::InstantiateTree(prefab.json, prefab.file, *parent.scene(), &parent, &engine::Assets(parent.scene()->engine()));
}

// Pops from the front, where the longest-waiting object is, and drops dead handles on the way: a
// queue of dead, A, B gives A and keeps B.
engine::Node* EffectManager::TakePooled(const std::string& key) {
  auto pool = _recoverLists.find(key);
  if (pool == _recoverLists.end()) return nullptr;
  // Pooled objects die with the scene that holds the pool root; skip those.
  while (!pool->second.empty()) {
    engine::Node* effect = pool->second.front().get();
    pool->second.pop_front();
    if (effect) return effect;
  }
  return nullptr;
}

engine::Node* EffectManager::GetEffectObject(const std::string& effectName) {
  if (engine::Node* pooled = TakePooled(effectName)) {
    pooled->SetActive(true);
    return pooled;
  }
  AssetsManager* assets = AssetsManager::Instance();
  const auto prefab = assets ? assets->GetPrefab(effectName) : nullptr;
  if (!prefab) {
    engine::LogError("Can't find effect. Name:" + effectName);
    return nullptr;
  }
  return Instantiate(*prefab, *Root());
}

engine::Node* EffectManager::GetEffectObject(const std::shared_ptr<engine::JsonAsset>& prefab, engine::Node* parent) {
  if (!prefab) {
    engine::LogError("Can't find effect. Name:");
    return nullptr;
  }
  if (engine::Node* pooled = TakePooled(prefab->key)) {
    pooled->SetActive(true);
    if (parent) {
      pooled->SetParent(parent, true);
      // Set after the reparenting, so that zero means the new parent's origin; before it, the
      // value would be relative to the pool root.
      pooled->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    return pooled;
  }
  return Instantiate(*prefab, parent ? *parent : *Root());
}

void EffectManager::Recover(EffectBase& effect) {
  OnEffectDestory(effect);
  engine::Node& object = effect.node();
  engine::Node* poolRoot = root.get();
  // Unnamed effects have no pool; without the root (its scene is gone) there is none to go back to.
  if (effect.EffectName.empty() || !poolRoot) {
    engine::Destroy(&object);
    return;
  }
  // This destroys the other binding components but spares `effect`, whose name and AutoRemove flag
  // are still read below.
  EndHandOut(object, effect);
  if (object.parent() != poolRoot) object.SetParent(poolRoot, true);
  auto& pool = _recoverLists[effect.EffectName];
  const engine::Handle<engine::Node> handle(&object);
  // An object with several effect components may be taken back through more than one of them.
  if (std::find(pool.begin(), pool.end(), handle) == pool.end()) pool.push_back(handle);
  object.SetActive(false);
  if (effect.AutoRemove) engine::Destroy(&effect);
}

void EffectManager::EndHandOut(engine::Node& object, EffectBase& recovered) {
  // Pooled, the object ends every hand-out of it: kept handles read empty, and it leaves
  // every parent it was bound to, so that none moves or removes it for its next user.
  std::vector<EffectBase*> effects;
  object.GetComponents(effects);
  for (EffectBase* component : effects) {
    // Raised on each effect component, not just the recovered one, so a handle kept through a
    // sibling component reads empty too.
    ++component->_lendCount;
    if (!component->_binding) continue;
    // The list entry is found through Parent, so it has to go before Parent is reset.
    OnEffectDestory(*component);
    component->Parent.Reset();
    component->_binding = false;
    if (component != &recovered) engine::Destroy(component);
  }
}

size_t EffectManager::PooledCount(const std::string& effectName) const {
  auto pool = _recoverLists.find(effectName);
  if (pool == _recoverLists.end()) return 0;
  // Dead handles stay queued until TakePooled reaches them, so the live ones are counted instead
  // of taking the queue's size.
  return static_cast<size_t>(std::count_if(pool->second.begin(), pool->second.end(), [](const auto& h) { return h.get(); }));
}

void EffectManager::Clear() {
  _recoverLists.clear();
  _parentEffects.clear();
}

void EffectManager::BindEffect(engine::Node* effect, engine::Node* bindObj) {
  if (!effect || !bindObj) return;
  EffectParent* parent = bindObj->GetComponent<EffectParent>();
  if (!parent) parent = bindObj->AddComponent<EffectParent>();
  // A separate component per binding lets one object be bound to several parents, each through its
  // own Parent handle.
  EffectBase* binding = effect->AddComponent<EffectBase>();
  binding->Parent = parent;
  binding->_binding = true;
  _parentEffects[Key(*bindObj)].emplace_back(effect);
}

void EffectManager::OnEffectDestory(EffectBase& effect) {
  EffectParent* parent = effect.Parent.get();
  if (!parent) return;
  auto list = _parentEffects.find(Key(parent->node()));
  if (list == _parentEffects.end()) return;
  // Takes out a single entry: an object bound twice to one parent is listed twice, and each
  // binding component removes one.
  auto entry = std::find(list->second.begin(), list->second.end(), engine::Handle<engine::Node>(&effect.node()));
  if (entry != list->second.end()) list->second.erase(entry);
}

void EffectManager::OnEffectParentPosChange(engine::Node& parentObj) {
  auto list = _parentEffects.find(Key(parentObj));
  if (list == _parentEffects.end()) return;
  const glm::vec3 position = parentObj.transform().position();
  for (const auto& bound : list->second)
    if (engine::Node* effect = bound.get()) effect->transform().SetPosition(position);
}

void EffectManager::OnEffectParentDestory(engine::Node& parentObj) {
  auto list = _parentEffects.find(Key(parentObj));
  if (list == _parentEffects.end()) return;
  // Removing an effect may touch the lists, so walk a copy.
  const NodeList bound = list->second;
  for (const auto& entry : bound) {
    engine::Node* effect = entry.get();
    if (!effect || IsWithin(*effect, parentObj)) continue;  // those go with the parent
    EffectBase* first = effect->GetComponent<EffectBase>();
    if (!first) continue;
    // With Parent empty, OnEffectDestory returns early for this component; the whole list is
    // erased after the loop.
    first->Parent.Reset();
    first->Remove(true);
  }
  _parentEffects.erase(Key(parentObj));
}

void EffectManager::RemoveParentEffectWithMaker(engine::Node* parentObj, const engine::Object* maker) {
  if (!parentObj) return;
  auto list = _parentEffects.find(Key(*parentObj));
  if (list == _parentEffects.end()) return;
  // A null maker is compared as the default id, so it selects the effects whose Maker has that id,
  // not every effect.
  const engine::ObjectId makerId = maker ? maker->id() : engine::ObjectId{};
  const NodeList bound = list->second;
  for (auto entry = bound.rbegin(); entry != bound.rend(); ++entry) {
    engine::Node* effect = entry->get();
    EffectBase* first = effect ? effect->GetComponent<EffectBase>() : nullptr;
    if (first && first->Maker.id() == makerId) first->Remove(true);
  }
}

}  // namespace game
