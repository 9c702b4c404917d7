/*
 * Keeps a camera on a bike and forwards driving input to that bike. Each handler first asks Bike()
 * for the bike, which is the one above the target or else the tagged player's, and does nothing
 * when there is none. LateUpdate gets the wanted pose from Desired; a bike view is copied as it
 * is, while the chase view is eased through offset_ and then shaped by FeelSpeed. Heading and
 * LookPoint read the target unchecked, so they may run only after Desired has found one.
 */
#include "sdk/bikekit/BikeCamera.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace sdk {

KitBike* FindPlayerBike() {
    // A walk over the objects rather than FindGameObjectsWithTag: drivers ask every step, and
    // this builds no list.
    for (auto& go : World::Current().objects()) {
        // A tagged object without a KitBike does not end the search; the walk goes on to the next
        // one.
        if (go->isDestroyed() || !go->activeInHierarchy() || !go->CompareTag("Player")) continue;
        if (go->scene() && go->scene()->isHidden()) continue;
        if (auto* bike = go->GetComponent<KitBike>()) return bike;
    }
    return nullptr;
}

KitBike* BikeCamera::Bike() const {
    if (Transform* t = target.get()) {
        // The target's bike is found once while the target stays the same.
        if (t == bikeFor_.get())
            if (KitBike* b = bike_.Get()) return b;
        // Reached for a new target or when the cache yields nothing. A target with no bike above
        // it is searched again on every call, then gives way to the tagged bike.
        bikeFor_ = t;
        if (KitBike* b = bike_.Keep(t->GetComponentInParent<KitBike>())) return b;
    }
    return FindPlayerBike();
}

void BikeCamera::OnEnable() {
    if (!instance) instance = this;
}

void BikeCamera::OnDisable() {
    // Only the holder clears the slot, so disabling a second camera leaves the live one in place.
    if (instance == this) instance = nullptr;
}

void BikeCamera::BikeAccelForward(float amount) {
    if (KitBike* b = Bike()) DrivingHandlers::AccelForward(*b, amount);
}
void BikeCamera::BikeAccelBack(float amount) {
    if (KitBike* b = Bike()) DrivingHandlers::AccelBack(*b, amount);
}
void BikeCamera::BikeSteer(float amount) {
    if (KitBike* b = Bike()) DrivingHandlers::Steer(*b, amount);
}
void BikeCamera::BikeHandBrake(bool held) {
    if (KitBike* b = Bike()) DrivingHandlers::HandBrake(*b, held);
}
void BikeCamera::BikeShift(bool pressed) {
    // Boost has state, so it must go through the same applier as Drive: after BikeShift(true), a
    // Drive record with shift false releases the boost.
    if (KitBike* b = Bike()) applier_.handlers().Boost(*b, pressed, bikeDataAsset.get());
}
void BikeCamera::Drive(const DriveInput& in) {
    if (KitBike* b = Bike()) applier_.Apply(*b, in, bikeDataAsset.get());
}
void BikeCamera::BikeBooster(bool on) {
    if (KitBike* b = Bike()) DrivingHandlers::Booster(*b, on);
}
void BikeCamera::_Jump() {
    if (KitBike* b = Bike()) DrivingHandlers::Jump(*b);
}

bool BikeCamera::Desired(Vector3& pos, Quaternion& rot) const {
    Transform* t = target.get();
    if (!t) return false;
    if (currentView > 0) {
        if (KitBike* b = t->GetComponentInParent<KitBike>()) {
            auto views = b->KitCameraViews();
            // A view number beyond what the bike offers falls through to the chase view.
            if (currentView <= static_cast<int>(views.size())) {
                Transform* v = views[static_cast<size_t>(currentView - 1)];
                pos = v->position();
                rot = v->rotation();
                return true;
            }
        }
    }
    pos = t->position() - Heading() * distance + Vector3::up() * height;
    Vector3 dir = LookPoint() - pos;
    rot = dir.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(dir) : Quaternion::identity();
    return true;
}

Vector3 BikeCamera::Heading() const {
    Vector3 fwd = target->forward();
    fwd.y = 0.f;
    // A target pointing straight up or down has no heading on the ground, so world forward stands
    // in.
    return fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
}

Vector3 BikeCamera::LookPoint() const {
    Vector3 base = rider ? rider->position() : target->position() + Vector3::up() * lookHeight;
    return base + Heading() * lookAhead;
}

void BikeCamera::SnapToTarget() {
    Vector3 pos;
    Quaternion rot;
    if (!Desired(pos, rot)) return;
    transform()->SetPositionAndRotation(pos, rot);
    // Storing the offset lets the next LateUpdate ease from here, not from the old place.
    offset_ = pos - target->position();
    offsetFor_ = target;
}

