#include "game/bot/RaceBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "game/bike/BikeControl.h"
#include "game/race/GameManager.h"
#include "game/race/RacingCar.h"
#include "game/race/TimerScript.h"
#include "game/state/GameConstants.h"
#include "sdk/bikekit/BikeAutopilot.h"
#include "sdk/weapons/WeaponLauncher.h"

using namespace engine;

namespace {

constexpr float kStrikeTime = 0.4f;    // seconds of a swerve into a car
constexpr float kStrikeRest = 1.2f;    // seconds before the next one
constexpr float kGunDistance = 16.f;   // metres behind a car while the gun works
constexpr float kHazardReach = 6.f;    // a hazard this far across from a car's lane can take it
constexpr float kBrakeGrip = 0.5f;     // g, the deceleration turns and ramps are planned with
constexpr float kTurnHorizon = 120.f;  // metres ahead that turns are looked for
constexpr float kRampHold = 10.f;      // metres past a ramp's start the ramp's speed holds
constexpr float kSpeedUnits = 2.7f;    // the bike's speed figures per m/s
constexpr float kClearance = 1.3f;     // metres the bike keeps from a hazard's edge
constexpr float kClosing = 6.f;        // m/s², how hard the bike gives up speed coming alongside

Vector3 Flat(Vector3 v) {
    return Vector3(v.x, 0.f, v.z);
}

float Gravity() {
    return Physics::gravity.magnitude();
}

// The speed (m/s) above a car's that closes a gap (metres, ahead positive) and meets the car at
// its pace, giving it up at kClosing; behind it, the same below.
float Closing(float gap) {
    const float v = std::sqrt(2.f * kClosing * std::fabs(gap));
    return gap >= 0.f ? std::min(v, 20.f) : -std::min(v, 8.f);
}

}  // namespace

// ---- what the level holds --------------------------------------------------------------------

// The level armed by the race manager: its route, hazards, ramps, end point and cars. A scene
// without a race manager (a test track) gives the route alone.
bool RaceBot::SetUp() {
    bike_ = BikeControl::instance.get();
    if (!bike_) return false;
    race_ = GameManager::instance.get();
    Transform* level = nullptr;
    const int index = GameConstants::levelToReport - 1;
    if (race_ && index >= 0 && index < static_cast<int>(race_->Ramps.size()) && race_->Ramps[index])
        level = race_->Ramps[index]->transform();
    Transform* route = level ? level->Find("Waypoints") : nullptr;
    if (!route)
        if (GameObject* found = GameObject::Find("Waypoints")) route = found->transform();
    if (!route) return false;
    track_ = TrackFrame(route);
    route_ = route;
    if (track_.empty()) return false;
    endAlong_ = track_.length();
    if (level) {
        if (Transform* end = level->Find("EndPoint"))
            endAlong_ = track_.Place(end->position()).along;
        if (Transform* group = level->Find("Hazards"))
            for (int i = 0; i < group->childCount(); ++i) {
                Transform* h = group->GetChild(i);
                TrackPlace p = track_.Place(h->position());
                hazards_.push_back({p.along, p.side, h->localScale().z, h->localScale().x});
            }
        if (Transform* group = level->Find("Ramps"))
            for (int i = 0; i < group->childCount(); ++i) {
                Transform* r = group->GetChild(i);
                TrackPlace p = track_.Place(r->position());
                ramps_.push_back({p.along - r->localScale().z / 2, p.side, r->localScale().z,
                                  r->localScale().x});
            }
    }
    if (race_ && race_->Record())
        for (const Handle<GameObject>& object : race_->Record()->RaacingCars) {
            Car c;
            c.object = object;
            c.car = object ? object->GetComponent<RacingCar>() : nullptr;
            c.jitter = Uniform() * 20.f * (1.f - 0.5f * reckless);
            if (!c.car) continue;
            if (Transform* path = c.car->path.get())
                for (int i = 0; i < path->childCount(); ++i)
                    c.lane.push_back(track_.Place(path->GetChild(i)->position()));
            cars_.push_back(c);
        }
    for (sdk::WeaponLauncher* gun : bike_->GetComponentsInChildren<sdk::WeaponLauncher>(true))
        guns_.emplace_back(gun);
    return true;
}

