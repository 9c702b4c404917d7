#include "game/race/RacingCar.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/ContentError.h"
#include "game/race/GameManager.h"
#include "game/race/RaceScreen.h"
#include "game/race/RacingCarBody.h"
#include "sdk/weapons/DamageReceiver.h"

using namespace engine;

namespace {

Vector3 Flat(Vector3 v) {
    return {v.x, 0.f, v.z};
}

// Seconds a car may crawl while it means to drive before it backs off, and for how long it does.
constexpr float kStuckTime = 2.f;
constexpr float kReverseTime = 1.2f;
constexpr float kStuckSpeed = 0.5f;
// How hard the car plans to brake for a bend (m/s^2), and how far ahead it looks for one (m).
constexpr float kPlannedBraking = 5.f;
constexpr float kBendHorizon = 120.f;
constexpr float kGravity = 9.81f;
// Share of the roll rate a ram leaves the car at the hit, and each step while it slides.
constexpr float kHitRollKept = 0.2f;
constexpr float kStaggerRollDamping = 0.7f;

}  // namespace

void RacingCar::Awake() {
    body_ = GetComponent<Rigidbody>();
    RaceReferee::MakeReady();
    if (FindObjectsOfType<RacingCar>().size() <= static_cast<size_t>(kMaxAtOnce)) return;
    Scene* scene = gameObject()->scene();
    ContentErrors::Report(
        scene ? scene->name() : std::string(), gameObject()->name, "RacingCar",
        "more than " + std::to_string(kMaxAtOnce) + " racing cars at once; this one stays parked");
    gameObject()->SetActive(false);
}

// The wheels are gathered once every component has woken, so a generated look's tyres are there.
void RacingCar::Start() {
    wheels_.clear();
    float frontZ = -1e9f, backZ = 1e9f;
    for (WheelCollider* w : GetComponentsInChildren<WheelCollider>(true)) {
        Wheel wheel;
        wheel.collider = w;
        Transform* t = w->transform();
        wheel.visual = t->childCount() > 0 ? t->GetChild(0) : nullptr;
        float z = transform()->InverseTransformPoint(t->position()).z;
        wheel.front = z > 0.f;
        wheel.sideStiffness = w->sidewaysFriction.stiffness;
        frontZ = std::max(frontZ, z);
        backZ = std::min(backZ, z);
        wheels_.push_back(wheel);
    }
    if (wheels_.size() >= 2 && frontZ > backZ) wheelBase_ = frontZ - backZ;
    if (auto* receiver = GetComponent<sdk::DamageReceiver>()) fullHealth_ = receiver->health;
}

void RacingCar::OnEnable() {
    sinceEnabled_ = 0.f;
}

bool RacingCar::finished() const {
    return nextWaypoint >= (path ? path->childCount() : 0);
}

int RacingCar::PointCount() const {
    return static_cast<int>(points_.size());
}

Vector3 RacingCar::Point(int i) const {
    return points_[static_cast<size_t>(i)];
}

// The waypoints' places, read once for each path the car is given (they stand still).
void RacingCar::ReadPath() {
    Transform* t = path.get();
    if (t == pointsOf_ && (!t || static_cast<int>(points_.size()) == t->childCount())) return;
    pointsOf_ = t;
    points_.clear();
    if (!t) return;
    for (int i = 0; i < t->childCount(); ++i) points_.push_back(t->GetChild(i)->position());
    // The bends between waypoints are the path's own: worked out once here, not each step.
    const int n = PointCount();
    bends_.assign(points_.size(), Bend{});
    for (int i = 0; i + 1 < n; ++i) {
        Bend& b = bends_[static_cast<size_t>(i)];
        Vector3 out = Flat(Point(i + 1) - Point(i));
        b.leg = out.magnitude();
        if (i == 0) continue;
        b.angle = Vector3::Angle(Flat(Point(i) - Point(i - 1)), out) * Mathf::Deg2Rad;
        b.halfSin = std::sin(b.angle * 0.5f);
    }
}

void RacingCar::UpdateProgress(Vector3 pos) {
    int n = PointCount();
    while (nextWaypoint < n) {
        Vector3 wp = Point(nextWaypoint);
        Vector3 to = Flat(wp - pos);
        bool passed = false;
        if (nextWaypoint > 0) {
            Vector3 leg = Flat(wp - Point(nextWaypoint - 1));
            passed = leg.sqrMagnitude() > 1e-4f && Vector3::Dot(to, leg) < 0.f;
        }
        if (to.magnitude() > reachRadius && !passed) break;
        ++nextWaypoint;
    }
}

// The point `distance` metres along the path from the car's place on its current leg.
Vector3 RacingCar::Carrot(Vector3 pos, float distance) const {
    int n = PointCount();
    Vector3 at = pos;
    if (nextWaypoint > 0) {
        Vector3 a = Point(nextWaypoint - 1), b = Point(nextWaypoint);
        Vector3 leg = b - a;
        float len2 = Flat(leg).sqrMagnitude();
        float t =
            len2 > 1e-4f ? Mathf::Clamp01(Vector3::Dot(Flat(pos - a), Flat(leg)) / len2) : 1.f;
        at = a + leg * t;
    }
    for (int i = nextWaypoint; i < n; ++i) {
        Vector3 next = Point(i);
        float d = Vector3::Distance(Flat(at), Flat(next));
        if (d >= distance) return at + (next - at) * (distance / d);
        distance -= d;
        at = next;
    }
    return at;
}

