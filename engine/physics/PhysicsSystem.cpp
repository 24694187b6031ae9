/*
 * Keeps a Bullet collision world in step with an engine's enabled colliders and turns its contacts
 * into enter and exit calls on components. Listing a collider only records it; a later sync puts
 * it into the world, in a pass or before a query. The pass refreshes masks, syncs, finds pairs,
 * gathers contacts, builds events and dispatches them, in that order. Pairs whose enter went out
 * live in current_ until they end or a collider leaves. Handlers may free colliders in
 * mid-dispatch, so freeing also clears them from the snapshots being walked.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <tuple>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"

namespace engine {
namespace {

using physics_detail::ColliderOf;
using physics_detail::ToBullet;
using physics_detail::ToGlm;

// Holds only systems bound to an engine; the empty one does not enter it, so ForEngine cannot
// return it.
std::vector<PhysicsSystem*>& Systems() {
  static std::vector<PhysicsSystem*> systems;
  return systems;
}

// Identifies the chain of parents, so that a re-parenting anywhere above is noticed.
uint64_t ChainSignature(const Node& node) {
  // The mix depends on order, so the same parents in another order give another value. The node
  // itself is left out, and a root yields the bare seed.
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (const Node* n = node.parent(); n; n = n->parent()) {
    h ^= reinterpret_cast<uintptr_t>(n) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  }
  return h;
}

int ValidLayer(const Node& node) {
  const int layer = node.layer();
  return LayerBit(layer) ? layer : 0;
}

std::unique_ptr<btCollisionShape> MakeShape(const physics_detail::WorldShape& shape) {
  // Bullet misbehaves on shapes without extent; a tenth of a millimetre stands in for zero.
  constexpr float kMinExtent = 1e-4f;
  switch (shape.shape) {
    case ColliderShape::Box:
      return std::make_unique<btBoxShape>(ToBullet(glm::max(shape.halfExtents, glm::vec3(kMinExtent))));
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(std::max(shape.radius, kMinExtent));
    case ColliderShape::Capsule: {
      const float radius = std::max(shape.radius, kMinExtent);
      // Bullet wants the length between the sphere centres: halfSegment 0.5 with radius 0.25 gives
      // a segment of 1 and a capsule 1.5 long.
      const float segment = shape.halfSegment * 2.0f;
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, segment);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, segment);
      return std::make_unique<btCapsuleShape>(radius, segment);
    }
  }
  return nullptr;
}

}  // namespace

// Lifecycle.

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(&engine), world_(std::make_unique<World>(*this)) {
  masks_ = PhysicsLayers().collisionMasks();
  Systems().push_back(this);
  // Colliders enabled before the system came.
  engine.ForEachEnabled([this](Component& c) {
    if (auto* collider = dynamic_cast<Collider*>(&c)) {
      collider->physics_.engine = engine_;
      // Listing is enough here: the object and its shape are made when the first sync joins the
      // collider.
      if (!collider->physics_.listedIn) List(*collider);
    }
  });
}

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<World>(*this)) { masks_ = PhysicsLayers().collisionMasks(); }

// The colliders own their Bullet objects and may outlive the system, so each is taken out of the
// world while the world still exists and its back pointers are cleared. Otherwise a later disable
// would reach into a freed system. No exits go out.
PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : colliders_) {
    if (c->physics_.system == this) {
      world_->world.removeCollisionObject(c->physics_.object.get());
      c->physics_.system = nullptr;
    }
    c->physics_.listedIn = nullptr;
    c->physics_.listIndex = static_cast<size_t>(-1);
  }
  std::erase(Systems(), this);
}

PhysicsSystem* PhysicsSystem::ForEngine(const Engine& engine) {
  for (PhysicsSystem* s : Systems())
    if (s->engine_ == &engine) return s;
  return nullptr;
}

PhysicsSystem& Physics(const Engine& engine) {
  if (PhysicsSystem* system = PhysicsSystem::ForEngine(engine)) return *system;
  static bool logged = false;
  if (!logged) {
    logged = true;
    LogWarning("PHYSICS: the engine has no physics system; queries find nothing");
  }
  // Never destroyed: callers may keep it for as long as the process runs.
  static PhysicsSystem& empty = *new PhysicsSystem();
  return empty;
}

size_t PhysicsSystem::colliderCount() const { return static_cast<size_t>(world_->world.getNumCollisionObjects()); }

void PhysicsSystem::ColliderEnabled(Collider& collider) {
  Collider::State& s = collider.physics_;
  s.engine = &collider.node().scene()->engine();
  if (s.listedIn) return;
  if (PhysicsSystem* system = ForEngine(*s.engine)) system->List(collider);
}

// Being listed and being in the world are separate: a destroyed collider may have left the world
// and still be listed, and a fresh one is listed before it joins. Hence two tests.
void PhysicsSystem::ColliderDisabled(Collider& collider) {
  Collider::State& s = collider.physics_;
  if (s.listedIn) s.listedIn->Unlist(collider);
  if (s.system) s.system->Leave(collider);
}

void PhysicsSystem::List(Collider& collider) {
  collider.physics_.listedIn = this;
  collider.physics_.listIndex = colliders_.size();
  colliders_.push_back(&collider);
}

// Swap-remove: the world keeps creation order through the serials, not through this list.
void PhysicsSystem::Unlist(Collider& collider) {
  const size_t index = collider.physics_.listIndex;
  // With three colliders listed, taking out the first moves the third to slot 0. If the collider
  // is itself the last one it is copied onto itself, so its index must be reset after the write to
  // the moved entry, not before.
  colliders_[index] = colliders_.back();
  colliders_[index]->physics_.listIndex = index;
  colliders_.pop_back();
  collider.physics_.listedIn = nullptr;
  collider.physics_.listIndex = static_cast<size_t>(-1);
}

void PhysicsSystem::ColliderDestroyed(Collider& collider) {
  // The last moment the collider is whole: the exits it still owes go out now.
  if (collider.physics_.engine)
    if (PhysicsSystem* system = ForEngine(*collider.physics_.engine)) system->FlushExitsOf(collider);
}

// Leave, reached through ColliderDisabled, may put pairs into pendingExits_; Forget must run after
// it to take them out again, or the list would keep a pointer to freed memory. Each system is
// asked, since pairs can name a collider that has already left.
void PhysicsSystem::ColliderFreed(Collider& collider) {
  ColliderDisabled(collider);
  for (PhysicsSystem* s : Systems()) s->Forget(collider);
}

// Keeping the world in step with the colliders.

void PhysicsSystem::SyncAll(bool forPass) {
  for (size_t i = 0; i < colliders_.size(); ++i) Sync(*colliders_[i], forPass);
}

void PhysicsSystem::Sync(Collider& c, bool forPass) {
  Collider::State& s = c.physics_;
  if (c.IsDestroyed()) {
    // Destroy() is deferred; the collider stops counting the moment it is called.
    if (s.system) Leave(c);
    return;
  }
  if (!s.system) {
    Join(c);
    return;
  }
  // The chain too: a node re-parented with its local placement kept may keep its stamp.
  const uint64_t stamp = c.transform().changeStamp();
  const uint64_t chain = ChainSignature(c.node());
  if (!s.synced || stamp != s.stamp || chain != s.chain || !c.SameShape(s.params)) Rebuild(c, stamp, chain);
  // A query stops here. Body and pair filter matter only to the pass, Accepts reads layer and
  // trigger flag live, and velocity is measured from pass to pass, so a query in between must not
  // move passCenter.
  if (!forPass) return;

  bool refilter = false;
  // Finding the body is repeated only when the epoch or the parent chain has changed. Rebuild has
  // already stored the present chain, so this compares against the current parents.
  if (s.bodyEpoch != Rigidbody::epoch() || s.bodyChain != s.chain) {
    Rigidbody* body = c.attachedRigidbody();
    s.bodyEpoch = Rigidbody::epoch();
    s.bodyChain = s.chain;
    if (!(s.body == Handle<Rigidbody>(body)) || s.hasBody != (body != nullptr)) {
      s.body = body;
      s.hasBody = body != nullptr;
      refilter = true;
    }
  }
  if (refilter || ValidLayer(c.node()) != s.filterLayer || c.isTrigger != s.filterTrigger) Rejoin(c);

  // Motion since the last pass over one fixed step: a centre going from 1.0 to 1.1 with a step of
  // 0.02 would give 5 per second. passCenter must be updated after it.
  s.velocity = (s.worldCenter - s.passCenter) / Time::kFixedDeltaSec;
  s.passCenter = s.worldCenter;
}

void PhysicsSystem::Rebuild(Collider& c, uint64_t stamp, uint64_t chain) {
  Collider::State& s = c.physics_;
  const ShapeParams params = c.shapeParams();
  const physics_detail::WorldPose pose = physics_detail::PoseOf(c.transform(), params.center);
  if (!s.shape || params != s.params || pose.scale != s.worldScale) {
    std::unique_ptr<btCollisionShape> shape = MakeShape(physics_detail::WorldShapeOf(params, pose.scale));
    if (!s.object) {
      s.object = std::make_unique<btCollisionObject>();
      s.object->setUserPointer(&c);
    }
    // The object is pointed at the new shape before the old one is freed by the move into s.shape
    // below.
    s.object->setCollisionShape(shape.get());
    // Cached pair algorithms were made for the old shape.
    if (s.system)
      world_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(s.object->getBroadphaseHandle(),
                                                                         &world_->dispatcher);
    s.shape = std::move(shape);
    s.params = params;
    s.worldScale = pose.scale;
  }
  s.object->setWorldTransform(btTransform(physics_detail::ToBullet(pose.rotation), ToBullet(pose.position)));
  s.worldCenter = pose.position;
  s.stamp = stamp;
  s.chain = chain;
  s.synced = true;
  // Before Join has added the object there is no broadphase entry to update; adding it computes
  // the box then.
  if (s.system) world_->world.updateSingleAabb(s.object.get());
}

// The order matters: Rebuild makes the object, the body fields feed WantsPair, and Rejoin then
// adds the object so that pairs can be asked about. Starting passCenter at the present centre
// gives a new collider no velocity.
void PhysicsSystem::Join(Collider& c) {
  Collider::State& s = c.physics_;
  Rebuild(c, c.transform().changeStamp(), ChainSignature(c.node()));
  Rigidbody* body = c.attachedRigidbody();
  s.body = body;
  s.hasBody = body != nullptr;
  s.bodyEpoch = Rigidbody::epoch();
  s.bodyChain = s.chain;
  s.passCenter = s.worldCenter;
  s.velocity = glm::vec3(0.0f);
  Rejoin(c);
}

void PhysicsSystem::Rejoin(Collider& c) {
  Collider::State& s = c.physics_;
  // The broadphase filters a pair once, when it appears; re-adding the object makes it ask again.
  if (s.system) world_->world.removeCollisionObject(s.object.get());
  if (!LayerBit(c.node().layer()))
    LogWarning("PHYSICS: " + c.node().Path() + " has layer " + std::to_string(c.node().layer()) +
               ", outside 0 to 31; it counts as layer 0");
  // WantsPair reads these copies, so they must be set before the object is added.
  s.filterLayer = ValidLayer(c.node());
  s.filterTrigger = c.isTrigger;
  // This replaces all flags, Bullet's default static flag included. Objects without contact
  // response still get contact points, which trigger pairs need.
  s.object->setCollisionFlags(c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
  world_->world.addCollisionObject(s.object.get());
  s.system = this;
}

void PhysicsSystem::Leave(Collider& c) {
  Collider::State& s = c.physics_;
  if (s.system != this) return;
  world_->world.removeCollisionObject(s.object.get());
  s.system = nullptr;
  s.synced = false;
  // Trigger pairs owe an exit; solid pairs have no exit event and just end.
  auto it = std::remove_if(current_.begin(), current_.end(), [&](const ContactPair& p) {
    if (p.a != &c && p.b != &c) return false;
    if (p.trigger) pendingExits_.push_back(p);
    return true;
  });
  current_.erase(it, current_.end());
}

void PhysicsSystem::Forget(Collider& c) {
  if (c.physics_.system == this) {
    world_->world.removeCollisionObject(c.physics_.object.get());
    c.physics_.system = nullptr;
  }
  auto involves = [&](const ContactPair& p) { return p.a == &c || p.b == &c; };
  std::erase_if(current_, involves);
  std::erase_if(found_, involves);
  std::erase_if(pendingExits_, involves);
  // Entries are blanked, not erased, because Dispatch walks these vectors by index and holds a
  // reference into them.
  for (std::vector<Event>* events : dispatching_)
    for (Event& e : *events) {
      if (e.pair.a == &c) e.pair.a = nullptr;
      if (e.pair.b == &c) e.pair.b = nullptr;
    }
}

bool PhysicsSystem::WantsPair(const Collider& a, const Collider& b) const {
  const Collider::State& sa = a.physics_;
  const Collider::State& sb = b.physics_;
  if ((masks_[sa.filterLayer] & LayerBit(sb.filterLayer)) == 0) return false;
  if (!sa.hasBody && !sb.hasBody) return false;
  return !(sa.hasBody && sb.hasBody && sa.body == sb.body);
}

bool PhysicsSystem::InWorld(const Collider& c) const { return c.physics_.system == this && !c.IsDestroyed(); }

bool PhysicsSystem::Accepts(const Collider& c, uint32_t layerMask, QueryTriggers triggers) const {
  if (!InWorld(c)) return false;
  if ((layerMask & LayerBit(ValidLayer(c.node()))) == 0) return false;
  return !(triggers == QueryTriggers::Ignore && c.isTrigger);
}

// The collision pass.

void PhysicsSystem::AfterFixedStep() {
  if (inPass_ || !engine_) return;
  inPass_ = true;
  RefreshLayerMasks();
  SyncAll(true);
  // Bullet's performDiscreteCollisionDetection less its refresh of every AABB: the sync
  // above refreshed the ones that moved.
  world_->world.computeOverlappingPairs();
  world_->dispatcher.dispatchAllCollisionPairs(world_->broadphase.getOverlappingPairCache(),
                                               world_->world.getDispatchInfo(), &world_->dispatcher);
  CollectContacts();
  BuildEvents();
  Dispatch(events_);
  events_.clear();
  inPass_ = false;
}

void PhysicsSystem::RefreshLayerMasks() {
  if (PhysicsLayers().collisionMasks() == masks_) return;
  // Stored before the loop, because each Rejoin can lead to WantsPair, which reads masks_.
  masks_ = PhysicsLayers().collisionMasks();
  for (Collider* c : colliders_)
    if (c->physics_.system == this) Rejoin(*c);
}

void PhysicsSystem::CollectContacts() {
  found_.clear();
  btCollisionDispatcher& dispatcher = world_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() == 0) continue;
    Collider* a = ColliderOf(manifold->getBody0());
    Collider* b = ColliderOf(manifold->getBody1());
    // Bullet may name the two bodies in either order. Putting the older collider first gives a
    // pair one identity from pass to pass, which the merge in BuildEvents depends on.
    const bool swap = a->physics_.serial > b->physics_.serial;
    ContactPair pair;
    pair.a = swap ? b : a;
    pair.b = swap ? a : b;
    pair.trigger = a->isTrigger || b->isTrigger;

    // Bullet's normal points from body1 towards body0; ours from b towards a.
    std::array<ContactPair::Point, 4> points;
    int count = 0;
    for (int j = 0; j < manifold->getNumContacts() && count < 4; ++j) {
      const btManifoldPoint& mp = manifold->getContactPoint(j);
      // A manifold can hold points that are still apart: a gap of 0.008 counts as touching, 0.015
      // does not, and negative distances are penetration.
      if (mp.getDistance() > kContactOffset) continue;
      ContactPair::Point& p = points[count++];
      const glm::vec3 on0 = ToGlm(mp.getPositionWorldOnA());
      const glm::vec3 on1 = ToGlm(mp.getPositionWorldOnB());
      const glm::vec3 normal = glm::normalize(ToGlm(mp.m_normalWorldOnB));
      // With serial 7 on body0 and 3 on body1 the sides swap: a is body1's collider, so its point
      // is on1 and the normal is turned round.
      p.onA = swap ? on1 : on0;
      p.onB = swap ? on0 : on1;
      p.normalOnB = swap ? -normal : normal;
      p.distance = mp.getDistance();
    }
    if (count == 0) continue;
    // Deepest first, so a cut to kMaxContacts drops the shallowest points.
    std::sort(points.begin(), points.begin() + count,
              [](const ContactPair::Point& x, const ContactPair::Point& y) { return x.distance < y.distance; });
    pair.count = std::min(count, Collision::kMaxContacts);
    std::copy_n(points.begin(), pair.count, pair.points.begin());
    found_.push_back(pair);
  }
  std::sort(found_.begin(), found_.end(), ContactPair::Less);
}

void PhysicsSystem::BuildEvents() {
  events_.clear();
  std::sort(pendingExits_.begin(), pendingExits_.end(), ContactPair::Less);
  for (const ContactPair& p : pendingExits_) events_.push_back(Event{Event::Kind::TriggerExit, p});
  pendingExits_.clear();

  // Pairs still touching stay; ended ones raise exits now. New pairs join current_ only
  // as their enter goes out (Dispatch), so a pair whose enter never goes out has no exit.
  kept_.clear();
  // Walks the two sorted lists side by side: `ended` for pairs only in current_,
  // `began` for pairs only in found_, `stays` for pairs in both.
  auto merge = [&](auto ended, auto began, auto stays) {
    // With pairs 1 and 2 in current_ and pairs 2 and 3 in found_, pair 1 ends, 2 stays and 3
    // begins. This works only while both lists are sorted by Less.
    size_t i = 0, j = 0;
    while (i < current_.size() || j < found_.size()) {
      if (j == found_.size() || (i < current_.size() && ContactPair::Less(current_[i], found_[j])))
        ended(current_[i++]);
      else if (i == current_.size() || ContactPair::Less(found_[j], current_[i]))
        began(found_[j++]);
      else {
        stays(current_[i++]);
        ++j;
      }
    }
  };
  auto none = [](const ContactPair&) {};
  // Two walks put all exits ahead of all enters. A solid pair that ends is simply left out of
  // kept_.
  merge([&](const ContactPair& p) { if (p.trigger) events_.push_back(Event{Event::Kind::TriggerExit, p}); }, none,
        [&](const ContactPair& p) { kept_.push_back(p); });
  merge(none,
        [&](const ContactPair& p) {
          events_.push_back(Event{p.trigger ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter, p});
        },
        none);
  current_.swap(kept_);
}

// The pairs leave pendingExits_ before any handler runs, so an exit cannot go out twice and
// handlers may change that list. The local vector leaves events_ alone if a dispatch is already
// under way.
void PhysicsSystem::FlushExitsOf(Collider& c) {
  std::vector<Event> exits;
  auto it = std::remove_if(pendingExits_.begin(), pendingExits_.end(), [&](const ContactPair& p) {
    if (p.a != &c && p.b != &c) return false;
    exits.push_back(Event{Event::Kind::TriggerExit, p});
    return true;
  });
  pendingExits_.erase(it, pendingExits_.end());
  if (!exits.empty()) Dispatch(exits);
}

void PhysicsSystem::Dispatch(std::vector<Event>& events) {
  // Handlers may destroy colliders: Forget() clears their entries here as they go.
  dispatching_.push_back(&events);
  for (size_t i = 0; i < events.size(); ++i) {
    Event& e = events[i];
    if (!e.pair.a || !e.pair.b) continue;
    if (e.kind != Event::Kind::TriggerExit) {
      // An enter whose collider left the world or was destroyed meanwhile is dropped with its exit.
      if (!InWorld(*e.pair.a) || !InWorld(*e.pair.b)) continue;
      // Entered before the handlers are called: if one of them disables a collider, Leave finds a
      // trigger pair here and queues its exit.
      current_.insert(std::upper_bound(current_.begin(), current_.end(), e.pair, ContactPair::Less), e.pair);
    }
    Deliver(e, true);
    Deliver(e, false);
  }
  dispatching_.pop_back();
}

void PhysicsSystem::Deliver(Event& e, bool sideA) {
  Collider* self = sideA ? e.pair.a : e.pair.b;
  Collider* other = sideA ? e.pair.b : e.pair.a;
  if (!self || !other) return;

  Collision collision;
  if (e.kind == Event::Kind::CollisionEnter) {
    collision.collider = other;
    collision.thisCollider = self;
    collision.rigidbody = other->physics_.body.get();
    collision.relativeVelocity = other->physics_.velocity - self->physics_.velocity;
    collision.contactCount = e.pair.count;
    for (int k = 0; k < e.pair.count; ++k) {
      const ContactPair::Point& p = e.pair.points[k];
      // Each side gets the point on the other's surface and a normal that points towards itself.
      collision.contacts[k] = ContactPoint{sideA ? p.onB : p.onA, sideA ? p.normalOnB : -p.normalOnB, p.distance};
    }
  }

  Node* colliderNode = &self->node();
  Rigidbody* body = self->physics_.body.get();
  // Handles, because a handler may free a node. The second stays empty when the body sits on the
  // collider's own node, so components there are called once.
  const Handle<Node> receivers[2] = {colliderNode,
                                     body && &body->node() != colliderNode ? &body->node() : nullptr};
  for (const Handle<Node>& receiver : receivers) {
    for (size_t k = 0;; ++k) {
      // The node and its component list are read again each round, since a handler may have freed
      // the node or changed the list.
      Node* n = receiver.get();
      if (!n || k >= n->components().size()) break;
      Component* c = n->components()[k].get();
      if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
      // A handler may have freed either collider (DestroyImmediate).
      self = sideA ? e.pair.a : e.pair.b;
      other = sideA ? e.pair.b : e.pair.a;
      if (!self || !other) return;
      switch (e.kind) {
        case Event::Kind::TriggerEnter:
          Engine::Guard(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*other); });
          break;
        case Event::Kind::TriggerExit:
          Engine::Guard(*c, "OnTriggerExit", [&] { c->OnTriggerExit(*other); });
          break;
        case Event::Kind::CollisionEnter:
          Engine::Guard(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
          break;
      }
    }
  }
}

}  // namespace engine
