#include "game/race/RaceFinishPoint.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "game/race/GameManager.h"

using namespace engine;

namespace {

// The vehicle that came in: the object of the body the collider belongs to, so a car whose
// colliders sit on child objects is still the car.
GameObject* Vehicle(Collider* c) {
    Rigidbody* body = c->attachedRigidbody();
    if (!body) body = c->GetComponentInParent<Rigidbody>();
    return body ? body->gameObject() : c->gameObject();
}

}  // namespace

void RaceFinishPoint::OnTriggerEnter(Collider* other) {
    Arrived(other);
}

void RaceFinishPoint::OnCollisionEnter(const Collision& c) {
    if (c.collider) Debug::Log(Vehicle(c.collider)->tag);
    Arrived(c.collider);
}

void RaceFinishPoint::Arrived(Collider* other) {
    if (!other) return;
    GameObject* vehicle = Vehicle(other);
    GameManager* race = GameManager::instance.get();
    if (vehicle->CompareTag("Player") && race) race->CarReachAtFininshLine(true);
    // A car counts once: the second of its colliders to come in finds it gone already.
    if (vehicle->CompareTag("Enemy") && vehicle->activeInHierarchy()) {
        vehicle->SetActive(false);
        if (race) race->CarReachAtFininshLine();
    }
}

REGISTER_TYPE(RaceFinishPoint) {
    t.Base<Behaviour>();
}
