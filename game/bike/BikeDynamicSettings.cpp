/*
 * Runs a two-step launch for whatever enters the trigger. Enter and stay callbacks both lead to
 * Inside, which counts at most once per physics step: the first count stops the bike and fires the
 * event, the second throws it and closes the zone through isHit. Update is a separate path, active
 * only with forceStopObject, that slows the stored body over several frames.
 */
#include "game/bike/BikeDynamicSettings.h"

#include "engine/core/Reflection.h"
#include "game/bike/BikeControl.h"
#include "game/state/BikeUpdateStop.h"

using namespace engine;

void BikeDynamicSettings::OnTriggerEnter(Collider* other) {
    Inside(other);
}
void BikeDynamicSettings::OnTriggerStay(Collider* other) {
    Inside(other);
}

void BikeDynamicSettings::Inside(Collider* other) {
    if (isHit || !other) return;
    // fixedTime is the same for all callbacks of one physics step, so a second collider of the
    // bike returns here. Otherwise stop and launch could fall in the same step.
    if (lastCountedStep_ == Time::fixedTime) return;
    lastCountedStep_ = Time::fixedTime;

    ++hitCount;
    BikeUpdateStop::isStopBikeUpdate = true;
    if (referenceCam) referenceCam->gameObject()->SetActive(true);

    bike = other->GetComponentInParent<BikeControl>();
    if (!bike) return;
    rb = bike->myRigidbody;
    bike->StopBikeInstant();
    if (!forceStopObject && !enableCameraOnly && rb) {
        rb->velocity = Vector3::zero();
        rb->isKinematic = true;
        for (auto& body : bike->rigidBodyComponents)
            if (body) body->velocity = Vector3::zero();
    }
    if (hitCount == 1) onTriggerEvent.Invoke();
    if (hitCount == 2) {
        isHit = true;
        if (rb) {
            // The stop above may have just made the body kinematic, and a kinematic body ignores
            // forces, so this must precede the launch. VelocityChange disregards mass: the default
            // vel adds 25 up and 25 forward along the body's own axes.
            rb->isKinematic = false;
            rb->AddRelativeForce(vel, ForceMode::VelocityChange);
        }
    }
    // The smooth-follow camera of the race, when the reference camera carries one, follows the
    // launched bike. It is reached by name: the race's cameras sit above the bike layer.
    if (referenceCam)
        if (const TypeInfo* follow = TypeRegistry::Find("CameraFollow_P"))
            if (Component* c = referenceCam->gameObject()->GetComponent(*follow))
                if (const FieldInfo* f = follow->FindField("target");
                    f && f->type == &ValueTypeOf<Handle<Transform>>()) {
                    // The type test above makes this cast valid. A target that is empty stays
                    // empty; only one already set is redirected.
                    auto* target =
                        static_cast<Handle<Transform>*>(f->address(follow->fromObject(c)));
                    if (*target) *target = bike->transform();
                }
}

void BikeDynamicSettings::Update() {
    if (!forceStopObject || !rb) return;
    Vector3 v = rb->velocity;
    // Only z fades here, while the component bodies below lose speed on all axes. At 0.1, a z of
    // 25 becomes 22.5, then 20.25.
    rb->velocity = Vector3::Lerp(v, Vector3(v.x, v.y, 0.f), forceStopSpeed);
    if (bike)
        for (auto& body : bike->rigidBodyComponents)
            if (body)
                body->velocity = Vector3::Lerp(body->velocity, Vector3::zero(), forceStopSpeed);
}

REGISTER_TYPE(BikeDynamicSettings) {
    using C = BikeDynamicSettings;
    t.Base<Behaviour>();
    t.Field("onTriggerEvent", &C::onTriggerEvent);
    t.Static("isStopBikeUpdate", &BikeUpdateStop::isStopBikeUpdate);
    t.Field("isHit", &C::isHit);
    t.Field("rb", &C::rb);
    t.Field("vel", &C::vel);
    t.Field("hitCount", &C::hitCount);
    t.Field("referenceCam", &C::referenceCam);
    t.Field("enableCameraOnly", &C::enableCameraOnly);
    t.Field("forceStopObject", &C::forceStopObject);
    t.Field("forceStopSpeed", &C::forceStopSpeed);
    t.Field("bike", &C::bike);
}