void BikeCamera::SwitchView() {
    int views = 0;
    if (target)
        if (KitBike* b = target->GetComponentInParent<KitBike>())
            views = static_cast<int>(b->KitCameraViews().size());
    // With two views the number runs 0, 1, 2, 0.
    currentView = views > 0 ? (currentView + 1) % (views + 1) : 0;
    SnapToTarget();
}

void BikeCamera::LateUpdate() {
    Vector3 pos;
    Quaternion rot;
    if (!Desired(pos, rot)) return;
    if (currentView > 0) {
        transform()->SetPositionAndRotation(pos, rot);
        return;
    }
    // Eased in the target's frame: the view swings round after a turn, but does not fall
    // further behind the faster the bike goes.
    float k = Mathf::Clamp01(followSpeed * Time::deltaTime);
    Vector3 at = target->position();
    // A new target starts easing from where the camera stands now, and tracking restarts so the
    // distance between the two targets is not read as speed.
    if (!offsetFor_ || offsetFor_.get() != target.get()) {
        offset_ = transform()->position() - at;
        tracking_ = false;
    }
    offset_ = Vector3::Lerp(offset_, pos - at, k);
    offsetFor_ = target;
    FeelSpeed(Time::deltaTime);
    // The lag is applied after easing and kept out of offset_, or it would feed into the next
    // frame's easing.
    Vector3 p = at + offset_ - Heading() * lag_;
    Vector3 dir = LookPoint() - p;
    transform()->SetPositionAndRotation(
        p, dir.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(dir, LeanedUp(dir, lean_)) : rot);
}

void BikeCamera::FeelSpeed(float dt) {
    Vector3 at = target->position();
    // Speed needs two positions and a positive dt, so this call only records the first.
    if (!tracking_ || dt <= 0) {
        lastTargetPos_ = at;
        tracking_ = dt > 0;
        return;
    }
    Vector3 moved = at - lastTargetPos_;
    lastTargetPos_ = at;
    // Smoothed over about a fifth of a second, so a bump does not shake the view.
    float k = Mathf::Clamp01(dt * 5.f);
    float before = speed_;
    speed_ += (moved.magnitude() / dt - speed_) * k;
    accel_ += ((speed_ - before) / dt - accel_) * Mathf::Clamp01(dt * 4.f);
    // With the defaults, 10 m/s² reaches the full 1.2 m of lag, while braking brings the camera at
    // most 0.6 m closer.
    lag_ = Mathf::Clamp(accel_ * accelLag, -maxLag * 0.5f, maxLag);
    // The bike's lean: its up tilted sideways from the vertical, seen along its heading.
    Vector3 side = Vector3::Cross(Vector3::up(), Heading());
    float roll = std::atan2(Vector3::Dot(target->up(), side), target->up().y) * Mathf::Rad2Deg;
    lean_ += (Mathf::Clamp(roll, -45.f, 45.f) * lean - lean_) * k;
    if (Camera* cam = GetComponent<Camera>()) {
        // Taken once, before the first widening, so that widening does not add up frame after
        // frame.
        if (baseFov_ < 0) baseFov_ = cam->fieldOfView;
        float share = fullSpeed > 0 ? Mathf::Clamp01(speed_ / fullSpeed) : 0.f;
        // Widens fastest at low speed: at half of fullSpeed the factor is 0.5 * 1.5 = 0.75, giving
        // 10.5 of 14 degrees.
        cam->fieldOfView = baseFov_ + speedFov * share * (2 - share);
    }
}

Vector3 BikeCamera::LeanedUp(Vector3 dir, float leanDeg) {
    if (std::abs(leanDeg) < 1e-3f) return Vector3::up();
    return Quaternion::AngleAxis(-leanDeg, dir.normalized()) * Vector3::up();
}

}  // namespace sdk

REGISTER_TYPE_AS(sdk::BikeCamera, "BikeCamera") {
    using C = sdk::BikeCamera;
    t.Base<engine::Behaviour>();
    t.Static("instance", &C::instance);
    FIELDS(target, rider, bikeDataAsset, distance, height, lookHeight, lookAhead, followSpeed,
           speedFov, fullSpeed, accelLag, maxLag, lean, currentView);
    t.Op("BikeAccelForward", &C::BikeAccelForward);
    t.Op("BikeAccelBack", &C::BikeAccelBack);
    t.Op("BikeSteer", &C::BikeSteer);
    t.Op("BikeHandBrake", &C::BikeHandBrake);
    t.Op("BikeShift", &C::BikeShift);
    t.Op("BikeBooster", &C::BikeBooster);
    t.Op("_Jump", &C::_Jump);
    t.Op("SnapToTarget", &C::SnapToTarget);
    t.Op("SwitchView", &C::SwitchView);
}
