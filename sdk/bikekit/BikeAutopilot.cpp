#include "sdk/bikekit/BikeAutopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "sdk/bikekit/BikeCamera.h"
#include "sdk/bikekit/DrivingHandlers.h"

using namespace engine;

namespace sdk {

KitBike* BikeAutopilot::Bike() {
    // Found once, while it lasts: the player's bike search walks every object.
    if (bike) {
        if (KitBike* b = found_.Get(bike.get())) return b;
        return found_.Keep(bike->GetComponent<KitBike>());
    }
    if (KitBike* b = found_.Get(); b && b->KitTransform()->gameObject()->activeInHierarchy())
        return b;
    return found_.Keep(FindPlayerBike());
}

namespace {

Vector3 Flat(Vector3 v) {
    return Vector3(v.x, 0.f, v.z);
}

}  // namespace

Vector3 BikeAutopilot::Waypoint(int i) const {
    return waypoints->GetChild(i)->position();
}

void BikeAutopilot::FixedUpdate() {
    KitBike* b = Bike();
    if (!b || !waypoints) return;
    Transform* me = b->KitTransform();
    KitBikeState st = b->KitState();
    driving_ = true;
    if (st.crash) {
        applier_.Apply(*b, DriveInput{});
        return;
    }
    const Vector3 pos = me->position();
    // The way the bike goes, not the way it points: a rear that steps out swings the heading
    // without changing the course.
    Vector3 course = Flat(me->forward());
    float metresPerSecond = 0.f;
    if (haveLast_) {
        Vector3 moved = Flat(pos - lastPos_);
        metresPerSecond = moved.magnitude() / Time::fixedDeltaTime;
        if (moved.magnitude() > 0.02f) course = moved;
        travelled_ += moved.magnitude();
        if (st.grounded) LookForJumps(pos, pos - lastPos_);
    }
    lastPos_ = pos;
    haveLast_ = true;

    AdvanceWaypoints(pos);
    if (nextWaypoint >= waypoints->childCount()) {
        // The end of the route: stop there.
        DriveInput stop;
        stop.accelBack = st.speed > 1.f ? 1.f : 0.f;
        applier_.Apply(*b, stop);
        return;
    }

    const float angle = AimAngle(pos, course, st.speed);
    DriveInput in;
    in.steerAmount = Steering(course, angle, st.speed, st.grounded);
    float safe = SafeSpeed(pos);
    if (jumpAt_ >= 0.f && jumpSpeed > 0.f) {
        // Slowing for the ramp ahead at the planned deceleration, held down until past it.
        const float before = std::max(0.f, jumpAt_ - travelled_);
        const float g = Physics::gravity.magnitude();
        safe = std::min(safe, std::sqrt(jumpSpeed * jumpSpeed + 2.f * brakeGrip * g * before));
    }
    // Off its line at speed (a landing that went wide), the bike slows to get back on it.
    const float off = st.speed > liftSpeed ? Mathf::Abs(angle) / liftAngle : 0.f;
    if (metresPerSecond > safe + 3.f || off > 1.f) {
        in.accelBack = 1.f;
    } else {
        in.accelFwd = metresPerSecond > safe || off > 0.5f ? 0.f : 1.f;
    }
    applier_.Apply(*b, in);
}

void BikeAutopilot::AdvanceWaypoints(Vector3 pos) {
    const int count = waypoints->childCount();
    while (nextWaypoint < count) {
        Vector3 wp = Waypoint(nextWaypoint);
        Vector3 to = Flat(wp - pos);
        bool reached = to.magnitude() < reachRadius;
        // Passed: the waypoint lies behind the bike along the leg that leads to it.
        Vector3 from = nextWaypoint > 0 ? Waypoint(nextWaypoint - 1) : pos;
        Vector3 leg = Flat(wp - from);
        bool passed = nextWaypoint > 0 && leg.sqrMagnitude() > 1e-4f && Vector3::Dot(to, leg) < 0.f;
        if (!reached && !passed) break;
        ++nextWaypoint;
    }
}

// Pure pursuit: the angle (degrees) from the course to a point ahead of the bike's projection
// on the current leg.
float BikeAutopilot::AimAngle(Vector3 pos, Vector3 course, float speed) const {
    Vector3 wp = Waypoint(nextWaypoint);
    Vector3 from = nextWaypoint > 0 ? Waypoint(nextWaypoint - 1) : pos;
    Vector3 leg = Flat(wp - from);
    float ahead = lookAhead + lookAheadPerSpeed * speed;
    Vector3 aim = wp;
    if (leg.sqrMagnitude() > 1e-4f) {
        Vector3 dir = leg.normalized();
        float along = Vector3::Dot(Flat(pos - from), dir) + ahead;
        aim = along < leg.magnitude() ? from + dir * along : wp;
    }
    Vector3 to = Flat(aim - pos);
    return course.sqrMagnitude() > 1e-6f && to.sqrMagnitude() > 1e-6f
               ? Vector3::SignedAngle(course, to, Vector3::up())
               : 0.f;
}

// Towards the aim, less the rate the course already turns at, so the bike does not swing past
// its line. No steering in the air: the bike would only twist about its own axis.
float BikeAutopilot::Steering(Vector3 course, float angle, float speed, bool grounded) {
    float heading = Mathf::Atan2(course.x, course.z) * Mathf::Rad2Deg;
    float turnRate =
        haveHeading_ ? Mathf::DeltaAngle(lastHeading_, heading) / Time::fixedDeltaTime : 0.f;
    lastHeading_ = heading;
    haveHeading_ = true;
    if (!grounded) return 0.f;
    // Gentle at speed while the aim is near; far off its line the bike may use all it has.
    float most = speed > fastSpeed && Mathf::Abs(angle) < fullSteerAngle ? fastSteer : 1.f;
    return Mathf::Clamp((angle - yawDamping * turnRate) / fullSteerAngle, -most, most);
}

// A ramp ahead: the ground jumpLookAhead seconds ahead along the way the bike goes (`moved`, its
// last step) stands more than jumpRise above the plane of the ground under it, on a face
// tilted at least jumpFace degrees to that plane. Remembered until the
// bike is 10 m past where its face was first seen (a ramp's length).
void BikeAutopilot::LookForJumps(Vector3 pos, Vector3 moved) {
    if (jumpAt_ >= 0.f && travelled_ > jumpAt_ + 10.f) jumpAt_ = -1.f;
    const float stepLength = Flat(moved).magnitude();
    if (stepLength < 1e-3f || jumpSpeed <= 0.f) return;
    const float ahead = jumpLookAhead * stepLength / Time::fixedDeltaTime;
    // Closer than a bike's length the ray would find the bike itself.
    if (ahead < 3.f) return;
    const auto ground = [](Vector3 from, float reach, RaycastHit& hit) {
        return Physics::Raycast(from, Vector3::down(), hit, reach, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore);
    };
    // The ground under the bike (the ray starts at its origin, below its own colliders) and
    // its plane carried on ahead: a slope the bike is on is no ramp.
    RaycastHit under, hit;
    if (!ground(pos + Vector3::up() * 0.1f, 3.f, under) || under.normal.y < 0.5f) return;
    const Vector3 offset = Flat(moved) * (ahead / stepLength);
    const Vector3 n = under.normal;
    const float plane = under.point.y - (n.x * offset.x + n.z * offset.z) / n.y;
    const Vector3 way = Vector3(pos.x + offset.x, plane, pos.z + offset.z);
    const float above = 6.f;
    if (!ground(way + Vector3::up() * above, above + 1.f, hit)) return;
    // A ramp's face is steeper than the ground before it; a trough's far side of a degree or
    // two is not.
    if (hit.point.y <= plane + jumpRise || Vector3::Angle(hit.normal, n) < jumpFace) return;
    // Where its face was first seen: the nearest ramp counts.
    const float at = travelled_ + ahead;
    jumpAt_ = jumpAt_ < 0.f ? at : std::min(jumpAt_, at);
}

// The highest speed (m/s) from which every turn of the route within reach can still be made:
// each waypoint's turn taken at cornerGrip, braking towards it at brakeGrip.
float BikeAutopilot::SafeSpeed(Vector3 pos) const {
    const float g = Physics::gravity.magnitude();
    const int count = waypoints->childCount();
    float safe = std::numeric_limits<float>::infinity();
    if (cornerGrip <= 0.f) return safe;
    float distance = Flat(Waypoint(nextWaypoint) - pos).magnitude();
    for (int i = nextWaypoint; i + 1 < count && distance < turnHorizon; ++i) {
        Vector3 in = Flat(Waypoint(i) - (i > 0 ? Waypoint(i - 1) : pos));
        Vector3 out = Flat(Waypoint(i + 1) - Waypoint(i));
        float turn = Vector3::Angle(in, out) * Mathf::Deg2Rad;
        float span = 0.5f * (in.magnitude() + out.magnitude());
        if (turn > 1e-3f && span > 1e-3f) {
            float v2 = cornerGrip * g * span / turn;  // v * v = a * r, r = span / turn
            safe = std::min(safe, std::sqrt(v2 + 2.f * brakeGrip * g * distance));
        }
        distance += out.magnitude();
    }
    return safe;
}

void BikeAutopilot::OnDisable() {
    // Switched on again later, it measures the course afresh (the bike may have been moved).
    haveLast_ = haveHeading_ = false;
    jumpAt_ = -1.f;
    if (!driving_) return;
    driving_ = false;
    if (KitBike* b = Bike()) applier_.Apply(*b, DriveInput{});
}

std::string BikeAutopilot::Engage(bool on) {
    BikeAutopilot* pilot = nullptr;
    for (BikeAutopilot* p : FindObjectsOfType<BikeAutopilot>(true)) {
        pilot = p;
        break;
    }
    if (!on) {
        if (pilot) pilot->SetEnabled(false);
        return {};
    }
    if (!pilot) {
        KitBike* b = FindPlayerBike();
        if (!b) return "no player's bike in the scene";
        GameObject* route = GameObject::Find("Waypoints");
        if (!route) return "no \"Waypoints\" object in the scene for the autopilot to follow";
        pilot = b->KitTransform()->gameObject()->AddComponent<BikeAutopilot>();
        pilot->waypoints = route->transform();
        // Named, so that no step has to search the scene for the bike.
        pilot->bike = b->KitTransform()->gameObject();
    }
    if (!pilot->waypoints) return "the autopilot has no waypoints";
    if (!pilot->gameObject()->activeInHierarchy()) return "the autopilot's object is inactive";
    pilot->SetEnabled(true);
    return {};
}

REGISTER_TYPE_AS(BikeAutopilot, "BikeAutopilot") {
    using C = BikeAutopilot;
    t.Base<Behaviour>();
    FIELDS(waypoints, bike, reachRadius, lookAhead, lookAheadPerSpeed, fullSteerAngle, yawDamping,
           liftAngle, liftSpeed, cornerGrip, brakeGrip, turnHorizon, jumpSpeed, jumpLookAhead,
           jumpRise, jumpFace, nextWaypoint);
    t.StaticOp("Engage", &C::Engage);
}

}  // namespace sdk
