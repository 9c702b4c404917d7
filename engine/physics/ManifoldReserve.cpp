/*
 * Makes room in two passes: first in the real dispatcher, then in the real island manager, which
 * is fed from a scratch dispatcher and world so that no simulated object takes part. Each pass
 * borrows its manifolds through WithManifolds, which returns them before the next begins.
 */
#include "engine/physics/ManifoldReserve.h"

#include <vector>

namespace engine::physics_detail {

namespace {

// The island manager needs a callback to hand islands to, but there is nothing here to solve.
struct NoIslandWork : btSimulationIslandManager::IslandCallback {
    void processIsland(btCollisionObject**, int, btPersistentManifold**, int, int) override {}
};

// `count` manifolds between a and b, held while `use` runs.
template <typename Use>
void WithManifolds(btCollisionDispatcher& d, const btCollisionObject& a, const btCollisionObject& b,
                   int count, Use use) {
    std::vector<btPersistentManifold*> held;
    held.reserve(static_cast<size_t>(count));
    // getNewManifold does not look for an existing one, so the same pair can be asked for `count`
    // separate manifolds.
    for (int i = 0; i < count; ++i) held.push_back(d.getNewManifold(&a, &b));
    use();
    // The pool hands out the last one freed first: taken as A, B, C and released as C, B, A, it
    // offers A again next.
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
        // This call sets up the union-find that the next one sorts into islands, so the order
        // matters.
        islands.updateActivationState(&scratch, &scratchDispatcher);
        islands.buildAndProcessIslands(&scratchDispatcher, &scratch, &none);
    });
    scratch.removeCollisionObject(&still);
    scratch.removeCollisionObject(&moving);
}

}  // namespace engine::physics_detail
