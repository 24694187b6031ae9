/*
 * Carries a track piece from creation through placement to reuse. OnCreated records how the piece
 * was instanced, and RestoreAuthored puts that state back. Restart starts the map objects, gathers
 * the coin lines and pickups and hides them, and OnUpdate then reveals each as it comes into
 * range. OnRevive and TrainsRun work on the barrier groups gathered at creation, and OnRevive also
 * on the lists Restart built.
 */
#include "game/track/GameTerrain.h"

#include "engine/core/Transform.h"
#include "game/track/MapBarrierController.h"
#include "game/track/MapCoinLine.h"
#include "game/track/MapItem.h"

namespace game {
namespace {

template <class T>
void Collect(const engine::Node& root, std::vector<engine::Handle<T>>& out, bool includeInactive) {
  std::vector<T*> found;
  root.GetComponentsInChildren<T>(found, includeInactive);
  out.clear();
  out.reserve(found.size());
  for (T* c : found) out.emplace_back(c);
}

bool Within(const glm::vec3& a, const glm::vec3& b, float range) { return glm::length(a - b) < range; }

}  // namespace

void GameTerrain::OnCreated() {
  // Inactive groups too: one shown later (an alternative, a chosen coin line) must still start its train and clear on a revive.
  Collect(node(), mapBarrierControllers, true);
  // Walks all descendants with an explicit stack. The root is not recorded, so a restore leaves
  // the piece's own place on the track alone.
  std::vector<const engine::Node*> stack;
  for (const auto& child : node().children()) stack.push_back(child.get());
  while (!stack.empty()) {
    const engine::Node* n = stack.back();
    stack.pop_back();
    const engine::Transform& t = n->transform();
    _authored.push_back({engine::Handle<engine::Node>(const_cast<engine::Node*>(n)), n->activeSelf(), t.localPosition(), t.localRotation()});
    for (const auto& child : n->children()) stack.push_back(child.get());
  }
  std::vector<engine::Collider*> colliders;
  node().GetComponentsInChildren<engine::Collider>(colliders, true);
  for (engine::Collider* c : colliders) _authoredColliders.push_back({engine::Handle<engine::Collider>(c), c->enabled()});
}

void GameTerrain::RestoreAuthored() {
  for (const AuthoredNode& a : _authored)
    if (engine::Node* n = a.node.get()) {
      n->transform().SetLocalPosition(a.position);
      n->transform().SetLocalRotation(a.rotation);
      // Flags are compared first, so only nodes whose state changed are switched.
      if (n->activeSelf() != a.active) n->SetActive(a.active);
    }
  for (const AuthoredCollider& a : _authoredColliders)
    if (engine::Collider* c = a.collider.get(); c && c->enabled() != a.enabled) c->SetEnabled(a.enabled);
}

void GameTerrain::Restart(bool) {
  std::vector<MapObject*> objects;
  node().GetComponentsInChildren<MapObject>(objects);
  for (MapObject* object : objects) object->CallStart();
  // Gathered after the CallStart pass, since starting an object can show or hide others, as the
  // pogostick coins do with their pickups. Inactive lines are left out.
  Collect(node(), lstCoinLines, false);
  std::vector<MapItem*> items;
  node().GetComponentsInChildren<MapItem>(items);
  lstItems.clear();
  // Single coins stay out of the list, so OnUpdate does not reveal them one by one.
  for (MapItem* item : items)
    if (item->itemType != ItemType::Coin) lstItems.emplace_back(item);
  for (const auto& line : lstCoinLines)
    if (MapCoinLine* l = line.get()) l->Hide();
  for (const auto& item : lstItems)
    if (MapItem* i = item.get()) i->Hide();
}

void GameTerrain::OnUpdate(bool playerIsFly, float showDis) {
  auto reveal = [&](MapObject& object) {
    if (object.IsEnterView || object.IsShowing() || object.PosZ() > showDis) return;
    // Marked even during a flight, when nothing is shown: an object that came into range then is
    // not revealed by a later call while the mark stands.
    object.IsEnterView = true;
    if (!playerIsFly) object.Show();
  };
  for (const auto& line : lstCoinLines)
    if (MapCoinLine* l = line.get()) reveal(*l);
  for (const auto& item : lstItems)
    if (MapItem* i = item.get()) reveal(*i);
}

void GameTerrain::OnRevive(const glm::vec3& playerPos, float range) {
  for (const auto& group : mapBarrierControllers)
    if (MapBarrierController* g = group.get())
      if (g->MoveSpeed < 0.0f || Within(playerPos, g->transform().position(), range)) g->Hide();
  // Lines and items not showing yet are left alone, even inside the range.
  for (const auto& line : lstCoinLines)
    if (MapCoinLine* l = line.get(); l && l->IsShowing() && Within(playerPos, l->transform().position(), range)) l->Hide();
  for (const auto& item : lstItems)
    if (MapItem* i = item.get(); i && i->IsShowing() && Within(playerPos, i->transform().position(), range)) i->Hide();
}

void GameTerrain::TrainsRun() {
  // Covers groups that were inactive at creation too, because the list was gathered with them
  // included.
  for (const auto& group : mapBarrierControllers)
    if (MapBarrierController* g = group.get()) g->TrainsRun();
}

}  // namespace game
