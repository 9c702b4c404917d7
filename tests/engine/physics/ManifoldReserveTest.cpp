// Room made ahead for contact manifolds leaves the dispatcher as it was: the manifolds it holds,
// and the one its pool hands out next (so a reserve never changes a ride); the solver's room
// covers the islands the reserve was made for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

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

namespace {

long long gBulletAllocations = 0;
void* CountedAlloc(size_t n) {
    ++gBulletAllocations;
    return std::malloc(n);
}
void Free(void* p) {
    std::free(p);
}

// Bullet's allocations counted while it is alive; Bullet's own allocator again after.
struct BulletAllocationCount {
    BulletAllocationCount() { btAlignedAllocSetCustom(&CountedAlloc, &Free); }
    ~BulletAllocationCount() { btAlignedAllocSetCustom(nullptr, nullptr); }
};

}  // namespace

// A row of boxes standing side by side on the ground is one island, each box touching the ground
// and its neighbours; with room reserved for its bodies and their contacts, no solver array grows
// when the row lands.
TEST(ManifoldReserve, TheSolverHasRoomForAnIslandOfEveryBodyTouching) {
    BulletAllocationCount count;
    Impl impl;
    impl.world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape groundShape(btVector3(50, 1, 50)), cube(btVector3(0.5f, 0.5f, 0.5f));
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.getWorldTransform().setOrigin(btVector3(0, -1, 0));
    impl.world.addCollisionObject(&ground);
    constexpr int kBoxes = 12;
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    btVector3 inertia;
    cube.calculateLocalInertia(1.f, inertia);
    for (int i = 0; i < kBoxes; ++i) {
        boxes.push_back(std::make_unique<btRigidBody>(1.f, nullptr, &cube, inertia));
        boxes.back()->getWorldTransform().setOrigin(
            btVector3(1.f * static_cast<float>(i), 0.55f, 0));
        impl.world.addRigidBody(boxes.back().get());
    }
    // Room for every pair of objects to touch, so what is left to grow is the solver's.
    const int objects = impl.world.getNumCollisionObjects();
    impl.Reserve(objects * objects, kBoxes, 1);
    impl.world.stepSimulation(0.02f, 0, 0.02f);  // the pairs and their algorithms made once
    const long long before = gBulletAllocations;
    int touching = 0;
    for (int i = 0; i < 100; ++i) {
        impl.world.stepSimulation(0.02f, 0, 0.02f);
        int now = 0;
        for (int m = 0; m < impl.dispatcher.getNumManifolds(); ++m)
            now += impl.dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
        touching = std::max(touching, now);
    }
    EXPECT_GT(touching, kBoxes * 4) << "the row stands on the ground and against itself";
    EXPECT_EQ(gBulletAllocations - before, 0);
    for (auto& b : boxes) impl.world.removeRigidBody(b.get());
    impl.world.removeCollisionObject(&ground);
}
