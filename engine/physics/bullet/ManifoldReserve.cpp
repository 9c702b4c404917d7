#include "engine/physics/bullet/ManifoldReserve.h"

#include <vector>

namespace engine::physics_detail {

namespace {

struct NoIslandWork : btSimulationIslandManager::IslandCallback {
    void processIsland(btCollisionObject**, int, btPersistentManifold**, int, int) override {}
};

// `count` manifolds between a and b, held while `use` runs.
template <typename Use>
void WithManifolds(btCollisionDispatcher& d, const btCollisionObject& a, const btCollisionObject& b,
                   int count, Use use) {
    std::vector<btPersistentManifold*> held;
    held.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) held.push_back(d.getNewManifold(&a, &b));
    use();
    for (auto it = held.rbegin(); it != held.rend(); ++it) d.releaseManifold(*it);
}

}  // namespace

void ReserveManifolds(btCollisionDispatcher& dispatcher, btSimulationIslandManager& islands,
                      btCollisionConfiguration& config, int count) {
    if (count <= 0) return;
    btSphereShape ball(1.f);
    btCollisionObject moving, still;
    moving.setCollisionShape(&ball);
    moving.setCollisionFlags(0);  // a body, so its manifolds need a response
    still.setCollisionShape(&ball);
    WithManifolds(dispatcher, moving, still, count, [] {});

    // The island manager only reads the world and the dispatcher it is handed.
    btCollisionDispatcher scratchDispatcher(&config);
    btDbvtBroadphase scratchBroadphase;
    btCollisionWorld scratch(&scratchDispatcher, &scratchBroadphase, &config);
    scratch.addCollisionObject(&moving);
    scratch.addCollisionObject(&still);
    NoIslandWork none;
    WithManifolds(scratchDispatcher, moving, still, count, [&] {
        islands.updateActivationState(&scratch, &scratchDispatcher);
        islands.buildAndProcessIslands(&scratchDispatcher, &scratch, &none);
    });
    scratch.removeCollisionObject(&still);
    scratch.removeCollisionObject(&moving);
}

void ReservePairs(btOverlappingPairCache& cache, btDispatcher& dispatcher, int count) {
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    const int extra = count - pairs.size();
    if (count <= pairs.capacity() || extra <= 0) return;
    // Ids below every real proxy's, so no stand-in pair is mistaken for a live one.
    std::vector<btBroadphaseProxy> standIns(static_cast<size_t>(extra) + 1);
    for (size_t i = 0; i < standIns.size(); ++i) {
        standIns[i].m_uniqueId = -1 - static_cast<int>(i);
        standIns[i].m_collisionFilterGroup = standIns[i].m_collisionFilterMask = -1;
    }
    // The world's filter reads the objects behind the proxies; the stand-ins have none.
    btOverlapFilterCallback* filter = cache.getOverlapFilterCallback();
    cache.setOverlapFilterCallback(nullptr);
    for (size_t i = 1; i < standIns.size(); ++i)
        cache.addOverlappingPair(&standIns[0], &standIns[i]);
    for (size_t i = standIns.size() - 1; i >= 1; --i)
        cache.removeOverlappingPair(&standIns[0], &standIns[i], &dispatcher);
    cache.setOverlapFilterCallback(filter);
}

void ReservingSolver::Reserve(int bodies, int contacts) {
    // Up to two friction rows a contact (two directions when the solver mode asks for them).
    const int friction = 2 * contacts;
    m_tmpSolverBodyPool.reserve(bodies + 1);  // and the one standing for every fixed object
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_orderTmpConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(friction);
    m_orderFrictionConstraintPool.reserve(friction);
}

}  // namespace engine::physics_detail
