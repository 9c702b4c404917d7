// World-wide physics settings and queries, on the current engine World's physics world.
//
// Ray and sphere casts look at the simulation as of the last physics step (or the last
// SyncTransforms); colliders added since are included, moved ones are seen where the last step
// left them unless autoSyncTransforms is set. Casts do not allocate (RaycastAll returns a vector;
// RaycastNonAlloc fills a caller's buffer). An infinite maxDistance reaches across the whole world.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Physics {
  public:
    static inline Vector3 gravity{0.f, -9.81f, 0.f};
    // What QueryTriggerInteraction::UseGlobal means.
    static inline bool queriesHitTriggers = true;
    // Sync moved transforms into the simulation before every query.
    static inline bool autoSyncTransforms = false;

    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // For code that only looks at the simulation (a renderer, an inspector): RaycastAll on the
    // simulation exactly as the last step or sync left it, never syncing first, so colliders added
    // or enabled since are not seen yet. Looking must not change what is looked at: a sync between
    // steps can move the next step's results by a rounding, and a game drawn in a window would
    // then ride differently from the same game headless.
    static std::vector<RaycastHit> RaycastAllAsLastStepped(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Up to `size` hits, nearest first; returns how many were written.
    static int RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int size,
                               float maxDistance = Mathf::Infinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; the hit distance is how far the sphere's centre travelled.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // The collision matrix: layers a and b pass through each other (no contacts, no triggers, no
    // wheel hits) while ignored. Applies from the next step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Every pair collides again.
    static void ResetLayerCollisions();
    static bool LayersCollide(int a, int b) { return !GetIgnoreLayerCollision(a, b); }
    // Changes with every edit of the matrix.
    static uint32_t layerMatrixVersion();

    // Pushes moved transforms, new and changed colliders and bodies into the simulation now.
    static void SyncTransforms();
};

}  // namespace engine
