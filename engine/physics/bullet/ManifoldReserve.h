// Internal to engine/physics. Bullet keeps the contact manifolds of a step in arrays that grow by
// doubling the first time a level has more of them at once than ever before, in the dispatcher and
// in the island manager. ReserveManifolds gives both room for `count` more, ahead of the ride: it
// makes that many manifolds between two stand-ins, has the island manager sort them on a scratch
// world of its own, and gives them back in reverse order, which leaves the pools as they were.
#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

void ReserveManifolds(btCollisionDispatcher& dispatcher, btSimulationIslandManager& islands,
                      btCollisionConfiguration& config, int count);

// The broadphase's pair array (and the hash tables sized with it) grows the same way. ReservePairs
// gives it room for `count` pairs at once: it adds pairs of stand-in proxies up to that many and
// removes them last first, which leaves the live pairs as they were, in their order. The world
// has no ghost objects (their callback would be handed the stand-ins).
void ReservePairs(btOverlappingPairCache& cache, btDispatcher& dispatcher, int count);

// Bullet's solver builds the rows of each island it solves in arrays that grow by doubling too
// (solver bodies, contact and friction rows and their orders). This one can be given room ahead
// for an island of `bodies` bodies and `contacts` contact points; it solves as Bullet's does.
class ReservingSolver : public btSequentialImpulseConstraintSolver {
  public:
    void Reserve(int bodies, int contacts);
};

}  // namespace engine::physics_detail
