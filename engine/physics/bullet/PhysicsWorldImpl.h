// Internal to engine/physics: what the parts of PhysicsWorld (step, sync, wheels, events,
// queries) share. The layers above engine cannot include it (engine/physics/bullet is out of
// their view).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/bullet/CompoundAlgorithmPool.h"
#include "engine/physics/bullet/ManifoldReserve.h"
#include "engine/physics/bullet/PhysicsInternal.h"

namespace engine {

class Behaviour;
class Collider;
class WheelCollider;

namespace physics_detail {

// Contacts closer than this count as touching, like the engine players' default contact offset.
constexpr float kContactOffset = 0.01f;
// A ray that starts inside a convex collider reports it at the very start; like the engine
// players know, such a collider is not hit.
constexpr float kInsideFraction = 1e-6f;

bool PairAllowed(const ObjRecord& a, const ObjRecord& b);

struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// The collider a Bullet hit stands for (a body's child by compound index), or null.
Collider* ColliderOf(const ObjRecord& r, int index);

// Angular velocity with the frozen rotation axes taken out.
btVector3 ProjectFrozen(const btVector3& w, const btQuaternion& q, int constraints);

// Casts a ray through the broadphase; boxes are tested exactly (see PhysicsQueries.cpp).
void RayTest(btCollisionWorld& w, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb);

struct PointRec {
    uint64_t key = 0;
    int trigger = 0;
    int order = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    btVector3 point, normal;  // normal towards a
    float separation = 0.f;
    float impulse = 0.f;
    bool sleeping = false;
};

struct PairEntry {
    uint64_t key = 0;
    int trigger = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    int first = 0, count = 0;
    bool sleeping = false;
};

struct Event {
    enum Kind { Exit, Enter, Stay };
    Kind kind;
    int index;  // into prev (Exit) or curr
};

struct WheelWork {
    WheelCollider* w = nullptr;
    bool grounded = false;
    btVector3 point, normal, up, fwd, side, r;
    btVector3 vGround{0, 0, 0};
    btRigidBody* groundBody = nullptr;
    Collider* groundCollider = nullptr;
    float load = 0.f;
    float R = 0.f;         // radius
    float invIw = 0.f;     // inverse of the wheel's own inertia
    float lb = 0.f;        // brake impulse of the step
    float slipBase = 1.f;  // slip-ratio denominator of the step, m/s
    float spin = 0.f;
    float bias = 0.f;  // bottom-out correction speed
    bool bottomed = false;
    bool friction = false;
    float wf = 0.f, ws = 0.f, wn = 0.f, wu = 0.f;  // inverse effective masses of the body
    float push = 0.f;  // spring impulse at the compression of the step start
    float soft = 0.f;  // impulse per unit of compression speed
    float accV = 0.f;  // velocity part of the suspension impulse
    float capS = 0.f;
    float gripS = 0.f;  // sideways curve value of the step: the extremum, or the sliding grip
    bool slidingL = false;
    float accL = 0.f, accS = 0.f, accN = 0.f, accB = 0.f;
};

struct Impl {
    btDefaultCollisionConfiguration config;
    CompoundAlgorithmPool compounds;  // outlives the pairs of the world below
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    ReservingSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    std::vector<PointRec> points;
    std::vector<PairEntry> curr, prev;
    std::vector<Event> events;
    Collision collision;
    std::vector<WheelWork> wheels;
    std::vector<Vector3> wheelPlaces;
    std::vector<Vector3> wheelTops;
    std::vector<Handle<Behaviour>> receivers;
    std::vector<Collider*> scratchColliders;
    // What Reserve has made room for; the most colliders a body has had.
    int reservedObjects = 0, reservedBodies = 0, reservedChildren = 0, maxChildren = 0;

    Impl() {
        compounds.Install(dispatcher, config);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
        // Each island is solved on its own as it comes, rather than gathered into batches first:
        // the same sums, without the batch arrays that grow whenever more contacts meet.
        world.getSolverInfo().m_minimumSolverBatchSize = 1;
        points.reserve(256);
        curr.reserve(64);
        prev.reserve(64);
        events.reserve(64);
        collision.contacts.reserve(16);
        wheels.reserve(8);
        wheelPlaces.reserve(8);
        wheelTops.reserve(8);
        receivers.reserve(16);
    }

    // Room, made ahead, for the contacts of a scene of `objects` collision objects, `bodies`
    // rigid bodies among them and bodies of up to `children` colliders: a body in a pair with
    // every object at once, a manifold for each of its colliders in each; and for the solver, an
    // island of every rigid body, each of its colliders touching two things at once (the ground
    // and another body) at every point of their manifolds. A scene that outgrows it gets room
    // for twice as many.
    void Reserve(int objects, int bodies, int children) {
        if (objects <= reservedObjects && bodies <= reservedBodies && children <= reservedChildren)
            return;
        if (objects > reservedObjects) reservedObjects = std::max(objects, 2 * reservedObjects);
        if (bodies > reservedBodies) reservedBodies = std::max(bodies, 2 * reservedBodies);
        reservedChildren = std::max(children, reservedChildren);
        const int children1 = std::max(1, reservedChildren);
        compounds.Reserve(reservedObjects, reservedChildren);
        ReserveManifolds(dispatcher, *world.getSimulationIslandManager(), config,
                         reservedObjects * children1);
        ReservePairs(*broadphase.getOverlappingPairCache(), dispatcher, reservedObjects);
        solver.Reserve(reservedBodies, reservedBodies * children1 * 2 * MANIFOLD_CACHE_SIZE);
    }
};

}  // namespace physics_detail
}  // namespace engine
