/*
 * A coroutine started in Start calls CheckGround, waits 2 s and repeats, so the saved position and
 * rotation trail the ride. It ends for good on a crash, a completed level or the global update
 * stop. Resume then has to start a new one. The saved pair begins as the starting placement, so it
 * can be read before the first round succeeds.
 */
#include "game/bike/GroundRaycasters.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "game/bike/BikeControl.h"
#include "game/state/BikeUpdateStop.h"
#include "game/state/GameConstants.h"

using namespace engine;

void GroundRaycasters::Start() {
    bikeControl = GetComponent<BikeControl>();
    lastSavedPositions = transform()->position();
    lastSavedRotation = transform()->rotation();
    routine_ = StartCoroutine(Record());
}

void GroundRaycasters::Resume() {
    // A recorder still running is kept, so repeated calls do not leave two of them writing the
    // same fields.
    if (routine_ && World::Current().IsRoutineRunning(routine_)) return;
    if (!isActiveAndEnabled()) return;
    routine_ = StartCoroutine(Record());
}

void GroundRaycasters::CheckGround() {
    Vector3 candidate = transform()->position();
    if (raycasters) {
        for (Transform* origin : raycasters->children()) {
            // Rays start on the bike and go down; the bike's own colliders are not ground.
            Vector3 from = origin->position();
            RaycastHit hits[8];
            int n = Physics::RaycastNonAlloc(from, -origin->up(), hits, 8, Mathf::Infinity,
                                             Physics::DefaultRaycastLayers,
                                             QueryTriggerInteraction::Ignore);
            bool found = false;
            // The search stops at the first hit whose collider is not under the bike's own
            // transform.
            for (int i = 0; i < n && !found; ++i)
                found =
                    !(hits[i].collider && hits[i].collider->transform()->IsChildOf(transform()));
            // One origin without ground ends the round, and the earlier placement stays. When all
            // pass, the candidate is the last origin's position; with no raycasters set it is the
            // bike's own.
            if (!found) return;
            candidate = from;
        }
    }
    // A crashed bike may still have ground below it, but its pose must not become the revive
    // point.
    if (bikeControl && bikeControl->crash) return;
    lastSavedPositions = candidate;
    lastSavedRotation = transform()->rotation();
}

Routine GroundRaycasters::Record() {
    while (true) {
        if (BikeUpdateStop::isStopBikeUpdate || GameConstants::islevelCompleted ||
            (bikeControl && bikeControl->crash))
            co_return;
        CheckGround();
        co_await Wait(2.f);
    }
}

REGISTER_TYPE(GroundRaycasters) {
    t.Base<Behaviour>();
    t.Field("bikeControl", &GroundRaycasters::bikeControl);
    t.Field("raycasters", &GroundRaycasters::raycasters);
    t.Field("lastSavedPositions", &GroundRaycasters::lastSavedPositions);
    t.Field("lastSavedRotation", &GroundRaycasters::lastSavedRotation);
    t.Op("CheckGround", &GroundRaycasters::CheckGround);
    t.Op("Resume", &GroundRaycasters::Resume);
}