void RaceBot::TrackCars() {
    for (Car& c : cars_)
        if (!Gone(c)) c.place = track_.Place(c.object->transform()->position(), c.place.along);
}

float RaceBot::Car::LaneSide(float along) const {
    if (lane.empty()) return place.side;
    if (along <= lane.front().along) return lane.front().side;
    for (size_t i = 1; i < lane.size(); ++i)
        if (along <= lane[i].along) {
            const TrackPlace& a = lane[i - 1];
            const TrackPlace& b = lane[i];
            const float t = b.along > a.along ? (along - a.along) / (b.along - a.along) : 1.f;
            return a.side + (b.side - a.side) * t;
        }
    return lane.back().side;
}

// Destroyed (removed or switched off) or through the end point.
bool RaceBot::Gone(const Car& c) const {
    if (!c.object || !c.object->activeInHierarchy()) return true;
    return c.car->finished() || c.place.along > endAlong_;
}

bool RaceBot::ObjectiveDone() const {
    if (!race_ || race_->decided()) return true;
    // With none destroyed, the last car's escape would lose the level: once the bike could
    // only just reach the end point before it, it races for the end point, which wins it.
    if (race_->_carsDistroyed == 0) {
        float lastEscape = -1.f;  // seconds until the last car racing is through
        for (const Car& c : cars_)
            if (!Gone(c))
                lastEscape =
                    std::max(lastEscape, (endAlong_ - c.place.along) / std::max(c.car->speed, 8.f));
        const float ride = 0.85f * bike_->KitForwardSpeedLimit() / kSpeedUnits;
        if (lastEscape >= 0.f && (endAlong_ - at_.along) / ride + 1.f > lastEscape) return true;
    }
    // Destroying the last car racing while still short of the target by more than it loses the
    // level; reaching the end point first, or its escape with one or more destroyed, wins it.
    int racing = 0;
    for (const Car& c : cars_) racing += Gone(c) ? 0 : 1;
    if (racing == 1 && race_->_carsDistroyed + 1 < race_->_totalCarsToDistroy) return true;
    const int wanted =
        reckless >= 0.75f ? static_cast<int>(cars_.size()) : race_->_totalCarsToDistroy;
    return race_->_carsDistroyed >= wanted;
}

// The nearest hazard still ahead of the car beside its lane, before the end point.
const RaceBot::Hazard* RaceBot::HazardAhead(const Car& c) const {
    const Hazard* best = nullptr;
    for (const Hazard& h : hazards_) {
        if (h.along - c.place.along < 4.f || h.along > endAlong_) continue;
        if (std::fabs(h.side - c.LaneSide(h.along)) > kHazardReach) continue;
        if (!best || h.along < best->along) best = &h;
    }
    return best;
}

bool RaceBot::GunReady() const {
    for (const Handle<sdk::WeaponLauncher>& gun : guns_)
        if (gun && gun->isActiveAndEnabled() && gun->ammunition > 0) return true;
    return false;
}

// ---- choosing -------------------------------------------------------------------------------

// The car being hunted: the one the bike can reach soonest that comes to a hazard soonest (the
// metres the bike must make up, double for a car behind it that it must wait for, and half the
// metres the car still has to its hazard), kept unless another is 30 m better. With the gun,
// any car: the gun needs no hazard.
RaceBot::Car* RaceBot::Target() {
    const bool gun = GunReady();
    float best = 1e9f, current = 1e9f;
    int bestCar = -1;
    for (int i = 0; i < static_cast<int>(cars_.size()); ++i) {
        const Car& c = cars_[i];
        if (Gone(c)) continue;
        const Hazard* h = HazardAhead(c);
        if (!gun && !h) continue;
        const float gap = c.place.along - at_.along;
        float cost = (gap >= 0.f ? gap : -2.f * gap) + c.jitter;
        if (!gun) cost += 0.5f * (h->along - c.place.along);
        if (i == target_) current = cost;
        if (cost < best) best = cost, bestCar = i;
    }
    if (current < 1e9f && current <= best + 30.f) return &cars_[target_];
    target_ = bestCar;
    return target_ >= 0 ? &cars_[target_] : nullptr;
}

