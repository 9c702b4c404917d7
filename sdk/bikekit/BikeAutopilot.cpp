#include "sdk/bikekit/BikeAutopilot.h"

#include "engine/core/Reflection.h"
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

    auto flat = [](Vector3 v) { return Vector3(v.x, 0.f, v.z); };
    Vector3 pos = me->position();
    int count = waypoints->childCount();
    while (nextWaypoint < count) {
        Vector3 wp = waypoints->GetChild(nextWaypoint)->position();
        Vector3 to = flat(wp - pos);
        bool reached = to.magnitude() < reachRadius;
        // Passed: the waypoint lies behind the bike along the leg that leads to it.
        Vector3 from = nextWaypoint > 0 ? waypoints->GetChild(nextWaypoint - 1)->position() : pos;
        Vector3 leg = flat(wp - from);
        bool passed = nextWaypoint > 0 && leg.sqrMagnitude() > 1e-4f && Vector3::Dot(to, leg) < 0.f;
        if (!reached && !passed) break;
        ++nextWaypoint;
    }

    if (nextWaypoint >= count) {
        // The end of the route: stop there.
        DriveInput stop;
        stop.accelBack = st.speed > 1.f ? 1.f : 0.f;
        applier_.Apply(*b, stop);
        return;
    }

    // Pure pursuit: aim at a point ahead of the bike's projection on the current leg.
    Vector3 wp = waypoints->GetChild(nextWaypoint)->position();
    Vector3 from = nextWaypoint > 0 ? waypoints->GetChild(nextWaypoint - 1)->position() : pos;
    Vector3 leg = flat(wp - from);
    float ahead = lookAhead + lookAheadPerSpeed * st.speed;
    Vector3 aim = wp;
    if (leg.sqrMagnitude() > 1e-4f) {
        Vector3 dir = leg.normalized();
        float along = Vector3::Dot(flat(pos - from), dir) + ahead;
        float legLength = leg.magnitude();
        aim = along < legLength ? from + dir * along : wp;
    }
    Vector3 to = flat(aim - pos);
    Vector3 fwd = flat(me->forward());
    float heading = Mathf::Atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
    float yawRate =
        haveHeading_ ? Mathf::DeltaAngle(lastHeading_, heading) / Time::fixedDeltaTime : 0.f;
    lastHeading_ = heading;
    haveHeading_ = true;
    float angle = fwd.sqrMagnitude() > 1e-6f && to.sqrMagnitude() > 1e-6f
                      ? Vector3::SignedAngle(fwd, to, Vector3::up())
                      : 0.f;
    // No steering in the air: the bike would only twist about its own axis.
    float steerCmd = st.grounded
                         ? Mathf::Clamp((angle - yawDamping * yawRate) / fullSteerAngle, -1.f, 1.f)
                         : 0.f;
    bool lift = Mathf::Abs(angle) > liftAngle && st.speed > liftSpeed;
    DriveInput in;
    in.steerAmount = steerCmd;
    in.accelFwd = lift ? 0.f : 1.f;
    applier_.Apply(*b, in);
}

void BikeAutopilot::OnDisable() {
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
           liftAngle, liftSpeed, nextWaypoint);
    t.StaticOp("Engage", &C::Engage);
}

}  // namespace sdk