// Pure pursuit: the steering angle whose arc runs through the carrot.
float RacingCar::SteerFor(Vector3 pos, float& headingError) const {
    float reach = lookAhead + lookAheadPerSpeed * std::max(0.f, speed);
    Vector3 to = Flat(Carrot(pos, reach) - pos);
    Vector3 fwd = Flat(forward_);
    if (to.sqrMagnitude() < 1e-4f || fwd.sqrMagnitude() < 1e-4f) {
        headingError = 0.f;
        return 0.f;
    }
    headingError = Vector3::SignedAngle(fwd, to, Vector3::up());
    // Facing away from the line (spun round by a hit): turn as hard as it can.
    if (std::fabs(headingError) > 90.f) return headingError > 0.f ? maxSteerAngle : -maxSteerAngle;
    float alpha = headingError * Mathf::Deg2Rad;
    float dist = to.magnitude();
    float angle = std::atan2(2.f * wheelBase_ * std::sin(alpha), dist) * Mathf::Rad2Deg;
    return Mathf::Clamp(angle, -maxSteerAngle, maxSteerAngle);
}

float RacingCar::CornerLimit(Vector3 pos) const {
    int n = PointCount();
    float limit = pace;
    if (nextWaypoint >= n) return limit;
    // Pure pursuit rounds a corner of angle a on an arc of radius about L / (2 sin(a/2)).
    float reach = lookAhead + lookAheadPerSpeed * pace;
    float dist = Vector3::Distance(Flat(pos), Flat(Point(nextWaypoint)));
    for (int i = nextWaypoint; i + 1 < n && dist < kBendHorizon; ++i) {
        Bend bend = bends_[static_cast<size_t>(i)];
        // Before the first waypoint the first bend is the one from where the car is.
        if (i == 0) {
            bend.angle =
                Vector3::Angle(Flat(Point(0) - pos), Flat(Point(1) - Point(0))) * Mathf::Deg2Rad;
            bend.halfSin = std::sin(bend.angle * 0.5f);
        }
        if (bend.angle > 0.05f) {
            float radius = reach / (2.f * bend.halfSin);
            float corner = std::sqrt(cornerGrip * kGravity * radius);
            limit = std::min(limit, std::sqrt(corner * corner + 2.f * kPlannedBraking * dist));
        }
        dist += bend.leg;
    }
    return limit;
}

void RacingCar::FixedUpdate() {
    if (!body_) return;
    float dt = Time::deltaTime;
    sinceEnabled_ += dt;
    ReadPath();
    Vector3 pos = transform()->position();
    Quaternion rot = transform()->rotation();
    forward_ = rot * Vector3::forward();
    up_ = rot * Vector3::up();
    speed = Vector3::Dot(body_->velocity, forward_);
    if (Wrecked(dt)) return Drive(0.f, 0.f, 0.f);
    UpdateProgress(pos);
    if (stagger_ > 0.f) {
        // Knocked: the tyres slide and the driver has lost it for a moment. The car slides rather
        // than rolls: the hit lands above its centre of mass and would tip it over.
        stagger_ -= dt;
        DampRoll(kStaggerRollDamping);
        if (stagger_ <= 0.f) SetGrip(1.f);
        return Drive(0.f, 0.f, 0.f);
    }
    if (!engineRunning || finished() || PointCount() < 2 || sinceEnabled_ < startDelay)
        return Drive(0.f, 0.f, 1.f);
    float headingError = 0.f;
    float steer = SteerFor(pos, headingError);
    if (reversing_ > 0.f) {
        reversing_ -= dt;
        return Drive(-steer, -1.f, 0.f);
    }
    float slow = cornerSlowdown * Mathf::Clamp01(std::fabs(headingError) / 45.f);
    float target = std::min(pace * (1.f - slow), CornerLimit(pos));
    float error = target - speed;
    stuckFor_ = speed < kStuckSpeed ? stuckFor_ + dt : 0.f;
    if (stuckFor_ > kStuckTime) {
        stuckFor_ = 0.f;
        reversing_ = kReverseTime;
    }
    float throttle = Mathf::Clamp01(error * 0.3f);
    float brake = error < -1.5f ? Mathf::Clamp01((-error - 1.5f) * 0.3f) : 0.f;
    Drive(steer, throttle, brake);
}

bool RacingCar::Wrecked(float dt) {
    // More than about 70 degrees over.
    upsideDown_ = up_.y < 0.35f ? upsideDown_ + dt : 0.f;
    if (upsideDown_ < wreckTime) return false;
    if (wrecked_) return true;
    wrecked_ = true;
    // Through the receiver when it can still die (it scores, counts and removes the car);
    // otherwise counted and removed here.
    auto* receiver = GetComponent<sdk::DamageReceiver>();
    if (receiver && !receiver->isDead() && receiver->health > 0.f) {
        receiver->TakeDamage(receiver->health);
    } else if (!receiver || !receiver->isDead()) {
        CountDestroyed();
        Destroy(gameObject());
    }
    return true;
}