RaceBot::Plan RaceBot::Choose(float dt) {
    Car* c = ObjectiveDone() ? nullptr : Target();
    if (!c) {
        doing = "to the end";
        return Plan{};
    }
    if (GunReady()) {
        doing = "shooting";
        return Shoot(*c);
    }
    const Hazard* h = HazardAhead(*c);
    doing = "chasing";
    return Ram(*c, *h, dt);
}

// Alongside the car on the side away from the hazard, at its pace; just before the car comes to
// the hazard, a swerve into its flank.
RaceBot::Plan RaceBot::Ram(const Car& c, const Hazard& h, float dt) {
    Plan p;
    const float toward = h.side >= c.place.side ? 1.f : -1.f;
    const float carSpeed = std::max(c.car->speed, 0.f);
    p.side = c.place.side - toward * beside_;
    const float gap = c.place.along - at_.along;
    p.speed = carSpeed + Closing(gap);
    p.boost = gap > 70.f - 45.f * reckless;
    if (strikeLeft_ > 0.f) {
        strikeLeft_ -= dt;
        if (strikeLeft_ <= 0.f) cooldown_ = kStrikeRest;
        p.striking = true;
        p.steer = strikeSteer_;
        doing = "striking";
        return p;
    }
    cooldown_ = std::max(0.f, cooldown_ - dt);
    // The car's nose from the hazard's near end, against how far the car runs while the hit
    // slides it across.
    const float lead = h.along - h.length / 2 - c.place.along;
    const bool alongside = std::fabs(gap) < 2.f && std::fabs(at_.side - p.side) < 1.5f;
    const bool inWindow = lead > 1.f && lead < 0.45f * carSpeed * strikeShare_ + 1.f;
    if (alongside && inWindow && cooldown_ <= 0.f) {
        strikeLeft_ = kStrikeTime;
        strikeSteer_ = toward;
        ++strikes;
        p.striking = true;
        p.steer = toward;
        doing = "striking";
    }
    return p;
}

// In the car's lane, in the gun's reach behind it: the gun fires by itself.
RaceBot::Plan RaceBot::Shoot(const Car& c) const {
    Plan p;
    p.side = c.place.side;
    const float gap = c.place.along - at_.along;
    p.speed = std::max(c.car->speed, 0.f) + Closing(gap - kGunDistance);
    p.boost = gap > 70.f - 45.f * reckless;
    return p;
}

// ---- riding ---------------------------------------------------------------------------------

// The highest speed (m/s) from which every turn ahead can still be taken and each ramp met at
// the speed the setting takes ramps at, braking at kBrakeGrip.
float RaceBot::SafeSpeed() const {
    const float g = Gravity();
    const float grip = 0.7f + 0.3f * reckless;
    const float jumpSpeed = 26.f + 8.f * reckless;
    float safe = 1e9f;
    for (float d = 0.f; d < kTurnHorizon; d += 10.f) {
        const float turn = Vector3::Angle(track_.Direction(at_.along + d),
                                          track_.Direction(at_.along + d + 20.f)) *
                           Mathf::Deg2Rad;
        if (turn < 1e-3f) continue;
        const float v2 = grip * g * 20.f / turn;  // v * v = a * r, r = 20 m / turn
        safe = std::min(safe, std::sqrt(v2 + 2.f * kBrakeGrip * g * d));
    }
    for (const Hazard& ramp : ramps_) {
        const float d = ramp.along - at_.along;
        if (d < -kRampHold || d > kTurnHorizon) continue;
        safe = std::min(safe,
                        std::sqrt(jumpSpeed * jumpSpeed + 2.f * kBrakeGrip * g * std::max(0.f, d)));
    }
    return safe;
}

