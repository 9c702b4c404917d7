#include "game/bike/CollisionPoint.h"

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/RaceReferee.h"

using namespace engine;

namespace {

// The weapon package's damage receiver holds a racing car's remaining health; it is reached by
// name so that the hazards do not depend on the weapons.
bool ReceiverHealth(GameObject& car, int& health) {
    const TypeInfo* type = TypeRegistry::Find("DamageReceiver");
    if (!type) return false;
    Component* c = nullptr;
    for (Transform* t = car.transform(); t && !c; t = t->parent())
        c = t->gameObject()->GetComponent(*type);
    if (!c) return false;
    const FieldInfo* f = type->FindField("health");
    if (!f) return false;
    Json v = ReadField(type->fromObject(c), *f);
    if (!v.is_number()) return false;
    health = static_cast<int>(v.get<double>());
    return true;
}

}  // namespace

void CollisionPoint::OnTriggerEnter(Collider* other) {
    Hit(other, true);
}

void CollisionPoint::OnCollisionEnter(const Collision& c) {
    Hit(c.collider, false);
}

void CollisionPoint::Hit(Collider* other, bool withScore) {
    if (!other) return;
    // The body that came in: its tag is the vehicle's, whichever of its colliders touched.
    Rigidbody* body = other->attachedRigidbody();
    // A collider made this frame is not settled on its body yet; its parents tell.
    if (!body) body = other->GetComponentInParent<Rigidbody>();
    GameObject* go = body ? body->gameObject() : other->gameObject();
    if (go->CompareTag("Player")) {
        if (RaceReferee* race = RaceReferee::Live()) race->PlayerCarFall();
        return;
    }
    // A car already taken (by another of its colliders this step, or by the gun) counts once.
    if (!go->CompareTag("Enemy") || !go->activeInHierarchy() || go->isDestroyed()) return;
    // Its look, where it has one, stays in the hazard as a burning wreck.
    go->SendMessage("LeaveWreck");
    go->SetActive(false);
    int health = 0;
    if (RaceReferee* race = RaceReferee::Live()) {
        race->OnDistroyCar();
        if (withScore && ReceiverHealth(*go, health)) {
            race->AddScore(health);
            RaceReferee::ShowPoints(go->transform()->position() + engine::Vector3::up() * 2.2f,
                                    health);
        }
    }
    // The whole vehicle goes: the topmost object with a body among the car's parents.
    GameObject* top = nullptr;
    for (Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Rigidbody>()) top = t->gameObject();
    Destroy(top ? top : go);
}

REGISTER_TYPE(CollisionPoint) {
    t.Base<Behaviour>();
}
