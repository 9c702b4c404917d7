/*
 * Raises a bike's figures when it enters the trigger and lowers them again after a set time.
 * OnTriggerEnter remembers the bike and the moment of entry, and Update measures game time against
 * that moment. The values written back are the pad's own previous* fields, not figures read from
 * the bike on entry.
 */
#include "game/bike/SpeedBooster.h"

#include "engine/core/Reflection.h"
#include "game/bike/BikeControl.h"
#include "game/state/GameConstants.h"

using namespace engine;

void SpeedBooster::Start() {
    if (rb) rb->AddRelativeForce(boostDirection * boostSpeed, ForceMode::Force);
}

void SpeedBooster::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // The collider may belong to a child part of the bike, so the controller is looked for among
    // its parents. Whatever has no BikeControl leaves the pad's state untouched.
    BikeControl* found = other->GetComponentInParent<BikeControl>();
    if (!found) return;
    bike = found;
    rb = found->myRigidbody;
    startTime = Time::time;
    GameConstants::isBoosting = true;
    if (isDestroyed) return;
    found->bikeSetting.bikePower = 1000.f;
    found->bikeSetting.LimitForwardSpeed = 500.f;
    found->bikeSetting.stiffness = 2.5f;
}

void SpeedBooster::Update() {
    if (isDestroyed) return;
    float now = Time::time;
    // With `time` at 3 and an entry at 10 s, the boost ends on the first update after 13 s.
    // Entering again before then moves startTime and so prolongs the boost.
    if (GameConstants::isBoosting && bike && now > startTime + time) {
        GameConstants::isBoosting = false;
        velocityEndStartTime = now;
        isRevertingOldVelocity = true;
        bike->bikeSetting.bikePower = previousSpeed;
        bike->bikeSetting.LimitForwardSpeed = previousMaxFwdSpeed;
        bike->bikeSetting.stiffness = previousStiffness;
    }
    // The pad retires one second after the boost ended; from then on Update returns at once.
    if (isRevertingOldVelocity && now > velocityEndStartTime + 1.f) {
        isDestroyed = true;
        isRevertingOldVelocity = false;
    }
}

REGISTER_TYPE(SpeedBooster) {
    using C = SpeedBooster;
    t.Base<Behaviour>();
    t.Field("boostSpeed", &C::boostSpeed);
    t.Field("time", &C::time);
    t.Field("boostDirection", &C::boostDirection);
    t.Field("startTime", &C::startTime);
    t.Field("velocityEndStartTime", &C::velocityEndStartTime);
    t.Field("rb", &C::rb);
    t.Field("isDestroyed", &C::isDestroyed);
    t.Field("isRevertingOldVelocity", &C::isRevertingOldVelocity);
    t.Field("previousSpeed", &C::previousSpeed);
    t.Field("previousMaxFwdSpeed", &C::previousMaxFwdSpeed);
    t.Field("previousStiffness", &C::previousStiffness);
    t.Field("bike", &C::bike);
}