void RaceBot::KeepClear(Plan& plan) {
    for (const Hazard& h : hazards_) {
        const float d = h.along - at_.along;
        if (d < -h.length / 2 - 3.f || d > h.length / 2 + 20.f + 0.5f * speed_) continue;
        if (std::fabs(at_.side - h.side) < h.width / 2) continue;  // past saving
        const float half = h.width / 2 + kClearance;
        // The edge of the hazard on the bike's side, and the plan held on this side of it.
        if (h.side > at_.side) {
            plan.side = std::min(plan.side, h.side - half);
            if (plan.striking && plan.steer > 0.f && at_.side > h.side - half - 0.5f)
                plan.striking = false;
        } else {
            plan.side = std::max(plan.side, h.side + half);
            if (plan.striking && plan.steer < 0.f && at_.side < h.side + half + 0.5f)
                plan.striking = false;
        }
    }
    // A ramp is ridden over square and whole, never with a wheel off its edge: the bike lands
    // on its side. A plan that would take it onto a ramp takes it up the ramp's middle.
    for (const Hazard& ramp : ramps_) {
        const float d = ramp.along - at_.along;
        if (d < -ramp.length - 2.f || d > 25.f + 0.5f * speed_) continue;
        if (std::fabs(plan.side - ramp.side) < ramp.width / 2 + 1.2f) {
            plan.side = ramp.side;
            plan.striking = false;
        }
    }
    if (!plan.striking) strikeLeft_ = std::min(strikeLeft_, 0.f);
}

sdk::DriveInput RaceBot::Drive(const Plan& plan, float course, bool grounded) {
    sdk::DriveInput in;
    // Steering: pure pursuit of a point ahead on the planned side, less the turning rate the
    // bike already has; none in the air.
    const float ahead = 7.f + 0.3f * speed_;
    const Vector3 aim = track_.Point(at_.along + ahead, plan.side);
    const Vector3 to = Flat(aim - bike_->transform()->position());
    const float heading = course;
    const float rate =
        haveHeading_ ? Mathf::DeltaAngle(lastHeading_, heading) / Time::fixedDeltaTime : 0.f;
    lastHeading_ = heading;
    haveHeading_ = true;
    const float want = Mathf::Atan2(to.x, to.z) * Mathf::Rad2Deg;
    const float angle = Mathf::DeltaAngle(heading, want);
    const float most = speed_ > 22.f && std::fabs(angle) < 25.f ? 0.6f : 1.f;
    if (plan.striking)
        in.steerAmount = plan.steer;
    else if (grounded)
        in.steerAmount = Mathf::Clamp((angle - 0.35f * rate) / 25.f, -most, most);

    const float wanted = std::min(plan.speed, SafeSpeed());
    if (plan.striking || speed_ < wanted) {
        in.accelFwd = 1.f;
    } else if (speed_ > wanted + 3.f) {
        in.accelBack = 1.f;
    }
    // The boost on a straight, on the ground, with no ramp close and speed to gain.
    const bool straight = track_.SharpestTurn(at_.along, at_.along + 60.f) < 20.f;
    bool rampNear = false;
    for (const Hazard& ramp : ramps_)
        rampNear |= ramp.along - at_.along > -kRampHold && ramp.along - at_.along < 80.f;
    in.shift = plan.boost && grounded && straight && !rampNear && speed_ < wanted - 2.f;
    return in;
}