void RacingCar::Drive(float steer, float throttle, float brake) {
    for (Wheel& w : wheels_) {
        w.collider->steerAngle = w.front ? steer : 0.f;
        w.collider->motorTorque = throttle * maxMotorTorque;
        w.collider->brakeTorque = brake * maxBrakeTorque;
    }
}

void RacingCar::SetGrip(float factor) {
    for (Wheel& w : wheels_) w.collider->sidewaysFriction.stiffness = w.sideStiffness * factor;
}

void RacingCar::LateUpdate() {
    for (Wheel& w : wheels_) {
        if (!w.visual) continue;
        Vector3 p;
        Quaternion q;
        w.collider->GetWorldPose(p, q);
        w.visual->SetPositionAndRotation(p, q);
    }
    if (engineSound && pace > 0.f)
        engineSound->pitch = 0.8f + 0.6f * Mathf::Clamp01(std::fabs(speed) / pace);
}

void RacingCar::OnCollisionEnter(const Collision& c) {
    GameObject* other = c.rigidbody ? c.rigidbody->gameObject() : c.gameObject;
    if (!other || !other->CompareTag("Player") || !body_) return;
    // The bike's speed into the car, across the car's length.
    Vector3 right = Flat(transform()->right()).normalized();
    float across = Vector3::Dot(c.relativeVelocity, right);
    if (std::fabs(across) < ramMinSpeed) return;
    float push = std::min(ramMaxPush, ramPush * std::fabs(across));
    body_->AddForce(right * (across > 0.f ? push : -push), ForceMode::VelocityChange);
    DampRoll(kHitRollKept);
    stagger_ = ramStaggerTime;
    SetGrip(ramGripLoss);
    ++timesRammed;
    if (auto* look = GetComponent<RacingCarBody>()) look->ShowRam(std::fabs(across));
}

void RacingCar::DampRoll(float keep) {
    Vector3 fwd = transform()->forward();
    float roll = Vector3::Dot(body_->angularVelocity, fwd);
    body_->angularVelocity -= fwd * (roll * (1.f - keep));
}

void RacingCar::KillEngine() {
    engineRunning = false;
    if (engineSound) engineSound->Stop();
}

void RacingCar::PauseCarSounds() {
    if (engineSound) engineSound->Pause();
}

void RacingCar::ResumeCarSounds() {
    if (engineSound && engineRunning) engineSound->UnPause();
}

void RacingCar::OnDamage(sdk::DamageReceiver& receiver, float damage) {
    if (auto* look = GetComponent<RacingCarBody>(); look && fullHealth_ > 0.f)
        look->ShowDamage(receiver.health / fullHealth_);
    RaceScreen* screen = RaceScreen::Live();
    if (!screen) return;
    int points = static_cast<int>(std::lround(damage));
    screen->AddScore(points);
    RaceReferee::ShowPoints(transform()->position() + Vector3::up() * 2.2f, points);
}

void RacingCar::OnDeath(sdk::DamageReceiver&) {
    if (auto* look = GetComponent<RacingCarBody>()) look->LeaveWreck();
    CountDestroyed();
}

void RacingCar::CountDestroyed() {
    engineRunning = false;
    if (GameManager::instance) GameManager::instance->OnDistroyCar();
}

REGISTER_TYPE(RacingCar) {
    using C = RacingCar;
    t.Base<Behaviour>();
    t.Field("path", &C::path);
    t.Field("pace", &C::pace);
    t.Field("startDelay", &C::startDelay);
    t.Field("maxMotorTorque", &C::maxMotorTorque);
    t.Field("maxBrakeTorque", &C::maxBrakeTorque);
    t.Field("maxSteerAngle", &C::maxSteerAngle);
    t.Field("lookAhead", &C::lookAhead);
    t.Field("lookAheadPerSpeed", &C::lookAheadPerSpeed);
    t.Field("reachRadius", &C::reachRadius);
    t.Field("cornerSlowdown", &C::cornerSlowdown);
    t.Field("cornerGrip", &C::cornerGrip);
    t.Field("ramMinSpeed", &C::ramMinSpeed);
    t.Field("ramPush", &C::ramPush);
    t.Field("ramMaxPush", &C::ramMaxPush);
    t.Field("ramStaggerTime", &C::ramStaggerTime);
    t.Field("ramGripLoss", &C::ramGripLoss);
    t.Field("wreckTime", &C::wreckTime);
    t.Field("engineSound", &C::engineSound);
    t.Field("nextWaypoint", &C::nextWaypoint);
    t.Field("engineRunning", &C::engineRunning);
    t.Field("speed", &C::speed);
    t.Field("timesRammed", &C::timesRammed);
    t.Op("finished", &C::finished);
    t.Op("KillEngine", &C::KillEngine);
    t.Op("PauseCarSounds", &C::PauseCarSounds);
    t.Op("ResumeCarSounds", &C::ResumeCarSounds);
}
