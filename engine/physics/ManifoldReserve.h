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

}  // namespace engine::physics_detail