void RaceBot::HandOver() {
    handedOver_ = true;
    applier_.Apply(*bike_, sdk::DriveInput{});  // the boost let go, the pedals up
    sdk::BikeAutopilot* pilot = bike_->GetComponent<sdk::BikeAutopilot>();
    if (!pilot) pilot = bike_->gameObject()->AddComponent<sdk::BikeAutopilot>();
    pilot->waypoints = route_;
    pilot->bike = bike_->gameObject();
    pilot->nextWaypoint = 0;
    for (int i = 0; i < route_->childCount(); ++i)
        if (track_.Place(route_->GetChild(i)->position(), at_.along).along > at_.along + 1.f) {
            pilot->nextWaypoint = i;
            break;
        }
    pilot->SetEnabled(true);
    pilot_ = pilot;
}

void RaceBot::FixedUpdate() {
    if (!ready_) {
        ready_ = SetUp();
        if (!ready_) return;
    }
    if (!bike_ || !bike_->enabled() || handedOver_) return;
    driving_ = true;
    const sdk::KitBikeState st = bike_->KitState();
    if (st.crash) {
        doing = "crashed";
        applier_.Apply(*bike_, sdk::DriveInput{});
        return;
    }
    const float dt = Time::fixedDeltaTime;
    const Vector3 pos = bike_->transform()->position();
    Vector3 course = Flat(bike_->transform()->forward());
    if (haveLast_) {
        const Vector3 moved = Flat(pos - lastPos_);
        speed_ = moved.magnitude() / dt;
        if (moved.magnitude() > 0.02f) course = moved;
    }
    lastPos_ = pos;
    haveLast_ = true;
    at_ = track_.Place(pos, at_.along);
    TrackCars();
    Plan plan = Choose(dt);
    if (doing == "to the end" && route_) {
        HandOver();
        return;
    }
    KeepClear(plan);
    applier_.Apply(*bike_,
                   Drive(plan, Mathf::Atan2(course.x, course.z) * Mathf::Rad2Deg, st.grounded));
}

void RaceBot::OnDisable() {
    if (pilot_) pilot_->SetEnabled(false);
    haveLast_ = haveHeading_ = false;
    strikeLeft_ = 0.f;
    if (!driving_) return;
    driving_ = false;
    if (bike_) applier_.Apply(*bike_, sdk::DriveInput{});
}

float RaceBot::Uniform() {
    // splitmix64: the same draws for the same seed on every platform.
    uint64_t z = (rng_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ULL << 24);
}

std::string RaceBot::Engage(bool on, float recklessness, int seedValue) {
    BikeControl* bike = BikeControl::instance.get();
    RaceBot* bot = bike ? bike->GetComponent<RaceBot>() : nullptr;
    if (!on) {
        if (bot) bot->SetEnabled(false);
        return {};
    }
    if (!bike) return "no player's bike in the scene";
    if (!(recklessness >= 0.f && recklessness <= 1.f))
        return "the setting runs from 0 (careful) to 1 (reckless)";
    if (!bot) bot = bike->gameObject()->AddComponent<RaceBot>();
    bot->reckless = recklessness;
    bot->seed = seedValue;
    // A fresh look at the level and fresh draws for this seed.
    bot->rng_ = static_cast<uint64_t>(static_cast<uint32_t>(seedValue)) * 0x2545F4914F6CDD1DULL + 1;
    bot->beside_ = 2.4f + 0.4f * bot->Uniform();
    bot->strikeShare_ = 0.85f + 0.3f * bot->Uniform();
    bot->ready_ = false;
    bot->hazards_.clear();
    bot->ramps_.clear();
    bot->cars_.clear();
    bot->guns_.clear();
    bot->target_ = -1;
    bot->strikes = 0;
    bot->at_ = {};
    bot->cooldown_ = 0.f;
    bot->handedOver_ = false;
    if (bot->pilot_) bot->pilot_->SetEnabled(false);
    bot->SetEnabled(true);
    return {};
}

REGISTER_TYPE_AS(RaceBot, "RaceBot") {
    t.Base<Behaviour>();
    FIELDS(reckless, seed, doing, strikes);
    t.StaticOp("Engage", &RaceBot::Engage);
}
