#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Every pass starts each pair's manifold empty, so a contact is what this pass found
// and never a point that Bullet kept from an earlier step.
void FreshContactsNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if (pair.m_algorithm) {
    static btManifoldArray manifolds;  // reused; the pass runs on the main thread only
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

PhysicsSystem::World::World(const PhysicsSystem& system) : filter(system) {
  // Up to three points per convex pair from a single pass (a capsule lying on a box
  // touches along a line, which one GJK query reports as one point).
  config.setConvexConvexMultipointIterations(3, 3);
  config.setPlaneConvexMultipointIterations(3, 3);
  // One fixed breaking distance for every shape; Bullet's default grows it with shape size.
  dispatcher.setDispatcherFlags(dispatcher.getDispatcherFlags() &
                                ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
  dispatcher.setNearCallback(FreshContactsNearCallback);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Moved proxies look for new pairs once per pass, in one tree-against-tree walk,
  // instead of one tree query per move: the whole track moves every frame.
  broadphase.m_deferedcollide = true;
}

}  // namespace engine
