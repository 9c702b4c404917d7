// Room made ahead for contact manifolds leaves the dispatcher as it was: the manifolds it holds,
// and the one its pool hands out next (so a reserve never changes a ride).
#include <gtest/gtest.h>

#include "engine/physics/bullet/PhysicsWorldImpl.h"

using namespace engine::physics_detail;

TEST(ManifoldReserve, LeavesTheDispatcherAndItsPoolAsTheyWere) {
    Impl impl;
    btSphereShape ball(1.f);
    btCollisionObject a, b;
    a.setCollisionShape(&ball);
    b.setCollisionShape(&ball);
    btCollisionDispatcher& d = impl.dispatcher;
    btPersistentManifold* held = d.getNewManifold(&a, &b);
    btPersistentManifold* next = d.getNewManifold(&a, &b);
    d.releaseManifold(next);

    // More than the pool has, so some come from the heap on the way.
    const int poolSize = 4096;
    ReserveManifolds(d, *impl.world.getSimulationIslandManager(), impl.config, poolSize + 100);

    ASSERT_EQ(d.getNumManifolds(), 1);
    EXPECT_EQ(d.getManifoldByIndexInternal(0), held);
    btPersistentManifold* again = d.getNewManifold(&a, &b);
    EXPECT_EQ(again, next) << "the pool hands out another manifold than it would have";
    d.releaseManifold(again);
    d.releaseManifold(held);
}
