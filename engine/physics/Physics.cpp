/*
 * Forwards static calls to the current physics world and keeps the layer matrix, which is shared
 * by the whole process. Queries pass through QueryWorld, which may sync the simulation before they
 * read it; RaycastAllAsLastStepped goes to the world directly instead. With no current world,
 * queries find nothing and syncing does nothing.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Row a has bit b set while the two layers ignore each other. Edits write both rows, so a pair can
// be looked up in either order, and all zeros means everything collides.
std::array<uint32_t, 32> ignoreMatrix{};
uint32_t matrixVersion = 0;

// Any value other than UseGlobal and Collide leaves triggers out.
bool Query(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                   : q == QueryTriggerInteraction::Collide;
}

PhysicsWorld* QueryWorld() {
    PhysicsWorld* pw = PhysicsWorld::Current();
    if (!pw) return nullptr;
    // A query may therefore write to the simulation before reading it: either a full sync of
    // transforms, or one that depends on the world being marked dirty.
    if (Physics::autoSyncTransforms)
        pw->SyncTransforms();
    else
        pw->SyncIfDirty();
    return pw;
}
}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Each bit goes into the other layer's row: for layers 2 and 5, bit 5 in row 2 and bit 2 in
    // row 5. The unsigned 1 keeps the shift valid up to layer 31.
    uint32_t ba = 1u << b, bb = 1u << a;
    bool was = (ignoreMatrix[static_cast<size_t>(a)] & ba) != 0;
    // A call that changes nothing leaves the version alone, so whoever compares versions sees no
    // false edit.
    if (was == ignore) return;
    if (ignore) {
        ignoreMatrix[static_cast<size_t>(a)] |= ba;
        ignoreMatrix[static_cast<size_t>(b)] |= bb;
    } else {
        ignoreMatrix[static_cast<size_t>(a)] &= ~ba;
        ignoreMatrix[static_cast<size_t>(b)] &= ~bb;
    }
    ++matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Layers outside 0 to 31 count as not ignored, so LayersCollide answers true for them.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (ignoreMatrix[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void Physics::ResetLayerCollisions() {
    ignoreMatrix.fill(0);
    // Raised even if the matrix was already clear, unlike in IgnoreLayerCollision.
    ++matrixVersion;
}

uint32_t Physics::layerMatrixVersion() {
    return matrixVersion;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    PhysicsWorld* pw = QueryWorld();
    // The null stands where the other overload passes its hit, as only yes or no is wanted here.
    return pw && pw->Raycast(origin, direction, nullptr, maxDistance, layerMask, Query(q));
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* pw = QueryWorld();
    return pw && pw->Raycast(origin, direction, &hit, maxDistance, layerMask, Query(q));
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    // The world's RaycastAll can fill a fixed buffer or a vector; a null buffer of size 0 chooses
    // the vector.
    if (PhysicsWorld* pw = QueryWorld())
        pw->RaycastAll(origin, direction, nullptr, 0, maxDistance, layerMask, Query(q), &out);
    return out;
}

std::vector<RaycastHit> Physics::RaycastAllAsLastStepped(Vector3 origin, Vector3 direction,
                                                         float maxDistance, int layerMask,
                                                         QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    if (PhysicsWorld* pw = PhysicsWorld::Current())
        pw->RaycastAll(origin, direction, nullptr, 0, maxDistance, layerMask, Query(q), &out);
    return out;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int size,
                             float maxDistance, int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* pw = QueryWorld();
    // The world has already been synced by now, even if the buffer turns out to be unusable.
    if (!pw || !results || size <= 0) return 0;
    return pw->RaycastAll(origin, direction, results, size, maxDistance, layerMask, Query(q),
                          nullptr);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* pw = QueryWorld();
    return pw && pw->SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, Query(q));
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* pw = PhysicsWorld::Current()) pw->SyncTransforms();
}

}  // namespace engine
